#pragma once
// The menu bar in Portuguese or English, built by the start-up hook, and the language switch.
namespace tessara {

constexpr int kFileMenu = 1;
constexpr int kPreferencesMenu = 2;
constexpr int kHelpMenu = 3;

// The start-up hook: reads `idioma` on its own, builds the three menus for the edition found,
// greys File and Preferences and holds the menu callbacks until the main program has finished
// its start-up.
bool INITIALSETTINGS();

// Preferences "&Idioma" / "&Language": the Language dialog, then command 8 through the
// dispatcher whatever the dialog's outcome.
void LANGUAGE(bool& checked);

// Command 8: when a language was chosen with OK, every menu item, the tooltips and the about
// text in LANGUAGE_CODE's language.
void LANGUAGE_CHANGE();

}  // namespace tessara

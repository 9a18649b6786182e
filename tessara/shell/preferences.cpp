/*
 * Runs the point colour dialog and the All Results command, greying all three menus while each
 * runs. A colour choice is a number from 1 to 4 that indexes both kChoiceRadios and kChoiceColours
 * at choice minus 1. LEIAME checks the choice read from the colour file, saves a new choice to
 * that file and to POINT_COLOR, and redraws the marks when a bitmap is loaded.
 */
#include "tessara/shell/preferences.h"

#include <array>

#include "platform/gui/desktop.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/runtime/system.h"
#include "tessara/bilingual.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/menus.h"
#include "tessara/resources/resources.h"
#include "tessara/shell/settings_files.h"
#include "tessara/digitizing/work_area.h"

namespace tessara {

using namespace platform;

namespace {

// In the same order as kChoiceRadios: choice 2 (Blue) gives 0xFF0000.
constexpr std::array<std::int32_t, 4> kChoiceColours{0xFFFF00, 0xFF0000, 0x0000FF, 0x00CCFF};
// The radio of each choice, in choice order.
constexpr std::array<ControlText, 4> kChoiceRadios{{{IDC_STANDARD, {"Padrão", "Standard"}},
                                                    {IDC_BLUE, {"Azul", "Blue"}},
                                                    {IDC_RED, {"Vermelho", "Red"}},
                                                    {IDC_YELLOW, {"Amarelo", "Yellow"}}}};

void set_all_menus(int flags) {
    for (int menu = kFileMenu; menu <= kHelpMenu; ++menu) MODIFYMENUFLAGSQQ(menu, 0, flags);
}

void set_up_color_dialog(Dialog& dlg, int choice) {
    DLGINIT(IDD_COLOR, dlg);
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    // Labels are set only when the language code has a text; the stored choice is checked either
    // way.
    if (const auto cancel = in_language({"&Cancelar", "&Cancel"}, language)) {
        DLGSET(dlg, IDCANCEL, *cancel);
        DLGSET(dlg, IDC_COLOR_GROUP, *in_language({"Informação", "Information"}, language));
        for (const ControlText& radio : kChoiceRadios)
            DLGSET(dlg, radio.control, *in_language(radio.text, language));
    }
    if (choice >= 1 && choice <= 4)
        DLGSET(dlg, kChoiceRadios[static_cast<std::size_t>(choice - 1)].control, true);
    else
        DLGSET(dlg, IDC_STANDARD, false);  // the dialog module checks the first radio: none here
}

// The radio set when OK was pressed, or 0.
int chosen_colour(Dialog& dlg) {
    // The first set radio wins; choice 1 is IDC_STANDARD.
    for (std::size_t i = 0; i < kChoiceRadios.size(); ++i) {
        bool set = false;
        if (DLGGET(dlg, kChoiceRadios[i].control, set) && set) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

std::span<const ControlText> colour_dialog_labels() {
    return kChoiceRadios;
}

bool colour_of_choice(int choice, std::int32_t& rgb) {
    if (choice < 1 || choice > 4) return false;
    rgb = kChoiceColours[static_cast<std::size_t>(choice - 1)];
    return true;
}

void LEIAME(bool&) {
    set_all_menus(MENU_GREYED);
    Dialog dlg;
    set_up_color_dialog(dlg, read_colour_file());
    if (DLGMODAL(dlg) == IDOK) {
        // A result of 0 (no radio set) leaves the file and the colour unchanged, but the repaint
        // below still runs.
        if (const int choice = chosen_colour(dlg)) {
            // The choice holds for this run even when `cor_p` cannot be written.
            write_colour_file(choice);
            // The return value is not needed, since choice is 1 to 4 here.
            colour_of_choice(choice, DIGITIZING_STATE.POINT_COLOR);
        }
        if (DIGITIZING_STATE.BITMAP_LOADED > 0) {
            repaint_work_area();
            draw_all_marks();
        }
    }
    DLGUNINIT(dlg);
    set_all_menus(MENU_ENABLED);
}

void ALL_RESULTS(bool&) {
    set_all_menus(MENU_GREYED);
    // The relative name Results resolves in the start folder; the current directory is not set
    // back afterwards.
    CHANGEDIRQQ(DIGITIZING_STATE.START_DIRECTORY);
    open_document("Results");
    set_all_menus(MENU_ENABLED);
}

}  // namespace tessara

#pragma once
// The frame's menu bar. Menus are numbered from 1 at the left, items from 1 within a menu; item 0
// stands for the menu itself (its title; a greyed menu cannot be opened). "&" marks the access
// letter; a tab followed by a key name ("E&xit\tCtrl+C") gives the item that shortcut, which
// goes when the item is deleted.
//
// The default menu bar, which a program gets when its start-up hook appends nothing:
//   1 "&File":   "&Print..." WINPRINT, "&Save..." WINSAVE, "E&xit\tCtrl+C" WINEXIT
//   2 "&Edit":   "Select &Text" WINSELECTTEXT, "Select &Graphics" WINSELECTGRAPHICS,
//                "Select &All" WINSELECTALL, "&Copy\tCtrl+Ins" WINCOPY, "&Paste" WINPASTE
//   3 "&View":   "&Size To Fit" WINSIZETOFIT, "&Full Screen\tAlt+Enter" WINFULLSCREEN
//   4 "&State":  "&Pause\tCtrl+S" WINSTATE
//   5 "&Window": "&Cascade" WINCASCADE, "&Tile" WINTILE, "&Arrange Icons" WINARRANGE,
//                "&Input" WININPUT (greyed), "C&lear Paste" WINCLEARPASTE, "&Status Bar" WINSTATUS
//   6 "&Help":   "&Contents" WININDEX, "Using &Help" WINUSING, "&About" WINABOUT
#include <functional>
#include <string_view>
#include <type_traits>

namespace platform {

// A menu routine: the program's own callback (it receives the item's checked state) or one of
// the platform's predefined commands below.
class MenuRoutine {
public:
    enum class Command {
        none, callback, print, save, exit, select_text, select_graphics, select_all, copy, paste,
        size_to_fit, full_screen, state, cascade, tile, arrange, input, clear_paste, status_bar,
        help_index, help_using, about
    };
    using Callback = std::function<void(bool& checked)>;

    MenuRoutine() = default;
    MenuRoutine(void (*routine)(bool& checked))  // NOLINT: routines convert like the original
        : command_(routine ? Command::callback : Command::none), callback_(routine) {}
    template <typename F>
        requires(std::is_invocable_v<F&, bool&> && !std::is_same_v<std::decay_t<F>, MenuRoutine>)
    MenuRoutine(F callback)  // NOLINT: lambdas and std::function
        : command_(Command::callback), callback_(std::move(callback)) {
        if (!callback_) command_ = Command::none;
    }
    explicit MenuRoutine(Command command) : command_(command) {}

    Command command() const { return command_; }
    const Callback& callback() const { return callback_; }

private:
    Command command_ = Command::none;
    Callback callback_;
};

// The predefined routines.
extern const MenuRoutine WINNONE;            // does nothing (titles, separators)
extern const MenuRoutine WINPRINT;           // print dialog, then the window's picture
extern const MenuRoutine WINSAVE;            // save the whole window as a bitmap file
extern const MenuRoutine WINEXIT;            // end the program (status 0)
extern const MenuRoutine WINSELECTTEXT;      // as WINSELECTGRAPHICS (the child has no text)
extern const MenuRoutine WINSELECTGRAPHICS;  // the next left drag in the window selects a
                                             // rectangle, shown dashed; it ends with Escape, a
                                             // click outside it or any drawing into the window
extern const MenuRoutine WINSELECTALL;       // selects the whole canvas
extern const MenuRoutine WINCOPY;            // the selection to the clipboard as an image;
                                             // greyed while there is no selection
extern const MenuRoutine WINPASTE;           // no text input window: does nothing
extern const MenuRoutine WINSIZETOFIT;       // fits the child window to its canvas
extern const MenuRoutine WINFULLSCREEN;      // toggles full screen
extern const MenuRoutine WINSTATE;           // pauses and resumes the program thread's drawing
extern const MenuRoutine WINCASCADE;
extern const MenuRoutine WINTILE;
extern const MenuRoutine WINARRANGE;
extern const MenuRoutine WININPUT;           // no text input window: does nothing
extern const MenuRoutine WINCLEARPASTE;      // does nothing
extern const MenuRoutine WINSTATUS;          // toggles the status bar
extern const MenuRoutine WININDEX;           // no help file: does nothing
extern const MenuRoutine WINUSING;           // no help file: does nothing
extern const MenuRoutine WINABOUT;           // the about box with the text of ABOUTBOXQQ

// Item flags.
constexpr int MENU_GREYED = 1;
constexpr int MENU_DISABLED = 2;   // not selectable, not drawn grey (treated as greyed here)
constexpr int MENU_ENABLED = 4;
constexpr int MENU_SEPARATOR = 8;

// Appends an item at the end of menu `menu`; appending to the menu after the last creates the
// menu, with this text as its title. Returns true on success.
bool APPENDMENUQQ(int menu, int flags, std::string_view text, const MenuRoutine& routine);
// Deletes item `item` of menu `menu`, or with item 0 the whole menu; later ones move up.
bool DELETEMENUQQ(int menu, int item);
// Flags 1 grey, 4 enable; item 0 greys or enables the whole menu.
bool MODIFYMENUFLAGSQQ(int menu, int item, int flags);
// Replaces the text (item 0: the menu's title); the routine stays.
bool MODIFYMENUSTRINGQQ(int menu, int item, std::string_view text);

// Holding the program's menu callbacks while its start-up still writes the state they read.
// From hold_menu_callbacks() on (call it in the start-up hook), a callback whose item is
// chosen waits instead of running; release_menu_callbacks() (the main program, when start-up
// is done) runs the waiting ones on the message thread, one at a time, in the order they were
// chosen. The predefined commands (print, exit, ...) are never held. Either thread may call.
void hold_menu_callbacks();
void release_menu_callbacks();

// The frame's own commands by number, run after the calling routine has returned.
constexpr int QWIN_STATUS = 1;  // toggle the status bar (shown at start)
constexpr int QWIN_TILE = 2;
constexpr int QWIN_CASCADE = 3;
constexpr int QWIN_ARRANGE = 4;
bool CLICKMENUQQ(int item);
// A predefined routine (WINPRINT, WINABOUT, WINUSING, ...), queued the same way.
bool CLICKMENUQQ(const MenuRoutine& routine);

}  // namespace platform

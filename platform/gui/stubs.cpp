// Temporary stand-ins so that programs can build against the headers while the layer is written.
#include "platform/gui/gui.h"
#include "platform/gui/test_hooks.h"

#include <QImage>
#include <cstdlib>

namespace platform {

// Each predefined menu command is a MenuRoutine holding just its Command enumerator, one constant
// per enumerator.
const MenuRoutine WINNONE{MenuRoutine::Command::none};
const MenuRoutine WINPRINT{MenuRoutine::Command::print};
const MenuRoutine WINSAVE{MenuRoutine::Command::save};
const MenuRoutine WINEXIT{MenuRoutine::Command::exit};
const MenuRoutine WINSELECTTEXT{MenuRoutine::Command::select_text};
const MenuRoutine WINSELECTGRAPHICS{MenuRoutine::Command::select_graphics};
const MenuRoutine WINSELECTALL{MenuRoutine::Command::select_all};
const MenuRoutine WINCOPY{MenuRoutine::Command::copy};
const MenuRoutine WINPASTE{MenuRoutine::Command::paste};
const MenuRoutine WINSIZETOFIT{MenuRoutine::Command::size_to_fit};
const MenuRoutine WINFULLSCREEN{MenuRoutine::Command::full_screen};
const MenuRoutine WINSTATE{MenuRoutine::Command::state};
const MenuRoutine WINCASCADE{MenuRoutine::Command::cascade};
const MenuRoutine WINTILE{MenuRoutine::Command::tile};
const MenuRoutine WINARRANGE{MenuRoutine::Command::arrange};
const MenuRoutine WININPUT{MenuRoutine::Command::input};
const MenuRoutine WINCLEARPASTE{MenuRoutine::Command::clear_paste};
const MenuRoutine WINSTATUS{MenuRoutine::Command::status_bar};
const MenuRoutine WININDEX{MenuRoutine::Command::help_index};
const MenuRoutine WINUSING{MenuRoutine::Command::help_using};
const MenuRoutine WINABOUT{MenuRoutine::Command::about};

// Ends the process at once with status 0: no application object is made, and neither the hook nor
// the main program runs.
void run(StartupHook, MainProgram) { std::_Exit(0); }
// Every thread counts as the message thread.
bool on_message_thread() { return true; }

// Configuration calls report success and change nothing. GETWSIZEQQ leaves its qwinfo untouched,
// both size calls return 0, and no window widget is given.
bool SETWINDOWCONFIG(windowconfig&) { return true; }
bool GETWINDOWCONFIG(windowconfig&) { return true; }
int GETWSIZEQQ(int, int, qwinfo&) { return 0; }
int SETWSIZEQQ(int, const qwinfo&) { return 0; }
int ABOUTBOXQQ(std::string_view) { return 0; }
QWidget* GETHWNDQQ(int) { return nullptr; }

// Menu calls report success but keep nothing, so menu_bar below stays empty.
bool APPENDMENUQQ(int, int, std::string_view, const MenuRoutine&) { return true; }
bool DELETEMENUQQ(int, int) { return true; }
bool MODIFYMENUFLAGSQQ(int, int, int) { return true; }
bool MODIFYMENUSTRINGQQ(int, int, std::string_view) { return true; }
bool CLICKMENUQQ(int) { return true; }
bool CLICKMENUQQ(const MenuRoutine&) { return true; }

// Colour calls change nothing and return 0; CLEARSCREEN and MOVETO do nothing, and the xycoord is
// left as passed.
std::int32_t SETCOLORRGB(std::int32_t) { return 0; }
std::int16_t SETCOLOR(std::int16_t) { return 0; }
std::int32_t REMAPPALETTERGB(std::int32_t, std::int32_t) { return 0; }
std::int32_t REMAPALLPALETTERGB(std::span<const std::int32_t>) { return 0; }
std::int32_t SETBKCOLORRGB(std::int32_t) { return 0; }
std::int16_t SETTEXTCOLOR(std::int16_t) { return 0; }
void CLEARSCREEN(int) {}
void MOVETO(std::int16_t, std::int16_t, xycoord&) {}
void MOVETO(std::int16_t, std::int16_t) {}
// Drawing calls report 1 without drawing; GETLINESTYLE gives 0xFFFF, the value
// DrawingRecord::line_style starts with.
std::int16_t LINETO(std::int16_t, std::int16_t) { return 1; }
void SETLINESTYLE(std::uint16_t) {}
std::uint16_t GETLINESTYLE() { return 0xFFFF; }
std::int16_t RECTANGLE(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) { return 1; }
std::int16_t ELLIPSE(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) { return 1; }
// No font is loaded: INITIALIZEFONTS counts 0 and SETFONT answers -1, as when no face fits; text
// output draws nothing and measures 0.
std::int16_t INITIALIZEFONTS() { return 0; }
std::int16_t SETFONT(std::string_view) { return -1; }
void OUTGTEXT(std::string_view) {}
void SETGTEXTROTATION(std::int32_t) {}
std::int32_t GETGTEXTROTATION() { return 0; }
std::int16_t GETGTEXTEXTENT(std::string_view) { return 0; }
// Image calls and GETPIXELRGB answer -1.
std::int32_t LOADIMAGE(std::string_view, std::int32_t, std::int32_t) { return -1; }
std::int32_t SAVEIMAGE(std::string_view, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return -1; }
std::int32_t GETPIXELRGB(std::int16_t, std::int16_t) { return -1; }

// Mouse registration returns 0, and WAITONMOUSEEVENT returns at once with its three outputs
// unchanged.
int REGISTERMOUSEEVENT(int, int, MouseCallback) { return 0; }
int UNREGISTERMOUSEEVENT(int, int) { return 0; }
int WAITONMOUSEEVENT(int, int&, int&, int&) { return 0; }

// DialogState is empty here; Dialog only owns whatever state reset hands it.
class DialogState {};
Dialog::Dialog() = default;
Dialog::~Dialog() = default;
Dialog::Dialog(Dialog&&) noexcept = default;
Dialog& Dialog::operator=(Dialog&&) noexcept = default;
void Dialog::reset(std::unique_ptr<DialogState> state) { state_ = std::move(state); }
void register_dialog_resources(std::span<const DialogResource>) {}
void register_resource_image(std::string_view, std::string_view) {}
// Every dialog call fails with false, and DLGMODAL returns 2 at once, the value a cancelled dialog
// gives.
bool DLGINIT(int, Dialog&) { return false; }
bool DLGINIT(const DialogResource&, Dialog&) { return false; }
bool DLGSET(Dialog&, int, std::string_view, int) { return false; }
bool DLGSET(Dialog&, int, const char*, int) { return false; }
bool DLGSET(Dialog&, int, bool, int) { return false; }
bool DLGGET(Dialog&, int, std::string&, int) { return false; }
bool DLGGET(Dialog&, int, bool&, int) { return false; }
bool DLGSETSUB(Dialog&, int, DialogRoutine) { return false; }
int DLGMODAL(Dialog&) { return 2; }
void DLGUNINIT(Dialog&) {}

// File dialogs return no path, open_document reports failure, Beep is silent, and the
// single-instance lock holds nothing.
std::optional<std::string> open_file_dialog(const FileDialogRequest&) { return std::nullopt; }
std::optional<std::string> save_file_dialog(const FileDialogRequest&) { return std::nullopt; }
bool open_document(std::string_view) { return false; }
void Beep(int, int) {}
SingleInstanceLock::SingleInstanceLock(std::string_view) {}
SingleInstanceLock::~SingleInstanceLock() = default;

}  // namespace platform

namespace platform::test_hooks {
// program_ended is true with status 0 and no thread runs, so a driver waiting for the end returns
// at once. Queries give empty results, and setters drop their handlers.
void ensure_application() {}
void start_program(StartupHook, MainProgram) {}
bool program_ended() { return true; }
int exit_status() { return 0; }
bool program_thread_running() { return false; }
void stop_program() {}
std::vector<MenuInfo> menu_bar() { return {}; }
bool click_menu_item(int, int) { return false; }
QWidget* frame_window() { return nullptr; }
bool status_bar_visible() { return false; }
QImage canvas_image() { return {}; }
void send_mouse_event(int, int, int, int) {}
void set_drawing_journal(std::function<void(const DrawingRecord&)>) {}
void set_dialog_handler(std::function<void(ModalDialogAccess&)>) {}
void set_file_dialog_handler(FileDialogHandler) {}
void set_print_handler(std::function<std::optional<std::string>()>) {}
void set_open_document_handler(std::function<bool(const std::string&)>) {}
void set_beep_handler(std::function<void(int, int)>) {}
}  // namespace platform::test_hooks

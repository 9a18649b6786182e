#pragma once
// Seams through which platform/testing drives the GUI layer in-process. Programs never call
// these; tests use platform/testing, which wraps them.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QSize>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/startup.h"

class QImage;
class QWidget;

namespace platform::test_hooks {

// --- Program session -------------------------------------------------------------------------

// Creates the application object once per process (tests: offscreen unless QT_QPA_PLATFORM says
// otherwise). Must be called on the thread that is to be the GUI thread.
void ensure_application();

// Starts a program as run() does, without running the event loop and without ending the process
// when the program ends: the end is recorded, the program thread is stopped by a ProgramExit
// thrown from its next platform call. Must be called on the GUI thread.
void start_program(StartupHook initial_settings, MainProgram main_program);
bool program_ended();
int exit_status();               // the status the program ended with (valid once ended)
bool program_thread_running();
// The processor time the program thread has used (zero without one): it grows while the thread
// works and stands still while it is blocked, so that a wait can tell a slow program from a
// stuck one. GUI thread only.
std::chrono::nanoseconds program_thread_cpu_time();
// True while calls the layer handed to the GUI thread (a command CLICKMENUQQ queued, a change
// made on the program thread that the menus or the window follow) wait there or run: once it
// is false, what was queued before has happened.
bool gui_calls_queued();
// Ends a running program (as if the frame were closed), waits for its thread while processing
// events, and removes the frame and all window state (menus, canvas, palette, fonts, mouse
// callbacks, dialogs resources stay). Safe to call when nothing runs.
void stop_program();

// --- Menus -----------------------------------------------------------------------------------

struct MenuItemInfo {
    std::string text;  // as given, with "&" and any tab part
    bool enabled = true;
    bool separator = false;
};
struct MenuInfo {
    std::string title;
    bool enabled = true;
    std::vector<MenuItemInfo> items;
};
std::vector<MenuInfo> menu_bar();
// Chooses the item as the user would (through its Qt action); false when the menu or item does
// not exist, is greyed, or lies in a greyed menu.
bool click_menu_item(int menu, int item);
// True while the program holds its menu callbacks (its start-up is not done) or held ones still
// wait to run: an item chosen now does not run at once.
bool menu_callbacks_held();

// --- Window ----------------------------------------------------------------------------------

QWidget* frame_window();
// The size the frame window goes back to from a maximise.
QSize frame_restored_size();
bool status_bar_visible();
// A copy of the canvas (RGB32).
QImage canvas_image();
// Sends a mouse event to the canvas widget at canvas pixel (x, y), as the window system would.
void send_mouse_event(int event, int keystate, int x, int y);
// The widget that shows the canvas, for input the driver does not name (other mouse buttons,
// keys).
QWidget* canvas_widget();
// True while a WAITONMOUSEEVENT waits for its event: a mouse event sent now reaches it.
bool mouse_wait_pending();

// --- Screen, canvas limit, fonts and pauses ----------------------------------------------------

// The screen size used in place of the platform's (offscreen always reports 800 x 800): by the
// -1 fields of SETWINDOWCONFIG, by GETWINDOWCONFIG before any set-up, by the canvas a run starts
// with and by the largest frame size of GETWSIZEQQ. Nothing: the platform's own.
void set_screen_size(std::optional<QSize> size);
// SETWINDOWCONFIG refuses a canvas wider or higher than this, as a platform that cannot give
// the memory does. Nothing: no limit but the 16-bit one.
void set_canvas_size_limit(std::optional<QSize> limit);
// SETFONT answers -1 (no face fits) when this returns true for the face named in the option
// text (as written there) and the height asked for. nullptr: only the installed faces decide.
void set_font_refusal(std::function<bool(const std::string& face, int height)> refuse);
// Called by every SLEEPQQ on the sleeping thread before it pauses; true skips the pause.
// The observer may block the program thread (the program's end must end that wait).
enum class SleepThread { message, program };
void set_sleep_observer(std::function<bool(int milliseconds, SleepThread thread)> observer);

// --- Drawing journal -------------------------------------------------------------------------

struct DrawingRecord {
    std::string primitive;  // "CLEARSCREEN", "LINETO", "RECTANGLE", "ELLIPSE", "OUTGTEXT", ...
    std::vector<int> args;  // as passed (LINETO: x1, y1, x2, y2 with the start point first)
    std::int32_t rgb = 0;   // the graphics colour in force, 0xBBGGRR
    std::string font;       // the option text of the font in force ("" before any SETFONT)
    std::string text;       // OUTGTEXT, LOADIMAGE, SAVEIMAGE, SETFONT
    int rotation = 0;       // tenths of a degree
    std::uint16_t line_style = 0xFFFF;
};
void set_drawing_journal(std::function<void(const DrawingRecord&)> sink);  // nullptr: off

// --- Modals ----------------------------------------------------------------------------------

// Message boxes: the script runs on the GUI thread while the real box is open and returns the
// answer whose button is then pressed (1 OK, 2 Cancel, 6 Yes, 7 No); MESSAGE_BOX_NOT_SHOWN makes
// it a box that cannot be shown (it closes at once and MESSAGEBOXQQ returns 0). A script that
// answered through the box's own widgets (a key sent to it) has its return value ignored.
// nullptr: the user answers.
constexpr int MESSAGE_BOX_NOT_SHOWN = 0;
void set_message_box_script(
    std::function<int(const std::string& text, const std::string& caption, int type)> script);

// A modal dialog while it runs, through its real widgets.
class ModalDialogAccess {
public:
    virtual ~ModalDialogAccess() = default;
    virtual int resource_id() const = 0;
    virtual std::string caption() const = 0;
    virtual bool has_control(int id) const = 0;
    virtual std::string text(int id) const = 0;
    virtual bool checked(int id) const = 0;
    virtual bool enabled(int id) const = 0;
    virtual void set_text(int id, const std::string& text) = 0;  // as if typed
    virtual void set_checked(int id, bool checked) = 0;          // as if clicked
    virtual void press(int id) = 0;                              // clicks the push button
    virtual void escape() = 0;
    virtual void close_box() = 0;  // as the user clicks it: a dialog without one stays open
    virtual bool is_open() const = 0;
    virtual std::string describe() const = 0;  // caption and every control, for failures
    // The widget of each control, in table order.
    virtual std::vector<QWidget*> control_widgets() const = 0;
    // The id of the control that has the keyboard focus; 0 while none of them has it.
    virtual int focused_control() const = 0;
};
// Called inside the modal loop once the dialog shows; the dialog is cancelled (2) when the
// handler returns and it is still open. nullptr: real modal loop.
void set_dialog_handler(std::function<void(ModalDialogAccess&)> handler);
// The tables register_dialog_resources made known, in id order; forgetting them lets a test
// look at one program's tables at a time.
std::vector<DialogResource> dialog_resources();
void forget_dialog_resources();

enum class FileDialogKind { open, save };
using FileDialogHandler =
    std::function<std::optional<std::string>(FileDialogKind kind, const FileDialogRequest&)>;
void set_file_dialog_handler(FileDialogHandler handler);  // nullptr: real dialogs

// Print: the handler answers the print dialog: Cancel, print to a PDF file, or a printer that
// fails (the print then fails as a real one does: a warning box, nothing printed).
struct PrintAnswer {
    enum class Kind { cancel, print_to_pdf, printer_fails };
    Kind kind = Kind::cancel;
    std::string pdf_file;  // print_to_pdf
};
void set_print_handler(std::function<PrintAnswer()> handler);
// Documents opened, beeps and about boxes are reported instead of done when a handler is set.
void set_open_document_handler(std::function<bool(const std::string& target)> handler);
void set_beep_handler(std::function<void(int frequency_hz, int duration_ms)> handler);

}  // namespace platform::test_hooks

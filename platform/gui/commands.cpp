// The frame's predefined commands.
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/gui/canvas.h"
#include "platform/gui/frame_window.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/menu_bar.h"
#include "platform/gui/message_box.h"
#include "platform/gui/print_and_save.h"
#include "platform/gui/window_state.h"
#include "platform/runtime/host.h"

namespace platform {

using Command = MenuRoutine::Command;

// Each routine wraps one Command value; run_predefined_command below handles every value, and a
// routine that names none does nothing.
const MenuRoutine WINNONE{Command::none};
const MenuRoutine WINPRINT{Command::print};
const MenuRoutine WINSAVE{Command::save};
const MenuRoutine WINEXIT{Command::exit};
const MenuRoutine WINSELECTTEXT{Command::select_text};
const MenuRoutine WINSELECTGRAPHICS{Command::select_graphics};
const MenuRoutine WINSELECTALL{Command::select_all};
const MenuRoutine WINCOPY{Command::copy};
const MenuRoutine WINPASTE{Command::paste};
const MenuRoutine WINSIZETOFIT{Command::size_to_fit};
const MenuRoutine WINFULLSCREEN{Command::full_screen};
const MenuRoutine WINSTATE{Command::state};
const MenuRoutine WINCASCADE{Command::cascade};
const MenuRoutine WINTILE{Command::tile};
const MenuRoutine WINARRANGE{Command::arrange};
const MenuRoutine WININPUT{Command::input};
const MenuRoutine WINCLEARPASTE{Command::clear_paste};
const MenuRoutine WINSTATUS{Command::status_bar};
const MenuRoutine WININDEX{Command::help_index};
const MenuRoutine WINUSING{Command::help_using};
const MenuRoutine WINABOUT{Command::about};

namespace detail {
namespace {

// The selected rectangle as an image; nothing without a selection (Copy is greyed then).
void copy_to_clipboard() {
    // The selection and the image are read under the one canvas lock, so the copy matches the
    // rectangle. Without a selection the result is a null QImage, and the clipboard is left as it
    // was.
    const QImage picture = Canvas::instance().read([](const CanvasData& data) {
        return data.selection ? data.image.copy(*data.selection) : QImage();
    });
    if (!picture.isNull()) QApplication::clipboard()->setImage(picture);
}

void show_about() {
    const std::string name = QApplication::applicationName().toStdString();
    // The title is built from the application's name: an application named "Paint" gives "About
    // Paint".
    show_message_box(about_text(), "About " + name, MB_ICONINFORMATION);
}

}  // namespace

void selection_changed() {
    // The lambda reads has_selection when it runs instead of capturing it, so a post that runs
    // late still shows the newest state.
    const auto follow = [] { set_copy_available(Canvas::instance().has_selection()); };
    // Called from another thread before a GUI context exists, the change is dropped; nothing is
    // queued.
    if (on_gui_thread())
        follow();
    else if (gui_context() != nullptr)
        post_to_gui(follow);  // reads the selection when it runs, so the last change counts
}

void run_predefined_command(Command command) {
    // frame() may be null; the commands that act on the frame window then do nothing, while print,
    // save, exit, select all, copy, state and about run without it.
    FrameWindow* window = frame();
    switch (command) {
    case Command::print: print_canvas(); return;
    case Command::save: save_canvas(); return;
    case Command::exit: end_program_from_window(0); return;
    case Command::select_text:
    case Command::select_graphics:
        if (window) window->canvas_widget()->start_selection();
        return;
    case Command::select_all:
        // The rectangle covers the whole canvas from its origin: a 640×480 canvas gives QRect(0,
        // 0, 640, 480).
        Canvas::instance().set_selection(QRect(QPoint(0, 0), Canvas::instance().size()));
        return;
    case Command::copy: copy_to_clipboard(); return;
    case Command::size_to_fit:
        if (window) window->size_child_to_canvas();
        return;
    case Command::full_screen:
        if (window) window->isFullScreen() ? window->showNormal() : window->showFullScreen();
        return;
    // Toggles the output pause: while it is on, program-thread drawing waits in Canvas::draw.
    case Command::state: Canvas::instance().set_paused(!Canvas::instance().paused()); return;
    case Command::cascade:
        if (window) window->area()->cascadeSubWindows();
        return;
    case Command::tile:
    // The MDI area has no separate arrange, so Arrange tiles as Tile does.
    case Command::arrange:
        if (window) window->area()->tileSubWindows();
        return;
    case Command::status_bar:
        if (window) window->toggle_status_bar();
        return;
    case Command::about: show_about(); return;
    case Command::none:
    case Command::callback:
    case Command::paste:
    case Command::input:
    case Command::clear_paste:
    case Command::help_index:
    case Command::help_using:
        return;  // this window has no text input and no help file
    }
}

}  // namespace detail

// Only the four window-arrangement items are accepted; any other item returns false and queues
// nothing. True means the command was queued, not that it has already run.
bool CLICKMENUQQ(int item) {
    Command command = Command::none;
    switch (item) {
    case QWIN_STATUS: command = Command::status_bar; break;
    case QWIN_TILE: command = Command::tile; break;
    case QWIN_CASCADE: command = Command::cascade; break;
    case QWIN_ARRANGE: command = Command::arrange; break;
    default: return false;
    }
    // Queued to the frame: it runs once the calling routine has returned to the event loop.
    detail::post_to_gui([command] { detail::run_predefined_command(command); });
    return true;
}

}  // namespace platform

// Start-up of a program and its run under the test driver.
#include "platform/gui/startup.h"

#include <QApplication>
#include <QMouseEvent>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gui/canvas.h"
#include "platform/gui/frame_window.h"
#include "platform/gui/gui_thread.h"
#include "platform/gui/menu_bar.h"
#include "platform/gui/message_box.h"
#include "platform/gui/mouse.h"
#include "platform/gui/mouse_events.h"
#include "platform/gui/print_and_save.h"
#include "platform/gui/session.h"
#include "platform/gui/test_hooks.h"
#include "platform/gui/window_state.h"
#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"

namespace platform {
namespace {

// The message thread's part of the start: hook, frame, program thread.
void start(StartupHook initial_settings, MainProgram main_program) {
    // The order matters: begin clears an earlier run's end and installs the hooks before any
    // program code runs. The hook goes through run_callback, so an EXIT inside it stops only the
    // hook.
    detail::Session& session = detail::Session::instance();
    session.begin();
    detail::reset_window_state();
    detail::Canvas::instance().reset(detail::screen_size());
    if (initial_settings) session.run_callback([&] { initial_settings(); });
    if (session.ended()) return;  // the hook ended the program
    detail::create_frame();
    session.start_program_thread(std::move(main_program));
}

}  // namespace

void run(StartupHook initial_settings, MainProgram main_program) {
    detail::ensure_application();
    start(std::move(initial_settings), std::move(main_program));
    detail::Session& session = detail::Session::instance();
    // exec runs only when the hook did not end the program; a QCoreApplication::exit(status) from
    // the exit prompt ends it with that status.
    const int loop_status = session.ended() ? session.status() : QApplication::exec();
    // The program thread may still be inside a routine; the process ends without waiting for it.
    // A file that could not be completed turns the end into a reported failure.
    if (const std::string failure = close_all_units(); !failure.empty())
        fatal_report_at_process_end(failure);
    // _Exit runs no atexit handlers, destructors or stream flushes, so output is flushed here
    // first. Skipping destructors also leaves a still running program thread unjoined.
    std::fflush(nullptr);
    // A recorded program end wins over the loop's status, which counts only when the window closed
    // before the program ended.
    std::_Exit(session.ended() ? session.status() : loop_status);
}

bool on_message_thread() {
    return detail::on_gui_thread();
}

namespace test_hooks {

void ensure_application() {
    // Tests need no display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    detail::ensure_application();
}

void start_program(StartupHook initial_settings, MainProgram main_program) {
    ensure_application();
    // Test mode is set before begin installs the exit hook, so this program's end only marks and
    // throws, and the process stays alive.
    detail::Session::instance().set_test_mode(true);
    start(std::move(initial_settings), std::move(main_program));
}

bool program_ended() {
    return detail::Session::instance().ended();
}

int exit_status() {
    return detail::Session::instance().status();
}

bool program_thread_running() {
    return detail::Session::instance().program_thread_running();
}

std::chrono::nanoseconds program_thread_cpu_time() {
    return detail::Session::instance().program_thread_cpu_time();
}

void stop_program() {
    detail::Session& session = detail::Session::instance();
    // The end is marked only while a thread runs, so an exit status already recorded is kept. The
    // join then lets that thread unwind through its next platform call.
    if (session.program_thread_running()) session.mark_ended(0);
    session.join_program_thread();
    detail::destroy_frame();
    detail::reset_menus();
    detail::reset_mouse_callbacks();
    detail::reset_window_state();
    detail::Canvas::instance().reset(detail::screen_size());
    // Exit behaviour goes back to the prompt, so one run's SETEXITQQ does not carry into the next
    // start.
    SETEXITQQ(QWIN_EXITPROMPT);
    QCoreApplication::processEvents();  // deferred deletes of the old window
    // Sending DeferredDelete directly deletes the objects whose deleteLater the processEvents call
    // left pending, so the old frame is gone before the next start.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<MenuInfo> menu_bar() {
    return detail::menu_snapshot();
}

bool click_menu_item(int menu, int item) {
    return detail::trigger_menu_item(menu, item);
}

bool menu_callbacks_held() {
    return detail::menu_callbacks_held();
}

QWidget* frame_window() {
    return detail::frame_window_or_null();
}

QSize frame_restored_size() {
    detail::FrameWindow* window = detail::frame();
    // Without a frame an invalid QSize is returned.
    return window != nullptr ? window->restored_size() : QSize();
}

bool status_bar_visible() {
    detail::FrameWindow* window = detail::frame();
    return window != nullptr && window->status_bar_shown();
}

QImage canvas_image() {
    // The copy is taken inside read, so the returned image shares no pixels with the canvas.
    return detail::Canvas::instance().read([](const detail::CanvasData& data) { return data.image.copy(); });
}

void send_mouse_event(int event, int keystate, int x, int y) {
    detail::FrameWindow* window = detail::frame();
    if (window == nullptr) return;
    // Like the window system: nothing reaches the program's window while a modal is open.
    if (QApplication::activeModalWidget() != nullptr) return;
    // Codes other than the six button codes, such as a move, become MouseMove with no button.
    QEvent::Type type = QEvent::MouseMove;
    Qt::MouseButton button = Qt::NoButton;
    switch (event) {
    case MOUSE_LBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
    case MOUSE_RBUTTONDOWN: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
    case MOUSE_LBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
    case MOUSE_RBUTTONUP: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
    case MOUSE_LBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
    case MOUSE_RBUTTONDBLCLK: type = QEvent::MouseButtonDblClick; button = Qt::RightButton; break;
    default: break;
    }
    // keystate bits give the held buttons and modifiers. For example, MOUSE_LBUTTONDOWN with
    // MOUSE_KS_LBUTTON | MOUSE_KS_SHIFT sends a press of LeftButton, with LeftButton held and
    // Shift down.
    Qt::MouseButtons buttons;
    if (keystate & MOUSE_KS_LBUTTON) buttons |= Qt::LeftButton;
    if (keystate & MOUSE_KS_RBUTTON) buttons |= Qt::RightButton;
    Qt::KeyboardModifiers modifiers;
    if (keystate & MOUSE_KS_SHIFT) modifiers |= Qt::ShiftModifier;
    if (keystate & MOUSE_KS_CONTROL) modifiers |= Qt::ControlModifier;
    QWidget* canvas = window->canvas_widget();
    const QPointF local(x, y);
    // The global position comes from the canvas widget's own mapping, as a real event would carry
    // it.
    QMouseEvent mouse(type, local, canvas->mapToGlobal(local), button, buttons, modifiers);
    // sendEvent delivers synchronously, so the canvas handler has run by the time this returns.
    QCoreApplication::sendEvent(canvas, &mouse);
}

QWidget* canvas_widget() {
    detail::FrameWindow* window = detail::frame();
    return window != nullptr ? window->canvas_widget() : nullptr;
}

void set_print_handler(std::function<PrintAnswer()> handler) {
    // Handed to the print commands, which ask this handler for the answer the print dialog would
    // give.
    detail::set_print_script(std::move(handler));
}

void set_drawing_journal(std::function<void(const DrawingRecord&)> sink) {
    detail::Canvas::instance().set_journal(std::move(sink));
}

void set_message_box_script(std::function<int(const std::string&, const std::string&, int)> script) {
    detail::set_message_box_script(std::move(script));
}

}  // namespace test_hooks
}  // namespace platform

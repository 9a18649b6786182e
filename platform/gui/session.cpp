/*
 * Tracks one program run in a process-wide Session: begin installs the run-time hooks,
 * start_program_thread runs the main program on its own thread, and mark_ended records the end.
 * Program code learns of the end through throw_if_ended. Its ProgramExit is caught at the top of
 * the program thread and in run_callback, so it never unwinds into Qt. Every wait (sleep,
 * wait_on_program_thread, nested loops, modal dialogs) either rechecks ended_ or is quit by
 * mark_ended.
 */
#include "platform/gui/session.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>
#include <pthread.h>
#include <string>

#include "platform/gui/gui_thread.h"
#include "platform/gui/message_box.h"
#include "platform/gui/pauses.h"
#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/system.h"

namespace platform::detail {
namespace {

// A failure the program did not expect ends it like the run-time's own fatal report.
void report_unexpected(const char* what) {
    // A ProgramExit leaving the fatal report is swallowed, so each caller still runs its own
    // clean-up afterwards (thread_running_ = false, --callback_depth_).
    try {
        fatal_runtime_error(std::string("Unexpected failure: ") + what);
    } catch (const ProgramExit&) {
    }
}

// Rejecting each visible dialog makes its modal exec return once the program has ended.
void close_open_modals() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
}

}  // namespace

Session& Session::instance() {
    static Session session;
    return session;
}

void Session::begin() {
    ended_ = false;
    status_ = 0;
    // mark_ended runs first so that every wait wakes. A real run then either leaves the process's
    // end to the run-time or posts the exit prompt. The throw comes last so that the calling
    // routine unwinds.
    set_exit_hook([this](int status) {
        mark_ended(status);
        if (!test_mode_) {
            if (exit_behaviour() == QWIN_EXITNOPERSIST) return;  // the run-time ends the process
            post_to_gui([this, status] { finish_real_program(status); });
        }
        throw ProgramExit{status};
    });
    set_fatal_report_sink([](const std::string& caption, const std::string& text) {
        MESSAGEBOXQQ(text, caption, MB_ICONEXCLAMATION);
    });
    platform::set_message_box_handler(
        [](const std::string& text, const std::string& caption, int type) {
            return show_message_box(text, caption, type);
        });
    set_sleep_handler([this](int milliseconds) { sleep(milliseconds); });
}

void Session::start_program_thread(std::function<void()> main_program) {
    // Set before the thread exists, so the spin below and join_program_thread cannot read a stale
    // false.
    thread_running_ = true;
    program_thread_ = std::thread([this, main_program = std::move(main_program)] {
        program_thread_id_ = std::this_thread::get_id();
        try {
            // The inner try rethrows ProgramExit and reports other std::exception failures; the
            // outer catch takes ProgramExit from either, including one the report itself raises.
            try {
                main_program();
                EXIT(0);  // a main program that returns ends the program like EXIT(0)
            } catch (const ProgramExit&) {
                throw;
            } catch (const std::exception& failure) {
                report_unexpected(failure.what());
            }
        } catch (const ProgramExit&) {
        }
        thread_running_ = false;
    });
    // The id must be known before the program's first platform call is checked.
    while (program_thread_id_.load() == std::thread::id{} && thread_running_) std::this_thread::yield();
}

void Session::join_program_thread() {
    if (!program_thread_.joinable()) return;
    // Polls instead of blocking in join, so the GUI thread keeps processing events, including work
    // the program thread posted there.
    while (thread_running_) {
        if (on_gui_thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    program_thread_.join();
    program_thread_id_ = std::thread::id{};
}

std::chrono::nanoseconds Session::program_thread_cpu_time() {
    // Any failure of the clock lookup yields zero; otherwise tv_sec 2 with tv_nsec 500000000 gives
    // 2500000000 ns.
    if (!program_thread_.joinable()) return {};
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(program_thread_.native_handle(), &clock) != 0 ||
        clock_gettime(clock, &used) != 0)
        return {};
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

void Session::mark_ended(int status) {
    {
        std::lock_guard lock(wake_mutex_);
        // Only the first end sets the status: mark_ended(3) followed by mark_ended(0) leaves 3.
        if (!ended_) status_ = status;
        ended_ = true;
    }
    wake_.notify_all();
    // Loops and dialogs belong to the GUI thread, so other threads post the quit instead of doing
    // it.
    if (on_gui_thread())
        quit_nested_waits();
    else if (gui_context() != nullptr)
        post_to_gui([this] { quit_nested_waits(); });
}

void Session::quit_nested_waits() {
    close_open_modals();
    for (QEventLoop* loop : nested_loops_) loop->quit();
}

bool Session::on_program_thread() const {
    const std::thread::id program = program_thread_id_.load();
    return program != std::thread::id{} && std::this_thread::get_id() == program;
}

void Session::throw_if_ended() const {
    if (!ended_) return;
    // The GUI thread outside a callback never throws, which keeps ProgramExit out of Qt's own
    // event handling.
    if (on_program_thread() || (on_gui_thread() && callback_depth_ > 0))
        throw ProgramExit{status_};
}

void Session::run_callback(const std::function<void()>& callback) {
    // After the end no callback runs. The depth lets throw_if_ended throw inside the callback, and
    // the outer catch guarantees the decrement.
    if (ended_ || !callback) return;
    ++callback_depth_;
    try {
        try {
            callback();
        } catch (const ProgramExit&) {
            throw;
        } catch (const std::exception& failure) {
            report_unexpected(failure.what());
        }
    } catch (const ProgramExit&) {
    }
    --callback_depth_;
}

void Session::sleep(int milliseconds) {
    throw_if_ended();
    if (observe_sleep(milliseconds)) {
        throw_if_ended();
        return;
    }
    if (on_gui_thread()) {
        // What a callback drew becomes visible while it pauses; menus and clicks wait.
        QEventLoop loop;
        // Registered so that mark_ended can quit this loop early; negative times count as zero.
        NestedLoopGuard guard(&loop);
        QTimer::singleShot(std::max(milliseconds, 0), &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        std::unique_lock lock(wake_mutex_);
        // The predicate lets the notify_all in mark_ended end this wait before its time is up.
        wake_.wait_for(lock, std::chrono::milliseconds(std::max(milliseconds, 0)),
                       [this] { return ended_.load(); });
    }
    throw_if_ended();
}

void Session::wait_on_program_thread(std::unique_lock<std::mutex>& lock,
                                     std::condition_variable& cv,
                                     const std::function<bool()>& done) {
    // Waits in 20 ms slices because cv need not be the one mark_ended notifies. When
    // throw_if_ended does not throw, the lock is retaken and the wait returns with done() possibly
    // still false.
    while (!done()) {
        if (ended_) {
            lock.unlock();
            throw_if_ended();
            lock.lock();
            return;
        }
        cv.wait_for(lock, std::chrono::milliseconds(20));
    }
}

void Session::add_nested_loop(QEventLoop* loop) {
    nested_loops_.push_back(loop);
    if (ended_) loop->quit();
}

void Session::remove_nested_loop(QEventLoop* loop) {
    std::erase(nested_loops_, loop);
}

void Session::finish_real_program(int status) {
    // Runs on the GUI thread after the exit hook posts it. Yes ends exec in run with this status;
    // No leaves the window open.
    if (exit_behaviour() == QWIN_EXITPROMPT) {
        const std::string text =
            "The program has ended with status " + std::to_string(status) + ".\nClose the window?";
        if (show_message_box(text, "Program ended", MB_YESNO | MB_ICONQUESTION) == MB_RESULT_YES)
            QCoreApplication::exit(status);
    }
    // QWIN_EXITPERSIST: the window stays until the user closes it.
}

}  // namespace platform::detail

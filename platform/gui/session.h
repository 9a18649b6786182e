#pragma once
// One run of a program: its end (status, stopping the program thread), the nested waits that
// must give up when it ends, and the wrapper around every program callback on the GUI thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QEventLoop;

namespace platform::detail {

class Session {
public:
    static Session& instance();

    // Tests keep the process alive when the program ends.
    void set_test_mode(bool on) { test_mode_ = on; }
    bool test_mode() const { return test_mode_; }

    // Installs the run-time handlers (exit hook, fatal report, message box, sleep) and clears the
    // end of an earlier run.
    void begin();
    void start_program_thread(std::function<void()> main_program);
    bool program_thread_running() const { return thread_running_; }
    // The processor time the program thread has used so far (zero without one). It grows while
    // the thread works, however slowly, and stands still while the thread is blocked. GUI
    // thread only, as the thread is started and joined there.
    std::chrono::nanoseconds program_thread_cpu_time();
    // Waits (processing events on the GUI thread) until the program thread has finished.
    void join_program_thread();

    // The program has ended with this status (the first end counts); wakes every wait.
    void mark_ended(int status);
    bool ended() const { return ended_; }
    int status() const { return status_; }

    // Throws ProgramExit when the program has ended and the caller is program code (the program
    // thread, or a callback on the GUI thread), so that its routine stops.
    void throw_if_ended() const;
    bool on_program_thread() const;

    // Runs a program callback (menu, mouse, dialog routine, start-up hook) on the GUI thread;
    // the program's end inside it stops it without unwinding into Qt.
    void run_callback(const std::function<void()>& callback);

    // Sleeps as SLEEPQQ does: on the GUI thread events other than user input keep flowing.
    void sleep(int milliseconds);
    // Waits on the program thread until `done` holds or the program ends (then ProgramExit).
    void wait_on_program_thread(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                                const std::function<bool()>& done);

    // Nested event loops on the GUI thread that quit when the program ends.
    void add_nested_loop(QEventLoop* loop);
    void remove_nested_loop(QEventLoop* loop);
    // What the real (not tested) program does when it ends and the window is to stay.
    void finish_real_program(int status);

private:
    void quit_nested_waits();

    std::atomic<bool> test_mode_{false};
    std::atomic<bool> ended_{false};
    std::atomic<int> status_{0};
    std::atomic<bool> thread_running_{false};
    std::thread program_thread_;
    // Written by the program thread as it starts, read by both threads.
    std::atomic<std::thread::id> program_thread_id_{};
    int callback_depth_ = 0;              // GUI thread only
    std::vector<QEventLoop*> nested_loops_;  // GUI thread only
    std::mutex wake_mutex_;
    std::condition_variable wake_;
};

// RAII registration of a nested loop.
class NestedLoopGuard {
public:
    explicit NestedLoopGuard(QEventLoop* loop) : loop_(loop) {
        Session::instance().add_nested_loop(loop_);
    }
    ~NestedLoopGuard() { Session::instance().remove_nested_loop(loop_); }
    NestedLoopGuard(const NestedLoopGuard&) = delete;
    NestedLoopGuard& operator=(const NestedLoopGuard&) = delete;

private:
    QEventLoop* loop_;
};

}  // namespace platform::detail

#pragma once
// The GUI thread: the one application object, and calls passed to it from the program thread.
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class QObject;

namespace platform::detail {

// Creates the application object once per process; the calling thread becomes the GUI thread.
void ensure_application();
bool on_gui_thread();
// An object that lives in the GUI thread, the target of queued calls.
QObject* gui_context();

// Queues the call for the GUI thread; with `wait`, returns once it has run there. Either way
// everything the caller wrote before happens before the call, and with `wait` the call's writes
// happen before the return (the hand-over is one the race checker sees).
void hand_to_gui(std::function<void()> call, bool wait);

// Runs f on the GUI thread and returns its result: directly when already there, otherwise with a
// blocking queued call. An exception thrown by f is passed back to the caller's thread, so that
// nothing unwinds through Qt's event loop.
template <typename F>
auto call_on_gui(F&& f) -> decltype(f()) {
    using Result = decltype(f());
    if (on_gui_thread()) return f();
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        hand_to_gui(
            [&] {
                try {
                    f();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            true);
        if (failure) std::rethrow_exception(failure);
    } else {
        Result result{};
        hand_to_gui(
            [&] {
                try {
                    result = f();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            true);
        if (failure) std::rethrow_exception(failure);
        return result;
    }
}

// Runs f on the GUI thread after the current routine has returned to the event loop.
template <typename F>
void post_to_gui(F&& f) {
    hand_to_gui(std::forward<F>(f), false);
}

}  // namespace platform::detail

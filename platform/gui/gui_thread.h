#pragma once
// The GUI thread: the one application object, and calls passed to it from the program thread.
#include <exception>
#include <type_traits>
#include <utility>

#include <QMetaObject>
#include <QObject>

namespace platform::detail {

// Creates the application object once per process; the calling thread becomes the GUI thread.
void ensure_application();
bool on_gui_thread();
// An object that lives in the GUI thread, the target of queued calls.
QObject* gui_context();

// Runs f on the GUI thread and returns its result: directly when already there, otherwise with a
// blocking queued call. An exception thrown by f is passed back to the caller's thread, so that
// nothing unwinds through Qt's event loop.
template <typename F>
auto call_on_gui(F&& f) -> decltype(f()) {
    using Result = decltype(f());
    if (on_gui_thread()) return f();
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            gui_context(),
            [&] {
                try {
                    f();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure) std::rethrow_exception(failure);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            gui_context(),
            [&] {
                try {
                    result = f();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure) std::rethrow_exception(failure);
        return result;
    }
}

// Runs f on the GUI thread after the current routine has returned to the event loop.
template <typename F>
void post_to_gui(F&& f) {
    QMetaObject::invokeMethod(gui_context(), std::forward<F>(f), Qt::QueuedConnection);
}

}  // namespace platform::detail

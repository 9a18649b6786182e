#include "platform/gui/pauses.h"

#include <functional>
#include <mutex>

#include "platform/gui/gui_thread.h"
#include "platform/gui/test_hooks.h"

namespace platform {
namespace detail {
namespace {

std::mutex observer_mutex;
std::function<bool(int, test_hooks::SleepThread)> sleep_observer;  // guarded by observer_mutex

}  // namespace

bool observe_sleep(int milliseconds) {
    std::function<bool(int, test_hooks::SleepThread)> observer;
    {
        std::lock_guard lock(observer_mutex);
        observer = sleep_observer;
    }
    if (!observer) return false;
    // Called outside the lock: the observer may hold the program thread.
    return observer(milliseconds, on_gui_thread() ? test_hooks::SleepThread::message
                                                  : test_hooks::SleepThread::program);
}

}  // namespace detail

namespace test_hooks {

void set_sleep_observer(std::function<bool(int milliseconds, SleepThread thread)> observer) {
    std::lock_guard lock(detail::observer_mutex);
    detail::sleep_observer = std::move(observer);
}

}  // namespace test_hooks
}  // namespace platform

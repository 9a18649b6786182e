/*
 * Routes mouse events from the canvas to registered callbacks and to calls blocked in
 * WAITONMOUSEEVENT. Registrations and waiters share one mutex. deliver_mouse_event gives the event
 * to each matching waiter that has none yet and wakes it, by quitting its nested loop on the GUI
 * thread or through the condition variable on the program thread. It then copies the matching
 * callbacks and runs them with the lock released. Each waiter lives on its caller's stack and is
 * removed from the list before that call returns.
 */
#include "platform/gui/mouse.h"

#include <QEventLoop>
#include <algorithm>
#include <condition_variable>
#include <list>
#include <utility>
#include <mutex>
#include <vector>

#include "platform/gui/gui_thread.h"
#include "platform/gui/mouse_events.h"
#include "platform/gui/session.h"
#include "platform/gui/test_hooks.h"

namespace platform {
namespace {

// One registration per distinct mask: registering again with an equal mask replaces it.
struct Registration {
    int mask = 0;
    MouseCallback callback;
};

// Filled in by deliver_mouse_event; done keeps a second event from overwriting the first before
// the waiter reads it.
struct Waiter {
    int mask = 0;
    bool done = false;
    int event = 0, keystate = 0, x = 0, y = 0;
    QEventLoop* loop = nullptr;  // a wait on the GUI thread
};

std::mutex mouse_mutex;
std::condition_variable mouse_arrived;
std::vector<Registration> registrations;  // guarded by mouse_mutex
std::list<Waiter*> waiters;               // guarded by mouse_mutex

// A callback that asked only for presses still hears double clicks, e.g. MOUSE_LBUTTONDBLCLK
// (0x04) arrives as MOUSE_LBUTTONDOWN (0x01).
int as_press(int event) {
    if (event == MOUSE_LBUTTONDBLCLK) return MOUSE_LBUTTONDOWN;
    if (event == MOUSE_RBUTTONDBLCLK) return MOUSE_RBUTTONDOWN;
    return event;
}

}  // namespace

int REGISTERMOUSEEVENT(int /*unit*/, int mask, MouseCallback callback) {
    std::lock_guard lock(mouse_mutex);
    // Only an equal mask is replaced: registering 0x01 after 0x03 keeps both, and a press then
    // reaches both callbacks.
    std::erase_if(registrations, [&](const Registration& r) { return r.mask == mask; });
    registrations.push_back({mask, std::move(callback)});
    return 0;
}

int UNREGISTERMOUSEEVENT(int /*unit*/, int mask) {
    std::lock_guard lock(mouse_mutex);
    // Unregistering 0x01 from a 0x03 registration leaves it answering 0x02; a registration left
    // with no bits is dropped.
    for (Registration& r : registrations) r.mask &= ~mask;
    std::erase_if(registrations, [](const Registration& r) { return r.mask == 0; });
    return 0;
}

int WAITONMOUSEEVENT(int mask, int& keystate, int& x, int& y) {
    detail::Session& session = detail::Session::instance();
    session.throw_if_ended();
    Waiter waiter;
    waiter.mask = mask;
    if (detail::on_gui_thread()) {
        QEventLoop loop;
        waiter.loop = &loop;
        {
            std::lock_guard lock(mouse_mutex);
            waiters.push_back(&waiter);
        }
        {
            detail::NestedLoopGuard guard(&loop);
            loop.exec();  // other events, and the callbacks, still run meanwhile
        }
        std::lock_guard lock(mouse_mutex);
        waiters.remove(&waiter);
    } else {
        // Pushed under the lock the wait releases, so an event delivered from here on sets done
        // where the predicate sees it.
        std::unique_lock lock(mouse_mutex);
        waiters.push_back(&waiter);
        try {
            session.wait_on_program_thread(lock, mouse_arrived, [&] { return waiter.done; });
        } catch (...) {
            // The waiter must leave the list before its frame is gone, even if the wait threw with
            // the lock released.
            if (!lock.owns_lock()) lock.lock();
            waiters.remove(&waiter);
            throw;
        }
        waiters.remove(&waiter);
    }
    // If the session ended during the wait, this throws instead of returning fields that may never
    // have been filled.
    session.throw_if_ended();
    keystate = waiter.keystate;
    x = waiter.x;
    y = waiter.y;
    return waiter.event;
}

namespace detail {

// One event can end several waits at once; callbacks are copied with the event they will see, so
// registrations changed by a callback do not alter this delivery.
void deliver_mouse_event(int event, int keystate, int x, int y) {
    std::vector<std::pair<MouseCallback, int>> calls;
    {
        std::lock_guard lock(mouse_mutex);
        for (Waiter* waiter : waiters) {
            if (waiter->done || (waiter->mask & event) == 0) continue;
            waiter->done = true;
            waiter->event = event;
            waiter->keystate = keystate;
            waiter->x = x;
            waiter->y = y;
            if (waiter->loop != nullptr) waiter->loop->quit();
        }
        for (const Registration& r : registrations) {
            if ((r.mask & event) != 0)
                calls.emplace_back(r.callback, event);
            else if ((r.mask & as_press(event)) != 0)
                calls.emplace_back(r.callback, as_press(event));
        }
    }
    // Every program-thread waiter wakes and checks its own done flag.
    mouse_arrived.notify_all();
    // No lock is held while the program's code runs: it may wait for the mouse itself.
    for (const auto& [callback, delivered] : calls)
        Session::instance().run_callback([&] { callback(0, delivered, keystate, x, y); });
}

void reset_mouse_callbacks() {
    std::lock_guard lock(mouse_mutex);
    registrations.clear();
}

}  // namespace detail

bool test_hooks::mouse_wait_pending() {
    std::lock_guard lock(mouse_mutex);
    return std::any_of(waiters.begin(), waiters.end(), [](const Waiter* w) { return !w->done; });
}

}  // namespace platform

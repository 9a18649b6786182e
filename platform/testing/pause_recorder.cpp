/*
 * Sleeps reach State::observe through the sleep-observer hook the constructor installs; observe
 * logs each pause and its return value tells the sleeping code whether the pause is already over.
 * A message-thread sleep returns the skip flag at once; a program-thread sleep, while holding is
 * on, waits on the condition variable. The test-side methods change the flags and the release
 * counter under the same mutex, then notify, so a held sleep sees the change.
 */
#include "platform/testing/pause_recorder.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/gui/test_hooks.h"
#include "platform/testing/progress_wait.h"

namespace platform::testing {

struct PauseRecorder::State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Pause> pauses;
    bool skip_message = false;
    bool hold_program = false;
    bool held = false;
    // A counter rather than a flag: a held sleep compares it with the value it saw when it began,
    // so a release from before the sleep never lets it through.
    long releases = 0;  // each release lets the sleep held at that moment go on

    bool observe(int milliseconds, test_hooks::SleepThread thread) {
        std::unique_lock lock(mutex);
        const bool on_message = thread == test_hooks::SleepThread::message;
        pauses.push_back({milliseconds, on_message ? PauseThread::message : PauseThread::program});
        if (on_message) return skip_message;
        if (!hold_program) return false;
        // If releases is 2 when this sleep begins, only a later call making it 3 ends the wait.
        const long release_seen = releases;
        held = true;
        // Polled as well: the program's end has no notification of its own here.
        while (hold_program && releases == release_seen && !test_hooks::program_ended())
            changed.wait_for(lock, std::chrono::milliseconds(10));
        // A sleep that was held returns true whether it ended by a release, by holding turned off
        // or by the program's end, so it does not pause any further.
        held = false;
        return true;
    }
};

PauseRecorder::PauseRecorder() : state_(std::make_shared<State>()) {
    std::shared_ptr<State> state = state_;
    test_hooks::set_sleep_observer([state](int milliseconds, test_hooks::SleepThread thread) {
        return state->observe(milliseconds, thread);
    });
}

PauseRecorder::~PauseRecorder() {
    test_hooks::set_sleep_observer(nullptr);
    // Turning holding off after removing the observer wakes a sleep still held, which would
    // otherwise wait until the program's end; the State it waits on stays alive through the
    // callback's shared_ptr.
    hold_program_thread(false);
}

std::vector<Pause> PauseRecorder::pauses() const {
    std::lock_guard lock(state_->mutex);
    return state_->pauses;
}

void PauseRecorder::clear() {
    std::lock_guard lock(state_->mutex);
    state_->pauses.clear();
}

void PauseRecorder::skip_message_thread_pauses(bool skip) {
    std::lock_guard lock(state_->mutex);
    state_->skip_message = skip;
}

void PauseRecorder::hold_program_thread(bool hold) {
    {
        std::lock_guard lock(state_->mutex);
        state_->hold_program = hold;
    }
    state_->changed.notify_all();
}

bool PauseRecorder::program_thread_held() const {
    std::lock_guard lock(state_->mutex);
    return state_->held;
}

bool PauseRecorder::wait_until_program_thread_held() const {
    const auto count = [this] { return static_cast<std::int64_t>(pauses().size()); };
    WaitStep wait;
    wait.step = "a held program-thread sleep";
    // The wait goes on as long as the program thread's work count or the number of pauses keeps
    // changing.
    wait.marks = [count] { return std::vector<std::int64_t>{program_thread_work(), count()}; };
    wait.describe = [count] {
        const bool ended = test_hooks::program_ended();
        return std::string(ended ? "the program has ended" : "the program runs") +
               "; pauses: " + std::to_string(count());
    };
    return wait_while_moving([this] { return program_thread_held(); }, wait);
}

void PauseRecorder::release_program_thread() {
    {
        std::lock_guard lock(state_->mutex);
        // A release while nothing is held only raises the counter; the next sleep reads it when it
        // begins and is still held.
        ++state_->releases;
    }
    state_->changed.notify_all();
}

}  // namespace platform::testing

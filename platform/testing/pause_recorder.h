#pragma once
// The pause recorder: every SLEEPQQ with its milliseconds and the thread that slept, so that a
// test can check a program's pauses without waiting for them. Message-thread pauses (a menu
// callback's animation) can be skipped; program-thread sleeps can be held, so that the test acts
// while the program stands at a known point:
//
//   driver.pauses().hold_program_thread();
//   driver.start(hook, main_program);
//   ASSERT_TRUE(driver.pauses().wait_until_program_thread_held());
//   ...   // the program thread is inside its SLEEPQQ
//   driver.pauses().release_program_thread();
//
// ProgramDriver owns one (driver.pauses()); it records from the driver's start to its end.
#include <memory>
#include <vector>

namespace platform::testing {

enum class PauseThread { message, program };

struct Pause {
    int milliseconds = 0;
    PauseThread thread = PauseThread::program;
    bool operator==(const Pause&) const = default;
};

class PauseRecorder {
public:
    PauseRecorder();   // records from now on
    ~PauseRecorder();  // stops recording and lets a held sleep go
    PauseRecorder(const PauseRecorder&) = delete;
    PauseRecorder& operator=(const PauseRecorder&) = delete;

    // Every SLEEPQQ so far, in the order they began.
    std::vector<Pause> pauses() const;
    void clear();

    // Message-thread pauses return at once (still recorded); off: they take their time.
    void skip_message_thread_pauses(bool skip = true);

    // While on, each program-thread sleep waits (recorded when it begins) until
    // release_program_thread() or the program's end, then returns without pausing further.
    // Off: sleeps take their time, and a sleep held now goes on.
    void hold_program_thread(bool hold = true);
    // True while a program-thread sleep is held.
    bool program_thread_held() const;
    // Processes events until a program-thread sleep is held, for as long as the program keeps
    // moving (see progress_wait.h); false, and a test failure, when it does not.
    bool wait_until_program_thread_held() const;
    // Lets the sleep held now go on; the program's next sleep is held again while holding is on.
    void release_program_thread();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform::testing

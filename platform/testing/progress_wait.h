#pragma once
// The driver's waits. A program under the sanitizers on a busy machine may take many times its
// usual time, so no wait gives up after a short fixed time: a wait goes on while the program
// moves (its thread works, it draws, it sleeps and wakes) and gives up when the program has
// stood still for long, or at a generous overall limit. A wait that gives up fails the test
// with the step it waited for and what it saw.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::testing {

// A program that has not moved for this long is stuck; no wait lasts longer than the overall
// limit (well below the test's own time limit).
inline constexpr std::chrono::milliseconds kStillLimit{30'000};
inline constexpr std::chrono::milliseconds kOverallLimit{150'000};

struct WaitStep {
    std::string step;  // what is waited for, as the failure names it
    // Values that change whenever the program moves (its thread's processor time, journal and
    // pause counts, ...).
    std::function<std::vector<std::int64_t>()> marks;
    // What the program is doing, for the failure.
    std::function<std::string()> describe;
    std::chrono::milliseconds still_limit = kStillLimit;
    std::chrono::milliseconds overall_limit = kOverallLimit;
};

// Processes events until `reached` holds: true. False, with a test failure, when the program
// stood still for the step's still limit or its overall limit ran out first.
bool wait_while_moving(const std::function<bool()>& reached, const WaitStep& wait);

// The processor time the program thread has used, in nanoseconds: the mark every wait takes.
std::int64_t program_thread_work();

}  // namespace platform::testing

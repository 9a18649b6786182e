/*
 * Runs the Qt event loop until a condition holds, judging from a vector of progress marks whether
 * the program still moves. The still timer restarts whenever any mark changes; the overall timer
 * never restarts. A small timer keeps the loop waking, so marks are checked even when no event
 * arrives.
 */
#include "platform/testing/progress_wait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "platform/gui/test_hooks.h"

namespace platform::testing {
namespace {

// Truncates to tenths rather than rounding: 1999 ms gives "1.9 s" and 150000 ms gives "150.0 s".
std::string seconds(qint64 milliseconds) {
    return std::to_string(milliseconds / 1000) + "." + std::to_string(milliseconds % 1000 / 100) +
           " s";
}

}  // namespace

std::int64_t program_thread_work() {
    return test_hooks::program_thread_cpu_time().count();
}

bool wait_while_moving(const std::function<bool()>& reached, const WaitStep& wait) {
    QElapsedTimer overall;
    overall.start();
    QElapsedTimer still;  // since the program last moved
    still.start();
    std::vector<std::int64_t> marks = wait.marks();
    QTimer tick;  // wakes the loop when the program thread changes state without an event
    tick.start(5);
    while (!reached()) {
        // The whole vector is compared, so a change in any one mark counts as movement and
        // restarts the still timer.
        if (std::vector<std::int64_t> now = wait.marks(); now != marks) {
            marks = std::move(now);
            still.restart();
        }
        // Stuck is tested first, so when both limits have passed the failure names the standstill.
        const bool stuck = still.elapsed() > wait.still_limit.count();
        if (stuck || overall.elapsed() > wait.overall_limit.count()) {
            const std::string why =
                stuck ? "the program stood still for " + seconds(still.elapsed())
                      : std::string("the overall limit ran out while the program moved");
            ADD_FAILURE() << "Waited " << seconds(overall.elapsed()) << " for " << wait.step
                          << ": " << why << ". Seen: " << wait.describe();
            return false;
        }
        // Waits at most 20 ms for events; the 5 ms tick keeps it from sleeping through a state
        // change that posts no event.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

}  // namespace platform::testing

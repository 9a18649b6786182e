// The driver's waits: a slow program is waited for while it works, a stuck one is given up on
// without waiting out the overall limit, and a wait that gives up names its step and what it saw.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <mutex>

#include "platform/gui/gui.h"
#include "platform/testing/program_driver.h"
#include "platform/testing/progress_wait.h"

namespace {

using namespace std::chrono_literals;
using platform::testing::ProgramDriver;
using platform::testing::WaitStep;

// A wait for "the flag" that counts the program thread's work as its moves.
WaitStep flag_step(ProgramDriver& driver, std::chrono::milliseconds still,
                   std::chrono::milliseconds overall) {
    return {"the flag",
            [] { return std::vector<std::int64_t>{platform::testing::program_thread_work()}; },
            [&driver] { return driver.describe(); }, still, overall};
}

TEST(ProgressWait, AProgramThatWorksLongerThanTheStillLimitIsWaitedFor) {
    std::atomic<bool> flag{false};  // outlives the program thread
    ProgramDriver driver;
    driver.start(nullptr, [&] {
        QElapsedTimer clock;  // two seconds of work without a platform call
        clock.start();
        while (clock.elapsed() < 2000) {
        }
        flag = true;
        for (;;) platform::SLEEPQQ(10);
    });
    EXPECT_TRUE(platform::testing::wait_while_moving([&] { return flag.load(); },
                                                      flag_step(driver, 1s, 120s)));
}

TEST(ProgressWait, AProgramThatStandsStillIsGivenUpOnEarly) {
    std::mutex blocked;  // outlives the program thread
    ProgramDriver driver;
    blocked.lock();
    driver.start(nullptr, [&] {
        { const std::lock_guard wait(blocked); }  // blocked, using no processor time
        for (;;) platform::SLEEPQQ(10);
    });
    QElapsedTimer clock;
    clock.start();
    // How long it stood still before the wait saw it depends on the machine's load.
    EXPECT_NONFATAL_FAILURE(platform::testing::wait_while_moving([] { return false; },
                                                                  flag_step(driver, 300ms, 120s)),
                            "for the flag: the program stood still for ");
    EXPECT_LT(clock.elapsed(), 60'000) << "not the overall limit";
    blocked.unlock();
}

TEST(ProgressWait, AMovingProgramIsGivenUpOnAtTheOverallLimitWithWhatWasSeen) {
    ProgramDriver driver;
    driver.start(nullptr, [] {
        platform::MOVETO(10, 20);
        platform::LINETO(30, 40);
        for (;;) platform::SLEEPQQ(10);
    });
    ASSERT_TRUE(driver.run_until([&] { return driver.journal().size() == 2; }, "the line"));
    EXPECT_NONFATAL_FAILURE(
        platform::testing::wait_while_moving([] { return false; }, flag_step(driver, 60s, 500ms)),
        "for the flag: the overall limit ran out while the program moved. Seen: the program "
        "runs, its thread runs; menu commands run at once; open modal: none; scripted answers "
        "pending: 0; drawing journal: 2 records, the last LINETO(10, 20, 30, 40); pauses: ");
    ASSERT_TRUE(driver.click_menu(1, 3));  // File > Exit of the default bar
    ASSERT_TRUE(driver.wait_for_end());
}

}  // namespace

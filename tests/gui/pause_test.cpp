// The pause recorder: every SLEEPQQ with its time and thread, message-thread pauses skipped,
// program-thread sleeps held until the test lets them go.
#include <QElapsedTimer>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using platform::testing::Pause;
using platform::testing::PauseThread;
using platform::testing::ProgramDriver;

TEST(PauseRecorder, RecordsEachSleepWithItsThreadAndSkipsMessageThreadPauses) {
    ProgramDriver driver;
    std::atomic<bool> slept{false};
    // The first function builds menu 1 with two items, the second of which sleeps on the message
    // thread; the second function is the program's own code.
    driver.start(
        [] {
            APPENDMENUQQ(1, MENU_ENABLED, "&Show", WINNONE);
            APPENDMENUQQ(1, MENU_ENABLED, "&Animate", [](bool&) {
                SLEEPQQ(300);
                SLEEPQQ(0);
            });
            return true;
        },
        [&] {
            SLEEPQQ(30);
            SLEEPQQ(1);
            slept = true;
            // Keeps the program alive for the menu clicks below; its 1000 ms sleeps keep being
            // recorded, which is why only the first two are compared.
            for (;;) SLEEPQQ(1000);
        });
    ASSERT_TRUE(driver.run_until([&] { return slept.load(); }));
    const std::vector<Pause> program = {{30, PauseThread::program}, {1, PauseThread::program}};
    std::vector<Pause> first = driver.pauses().pauses();
    ASSERT_GE(first.size(), 2u);
    first.resize(2);
    EXPECT_EQ(first, program);
    // A callback's pauses take their time unless skipped; recorded either way.
    for (const bool skip : {false, true}) {
        driver.pauses().clear();
        driver.pauses().skip_message_thread_pauses(skip);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(driver.click_menu(1, 1));
        const qint64 took = clock.elapsed();
        // The unskipped 300 ms pause must take at least 290 ms of the click; a skipped one must
        // leave it clearly shorter.
        if (skip)
            EXPECT_LT(took, 250);
        else
            EXPECT_GE(took, 290);
        // Only message-thread pauses are compared, since the program thread goes on recording its
        // own sleeps meanwhile.
        std::vector<Pause> on_message;
        for (const Pause& pause : driver.pauses().pauses())
            if (pause.thread == PauseThread::message) on_message.push_back(pause);
        EXPECT_EQ(on_message, (std::vector<Pause>{{300, PauseThread::message}, {0, PauseThread::message}}))
            << "skip " << skip;
    }
}

TEST(PauseRecorder, HeldProgramSleepsWaitForTheTest) {
    ProgramDriver driver;
    std::atomic<int> step{0};
    // Set before start, so the very first sleep of the program is held.
    driver.pauses().hold_program_thread();
    driver.start(nullptr, [&] {
        step = 1;
        SLEEPQQ(60000);  // held, then let go at once: the test does not wait a minute
        step = 2;
        SLEEPQQ(50);
        step = 3;
        SLEEPQQ(40);
        step = 4;
    });
    ASSERT_TRUE(driver.pauses().wait_until_program_thread_held());
    // Pumping for 100 ms shows the program does not get past a held sleep.
    driver.pump(100);
    EXPECT_EQ(step.load(), 1);
    EXPECT_TRUE(driver.pauses().program_thread_held());
    // Lets only the current sleep go; holding stays on, so the 50 ms sleep is held next.
    driver.pauses().release_program_thread();
    ASSERT_TRUE(
        driver.run_until([&] { return step.load() == 2; }, "the step after the held sleep"));
    ASSERT_TRUE(driver.pauses().wait_until_program_thread_held());  // held again
    driver.pump(100);
    EXPECT_EQ(step.load(), 2);
    // Turning holding off also lets the sleep that is held at this moment go on.
    driver.pauses().hold_program_thread(false);  // the held sleep and the later ones go on
    ASSERT_TRUE(driver.wait_for_end());
    EXPECT_EQ(step.load(), 4);
    // Each sleep is recorded with the time asked for, even the 60000 ms one that was let go early.
    EXPECT_EQ(driver.pauses().pauses(),
              (std::vector<Pause>{{60000, PauseThread::program}, {50, PauseThread::program},
                                  {40, PauseThread::program}}));
}

TEST(PauseRecorder, TheProgramsEndEndsAHeldSleep) {
    QElapsedTimer clock;
    clock.start();
    {
        ProgramDriver driver;
        driver.pauses().hold_program_thread();
        driver.start(nullptr, [] {
            SLEEPQQ(10);
            ADD_FAILURE() << "the held sleep returned into the ended program";
        });
        ASSERT_TRUE(driver.pauses().wait_until_program_thread_held());
        // Ending the program must end the held sleep without returning into the program's code.
        ASSERT_TRUE(driver.click_menu(1, 3));  // File > Exit of the default bar
        ASSERT_TRUE(driver.wait_for_end());
        EXPECT_EQ(driver.exit_status(), 0);
    }
    // The bound covers the destruction of the driver at the end of the block, so a held sleep that
    // outlived the program would fail it.
    EXPECT_LT(clock.elapsed(), 5000);
}

}  // namespace

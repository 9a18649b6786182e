/*
 * Tests file deletion, the current folder, and the elapsed clock and sleep of the platform layer.
 * DELFILESQQ matches a literal name in any case and returns how many files it deleted. CHANGEDIRQQ
 * takes backslashes and any case. The clock and the sleep can each be replaced by an injected
 * function and are restored by passing null. The folder tests run inside a TempFolder, which makes
 * a fresh folder current for the test.
 */
#include "platform/runtime/system.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/runtime/temp_folder.h"

namespace fs = std::filesystem;

TEST(System, DeleteFilesMatchesTheNameInAnyCase) {
    TempFolder folder;
    TempFolder::write("DT_TEMP", "1\r\n");
    TempFolder::write("keep.dat", "1\r\n");
    EXPECT_EQ(platform::DELFILESQQ("dt_temp"), 1);
    EXPECT_FALSE(fs::exists("DT_TEMP"));
    EXPECT_TRUE(fs::exists("keep.dat"));
    EXPECT_EQ(platform::DELFILESQQ("dt_temp"), 0);  // nothing left to delete
    EXPECT_EQ(platform::DELFILESQQ("*.dat"), 0);    // a literal name, no wildcards
    EXPECT_TRUE(fs::exists("keep.dat"));
    fs::create_directory("Folder");
    EXPECT_EQ(platform::DELFILESQQ("folder"), 0);   // only files are deleted
    EXPECT_TRUE(fs::exists("Folder"));
}

TEST(System, ChangeAndReportTheCurrentFolder) {
    TempFolder folder;
    fs::create_directories("Start/Sub");
    // Each part of the backslash-separated path is matched by case, so "start\\SUB" reaches
    // Start/Sub.
    EXPECT_TRUE(platform::CHANGEDIRQQ("start\\SUB"));
    EXPECT_EQ(fs::path(platform::GETDRIVEDIRQQ()), fs::canonical(folder.path() / "Start/Sub"));
    EXPECT_TRUE(platform::CHANGEDIRQQ(".."));
    EXPECT_EQ(fs::path(platform::GETDRIVEDIRQQ()), fs::canonical(folder.path() / "Start"));
    // A failed change leaves the current folder where it was.
    EXPECT_FALSE(platform::CHANGEDIRQQ("missing"));
    EXPECT_EQ(fs::path(platform::GETDRIVEDIRQQ()), fs::canonical(folder.path() / "Start"));
}

TEST(System, InjectedClockAndSleep) {
    platform::set_elapsed_clock([] { return 12.5; });
    EXPECT_EQ(platform::elapsed_seconds(), 12.5);
    // Passing null restores the real clock, so its reading no longer returns the injected 12.5.
    platform::set_elapsed_clock(nullptr);
    const double before = platform::elapsed_seconds();
    EXPECT_NE(before, 12.5);

    std::vector<int> slept;
    platform::set_sleep_handler([&](int milliseconds) { slept.push_back(milliseconds); });
    platform::SLEEPQQ(5000);  // returns at once through the handler
    platform::SLEEPQQ(20);
    platform::set_sleep_handler(nullptr);
    EXPECT_EQ(slept, (std::vector<int>{5000, 20}));

    // With the handler removed, 20 ms must really pass; 0.019 leaves a millisecond for the clock's
    // rounding.
    platform::SLEEPQQ(20);  // the plain sleep really waits
    EXPECT_GE(platform::elapsed_seconds() - before, 0.019);
}

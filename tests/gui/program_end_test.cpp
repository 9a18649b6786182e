// The end of a real run (platform::run), in a child process: a file that could not be completed
// turns the window's close into a reported failure with status 1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>
#include <filesystem>

#include "platform/gui/gui.h"
#include "platform/gui/test_hooks.h"
#include "platform/runtime/units.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramEndDeathTest, AFailedFlushWhenTheFrameClosesEndsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = fs::temp_directory_path() / ("program_end_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::current_path(folder);
    fs::remove("FULL.TXT");
    fs::create_symlink("/dev/full", "FULL.TXT");
    const auto run_and_close = [] {
        platform::test_hooks::ensure_application();
        // The report's box answers itself and leaves its text where the test can see it.
        platform::test_hooks::set_message_box_script(
            [](const std::string& text, const std::string&, int) {
                std::fprintf(stderr, "%s\n", text.c_str());
                return 1;
            });
        platform::run(nullptr, [] {
            platform::open_unit(1, "FULL.TXT", platform::OpenMode::Replace);
            platform::write_record(1, "kept");
            // The user closes the frame while the unit is still open.
            QMetaObject::invokeMethod(qApp, [] { platform::test_hooks::frame_window()->close(); });
            for (;;) platform::SLEEPQQ(100);
        });
    };
    EXPECT_EXIT(run_and_close(), testing::ExitedWithCode(1), "No space left on device.*FULL.TXT");
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
}

}  // namespace

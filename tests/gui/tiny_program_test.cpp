// The tiny program run headless under the test driver.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/gui/gui.h"
#include "platform/testing/program_driver.h"
#include "tests/gui/tiny_program.h"

namespace {

using platform::testing::DialogDriver;
using platform::testing::ProgramDriver;
using tiny_program::TINY_STATE;

// Starts the tiny program fresh under the driver for each test.
class TinyProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // TINY_STATE is global and outlives each test, so every field is reset before the program
        // starts.
        TINY_STATE.drawings = 0;
        TINY_STATE.redraw = 0;
        TINY_STATE.title = "Tiny";
        TINY_STATE.grid = false;
        TINY_STATE.closed_with = 0;
        driver.start(tiny_program::INITIALSETTINGS, tiny_program::TINY_MAIN);
        // Waits for the first finished picture, so every test begins with a complete drawing.
        ASSERT_TRUE(driver.run_until([] { return TINY_STATE.drawings >= 1; }));
    }
    ProgramDriver driver;
};

TEST_F(TinyProgram, DrawsFromTheProgramThread) {
    EXPECT_EQ(driver.canvas().size(), QSize(400, 260));
    // The two corner checks show that both rectangle corners are painted.
    EXPECT_EQ(driver.pixel(20, 20), 0xFF0000);    // rectangle corner, blue
    EXPECT_EQ(driver.pixel(300, 200), 0xFF0000);  // the other corner, included
    EXPECT_EQ(driver.pixel(80, 70), 0x0000FF);    // inside the red ellipse
    EXPECT_EQ(driver.pixel(20, 220), 0x008000);   // dotted line: first pixel drawn
    EXPECT_EQ(driver.pixel(21, 220), 0xFFFFFF);   // ... second left out
    // The journal records texts in drawing order: the title first, then the rotated one.
    EXPECT_EQ(driver.journal().texts(), (std::vector<std::string>{"Tiny", "upwards"}));
    // Index 1 is "upwards", drawn after the rotation was set.
    EXPECT_EQ(driver.journal().of("OUTGTEXT")[1].rotation, 900);
}

TEST_F(TinyProgram, MenuCallbackRunsTheDialog) {
    // The answer is registered before the click, because the modal dialog blocks the menu callback
    // until it is answered.
    driver.answers().dialog(201, [](DialogDriver& dialog) {
        EXPECT_EQ(dialog.caption(), "Tiny - Options");
        EXPECT_EQ(dialog.text(1000), "Tiny");
        EXPECT_FALSE(dialog.checked(1001));
        // Radio 1002 starts checked even though MENU_OPTIONS never sets it.
        EXPECT_TRUE(dialog.checked(1002));  // first radio of its group
        dialog.set_text(1000, "Renamed");
        dialog.set_checked(1001, true);
        // For looking at under a display: TINY_SCREENSHOTS=<folder>.
        if (const QByteArray folder = qgetenv("TINY_SCREENSHOTS"); !folder.isEmpty())
            QApplication::activeModalWidget()->grab().save(folder + "/tiny_dialog.png");
        // Control 1 is OK, so DLGMODAL returns 1 and the new values are read back.
        dialog.press(1);
    });
    // Item 2 of menu 1 is Options.
    ASSERT_TRUE(driver.click_menu(1, 2));
    EXPECT_EQ(TINY_STATE.closed_with, 1);
    EXPECT_EQ(TINY_STATE.title, "Renamed");
    EXPECT_TRUE(TINY_STATE.grid);
    // The redraw happens later on the program thread, so the test waits for the second picture.
    ASSERT_TRUE(driver.run_until([] { return TINY_STATE.drawings >= 2; }));
    // The first picture left texts 0 and 1, so the second picture's title is at index 2.
    EXPECT_EQ(driver.journal().texts().at(2), "Renamed");
    if (const QByteArray folder = qgetenv("TINY_SCREENSHOTS"); !folder.isEmpty()) {
        driver.pump(100);
        EXPECT_TRUE(driver.grab_window((folder + "/tiny_window.png").toStdString()));
    }
}

TEST_F(TinyProgram, EndsThroughExitWithItsStatus) {
    driver.answers().message_box("End the program?", platform::MB_RESULT_YES);
    // Item 5 of menu 1 is End; the Yes answer was registered first.
    ASSERT_TRUE(driver.click_menu(1, 5));
    ASSERT_TRUE(driver.wait_for_end());
    EXPECT_EQ(driver.exit_status(), 3);
}

}  // namespace

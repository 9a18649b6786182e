// Window configuration and frame sizes.
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;

using Window = IdleProgram;

windowconfig all_chosen_by_platform(std::string_view title) {
    windowconfig config;
    config.numxpixels = config.numypixels = config.numtextcols = config.numtextrows = -1;
    config.numcolors = -1;
    config.fontsize = -1;
    config.title = title;
    return config;
}

TEST_F(Window, BeforeAnySetUpTheConfigurationIsTheScreens) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    windowconfig config;
    ASSERT_TRUE(GETWINDOWCONFIG(config));
    EXPECT_EQ(config.numxpixels, screen.width());
    EXPECT_EQ(config.numypixels, screen.height());
}

TEST_F(Window, MinusOneFieldsAreChosenAndWrittenBack) {
    windowconfig config = all_chosen_by_platform(std::string_view("PLOT\0", 5));
    EXPECT_TRUE(SETWINDOWCONFIG(config));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(config.numxpixels, screen.width());
    EXPECT_EQ(config.numypixels, screen.height());
    EXPECT_GT(config.numtextcols, 0);
    EXPECT_GT(config.numtextrows, 0);
    EXPECT_GT(config.numcolors, 0);
    EXPECT_GT(config.fontsize, 0);
    // A second request with the granted fields keeps them; the title ends at its NUL.
    config.numxpixels = 800;
    config.numypixels = 600;
    const windowconfig asked = config;
    EXPECT_TRUE(SETWINDOWCONFIG(config));
    EXPECT_EQ(config.numtextcols, asked.numtextcols);
    EXPECT_EQ(config.fontsize, asked.fontsize);
    windowconfig read;
    GETWINDOWCONFIG(read);
    EXPECT_EQ(read.numxpixels, 800);
    EXPECT_EQ(read.numypixels, 600);
    auto* child = test_hooks::frame_window()->findChild<QMdiSubWindow*>();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), "PLOT");
    EXPECT_EQ(driver.canvas().size(), QSize(800, 600));
}

TEST_F(Window, ACanvasLargerThanTheScreenScrolls) {
    windowconfig config = all_chosen_by_platform("PLOT");
    config.numxpixels = 2401;
    config.numypixels = 1801;
    EXPECT_TRUE(SETWINDOWCONFIG(config));
    EXPECT_EQ(config.numxpixels, 2401);
    EXPECT_EQ(driver.canvas().size(), QSize(2401, 1801));
    SETCOLORRGB(0xFF0000);
    RECTANGLE(GFILLINTERIOR, 2400, 1800, 2400, 1800);
    EXPECT_EQ(driver.pixel(2400, 1800), 0xFF0000);
    driver.pump(20);
    auto* scroll = test_hooks::frame_window()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // A size the platform cannot give is refused and the granted value written back.
    config.numxpixels = 0;
    EXPECT_FALSE(SETWINDOWCONFIG(config));
    EXPECT_GT(config.numxpixels, 0);
}

TEST_F(Window, FrameSizesAsTheProgramsQueryAndSetThem) {
    qwinfo largest;
    ASSERT_EQ(GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZEMAX, largest), 0);
    EXPECT_EQ(largest.type, QWIN_SET);
    EXPECT_EQ(largest.x, 0);
    EXPECT_EQ(largest.y, 0);
    EXPECT_GT(largest.w, 0);
    qwinfo wanted = largest;
    wanted.w = static_cast<std::int16_t>(largest.w * static_cast<double>(0.98f));
    wanted.h = static_cast<std::int16_t>(largest.h * static_cast<double>(0.89f));
    ASSERT_EQ(SETWSIZEQQ(QWIN_FRAMEWINDOW, wanted), 0);
    qwinfo current;
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZECURR, current);
    EXPECT_EQ(current.type, QWIN_SET);
    EXPECT_EQ(current.w, wanted.w);
    EXPECT_EQ(current.h, wanted.h);
    EXPECT_EQ(current.x, 0);
    // Smaller than the largest size, so the programs maximise it.
    wanted.type = QWIN_MAX;
    ASSERT_EQ(SETWSIZEQQ(QWIN_FRAMEWINDOW, wanted), 0);
    driver.pump(20);
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZECURR, current);
    EXPECT_EQ(current.type, QWIN_MAX);
    EXPECT_EQ(current.w, largest.w);
    EXPECT_EQ(GETWSIZEQQ(QWIN_FRAMEWINDOW, 99, current), 1);
}

}  // namespace

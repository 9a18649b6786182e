// Window configuration and frame sizes.
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <string>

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

// The frame size the programs ask for at start: 98 % x 89 % of its largest size (the factors
// are single-precision constants in the programs).
qwinfo programs_frame_size(qwinfo largest) {
    largest.w = static_cast<std::int16_t>(largest.w * static_cast<double>(0.98f));
    largest.h = static_cast<std::int16_t>(largest.h * static_cast<double>(0.89f));
    return largest;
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
    auto* scroll = test_hooks::frame_window()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The scroll bars follow the new size once the layout has run.
    EXPECT_TRUE(driver.run_until(
        [&] {
            return scroll->horizontalScrollBar()->maximum() > 0 &&
                   scroll->verticalScrollBar()->maximum() > 0;
        },
        "both scroll bars"));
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
    qwinfo wanted = programs_frame_size(largest);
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
    // The window system applies the size through its queue.
    EXPECT_TRUE(driver.run_until(
        [&] {
            GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZECURR, current);
            return current.w == largest.w;
        },
        "the maximised frame"));
    EXPECT_EQ(current.type, QWIN_MAX);
    EXPECT_EQ(current.w, largest.w);
    EXPECT_EQ(GETWSIZEQQ(QWIN_FRAMEWINDOW, 99, current), 1);
}

// Started by each test, after it has set up the test environment or the hook.
class WindowSetUp : public IdleProgram {
protected:
    void SetUp() override {}
};

TEST_F(WindowSetUp, TheTestScreenSizeStandsForTheScreens) {
    driver.set_screen_size(1280, 1024);
    start();
    windowconfig config;
    ASSERT_TRUE(GETWINDOWCONFIG(config));
    EXPECT_EQ(config.numxpixels, 1280);
    EXPECT_EQ(config.numypixels, 1024);
    EXPECT_EQ(driver.canvas().size(), QSize(1280, 1024));
    config = all_chosen_by_platform("PLOT");
    ASSERT_TRUE(SETWINDOWCONFIG(config));
    EXPECT_EQ(config.numxpixels, 1280);
    EXPECT_EQ(config.numypixels, 1024);
    // A maximised frame takes the whole test screen but for the frame's own border.
    const QWidget* frame = test_hooks::frame_window();
    const QSize decoration = frame->frameGeometry().size() - frame->geometry().size();
    qwinfo largest;
    ASSERT_EQ(GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZEMAX, largest), 0);
    EXPECT_EQ(largest.w, 1280 - decoration.width());
    EXPECT_EQ(largest.h, 1024 - decoration.height());
}

TEST_F(WindowSetUp, CanvasesBeyondTheLimitAreRefused) {
    driver.set_screen_size(1024, 768);
    driver.set_canvas_size_limit(2000, 1500);
    start();
    struct Case {
        int width, height;
        bool granted;
        int granted_width, granted_height;
    };
    const Case cases[] = {
        {2000, 1500, true, 2000, 1500},   // at the limit
        {2401, 1801, false, 1024, 768},   // the superzoom: both refused, the screen's given
        {2001, 600, false, 1024, 600},    // one field refused
        {1200, 1501, false, 1200, 768},
    };
    for (const Case& c : cases) {
        windowconfig config = all_chosen_by_platform("PLOT");
        config.numxpixels = static_cast<std::int16_t>(c.width);
        config.numypixels = static_cast<std::int16_t>(c.height);
        EXPECT_EQ(SETWINDOWCONFIG(config), c.granted) << c.width << " x " << c.height;
        EXPECT_EQ(config.numxpixels, c.granted_width) << c.width << " x " << c.height;
        EXPECT_EQ(config.numypixels, c.granted_height) << c.width << " x " << c.height;
        EXPECT_EQ(driver.canvas().size(), QSize(c.granted_width, c.granted_height));
    }
}

// CLICKMENUQQ queues its command to the frame: waits until it has run.
void tile_as_the_programs_do(platform::testing::ProgramDriver& driver) {
    CLICKMENUQQ(QWIN_TILE);
    ASSERT_TRUE(driver.run_until([] { return !test_hooks::gui_calls_queued(); }, "the tile command"));
}

// The frame as the programs size it at start: 98 % x 89 % of its largest size, tiled, then
// maximised since that is smaller.
void size_frame_as_the_programs_do(platform::testing::ProgramDriver& driver) {
    qwinfo largest;
    ASSERT_EQ(GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZEMAX, largest), 0);
    qwinfo frame = programs_frame_size(largest);
    ASSERT_EQ(SETWSIZEQQ(QWIN_FRAMEWINDOW, frame), 0);
    tile_as_the_programs_do(driver);
    frame.type = QWIN_MAX;
    ASSERT_EQ(SETWSIZEQQ(QWIN_FRAMEWINDOW, frame), 0);
    tile_as_the_programs_do(driver);
}

// A scroll area shows or hides a scroll bar after its range has changed through its own queue:
// once the bars agree with their ranges, the part of the canvas in sight is the settled one.
bool scroll_bars_follow_their_ranges() {
    const auto* scroll = test_hooks::frame_window()->findChild<QScrollArea*>();
    if (scroll == nullptr) return false;
    for (const QScrollBar* bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()})
        if (bar->isVisible() != (bar->maximum() > bar->minimum())) return false;
    return true;
}

TEST_F(WindowSetUp, AtTheStartSizeTheWholeCanvasShowsAndOnlyALargerOneScrolls) {
    driver.set_screen_size(1280, 1024);
    start();
    size_frame_as_the_programs_do(driver);
    const QWidget* child = test_hooks::frame_window()->findChild<QMdiSubWindow*>();
    ASSERT_NE(child, nullptr);
    struct Case {
        int width, height;
        bool scrolls;
    };
    // The plot windows of Vektrum and Residra, Tessara's work area, Vektrum's superzoom.
    for (const Case c : {Case{800, 600, false}, Case{1200, 910, false}, Case{2401, 1801, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        white_canvas(c.width, c.height);
        ASSERT_TRUE(driver.run_until(scroll_bars_follow_their_ranges, "the scroll bars of the new canvas"));
        const QRect canvas(0, 0, c.width, c.height);
        const QRect shown = driver.visible_canvas();
        const QPoint child_at = child->pos();
        EXPECT_EQ(shown == canvas, !c.scrolls);
        driver.wheel(shown.center().x(), shown.center().y(), -3);
        const QRect turned = driver.visible_canvas();
        if (c.scrolls) {
            EXPECT_GT(turned.top(), shown.top()) << "the wheel scrolls the canvas";
            EXPECT_EQ(turned.size(), shown.size());
        } else {
            EXPECT_EQ(turned, shown) << "nothing to scroll";
        }
        // Turned on past the canvas's end: nothing else moves.
        driver.wheel(turned.center().x(), turned.center().y(), -50);
        const QRect at_end = driver.visible_canvas();
        EXPECT_EQ(at_end.bottom(), c.scrolls ? canvas.bottom() : shown.bottom());
        driver.wheel(at_end.center().x(), at_end.center().y(), -3);
        EXPECT_EQ(driver.visible_canvas(), at_end);
        EXPECT_EQ(child->pos(), child_at) << "the child window stays where it is";
    }
}

// 4 x 3 pictures: red, and blue with a white column.
const char* const red_xpm[] = {"4 3 1 1", "r c #FF0000", "rrrr", "rrrr", "rrrr"};
const char* const blue_xpm[] = {"4 3 2 1", "b c #0000FF", "w c #FFFFFF", "bbbw", "bbbw", "bbbw"};

QRgb icon_pixel(const QIcon& icon, int x, int y) {
    return icon.pixmap(QSize(4, 3)).toImage().pixel(x, y);
}

TEST_F(WindowSetUp, TitleAndIconsSetInTheHookOrLater) {
    start([] {
        set_frame_title("Korvane \xB0 graph");
        set_frame_icon(red_xpm);
        set_child_icon(blue_xpm);
        return true;
    });
    QWidget* frame = test_hooks::frame_window();
    auto* child = frame->findChild<QMdiSubWindow*>();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral(u"Korvane ° graph"));
    ASSERT_FALSE(frame->windowIcon().isNull());
    EXPECT_EQ(icon_pixel(frame->windowIcon(), 0, 0), qRgb(255, 0, 0));
    ASSERT_FALSE(child->windowIcon().isNull());
    EXPECT_EQ(icon_pixel(child->windowIcon(), 0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(icon_pixel(child->windowIcon(), 3, 2), qRgb(255, 255, 255));
    // From the program thread, on the frame that is there.
    ASSERT_TRUE(on_program_thread([] {
        set_frame_title("Second");
        set_frame_icon(blue_xpm);
        set_child_icon(nullptr);  // back to the default
    }));
    EXPECT_EQ(frame->windowTitle(), "Second");
    EXPECT_EQ(icon_pixel(frame->windowIcon(), 0, 0), qRgb(0, 0, 255));
    const QIcon default_icon = child->windowIcon();
    EXPECT_TRUE(default_icon.isNull() || icon_pixel(default_icon, 0, 0) != qRgb(0, 0, 255));
}

TEST_F(WindowSetUp, WithoutATitleTheFrameIsNamedAfterTheProgram) {
    start();
    EXPECT_EQ(test_hooks::frame_window()->windowTitle(), QCoreApplication::applicationName());
}

TEST_F(WindowSetUp, FocusComesBackToTheFrame) {
    start();
    QWidget* frame = test_hooks::frame_window();
    ASSERT_TRUE(driver.run_until([&] { return QApplication::activeWindow() == frame; }));
    QWidget other;  // another window takes the focus, as a document opened elsewhere would
    other.show();
    other.activateWindow();
    ASSERT_TRUE(driver.run_until([&] { return QApplication::activeWindow() == &other; }));
    ASSERT_TRUE(on_program_thread([] { focus_frame_window(); }));
    EXPECT_TRUE(driver.run_until([&] { return QApplication::activeWindow() == frame; }));
}

}  // namespace

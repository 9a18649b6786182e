// The mouse handler's toolbar part: highlights that follow the pointer, the press that runs the
// command of the button under the release, and the busy flag that shuts the handler out.
#include <QTimer>
#include <QTest>
#include <QWindow>

#include "platform/gui/mouse.h"
#include "platform/gui/test_hooks.h"
#include "tessara/shell/mouse_handler.h"
#include "tessara/digitizing/status_panel.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

using platform::MOUSE_LBUTTONDOWN;
using platform::MOUSE_LBUTTONUP;
using platform::MOUSE_MOVE;
using platform::MOUSE_RBUTTONDOWN;

constexpr int kBorder = 2;  // RECTANGLE's outline kind in the journal
constexpr int kFill = 3;    // its filled kind

// x of button k with the offsets of an 800-pixel screen; (inside(k), 15) lies on button k.
int x_of(int k) { return 263 + 31 * (k - 1); }
int inside(int k) { return x_of(k) + 12; }

// The raised frame of the button at x, drawn as four paths (light and dark inside, white and
// black outside).
std::vector<Line> raised(int x) {
    return {{{x + 1, 25, x + 1, 4}, 0xD0D0D0},   {{x + 1, 4, x + 24, 4}, 0xD0D0D0},
            {{x + 1, 26, x + 25, 26}, 0x505050}, {{x + 25, 26, x + 25, 4}, 0x505050},
            {{x, 3, x + 26, 3}, 0xFFFFFF},       {{x, 3, x, 27}, 0xFFFFFF},
            {{x, 27, x + 26, 27}, 0x000000},     {{x + 26, 27, x + 26, 3}, 0x000000}};
}

// What one record shows, in a short form for comparing sequences.
std::string summary(const DrawingRecord& r) {
    if (r.primitive == "LOADIMAGE") {
        const auto slash = r.text.find_last_of("\\/");
        return "icon " + r.text.substr(slash + 1) + " at " + std::to_string(r.args[0]);
    }
    if (r.primitive == "RECTANGLE" && r.args == std::vector<int>{kFill, 298, 33, 439, 51})
        return "tooltip box";
    if (r.primitive == "RECTANGLE" && r.args == std::vector<int>{kFill, 297, 32, 440, 52})
        return r.rgb == 0xB0B0B0 ? "tooltip cleared" : "?";
    if (r.primitive == "OUTGTEXT") {
        const auto first = r.text.find_first_not_of(' ');
        const auto last = r.text.find_last_not_of(' ');
        return "text " + (first == std::string::npos ? "" : r.text.substr(first, last - first + 1));
    }
    return "";
}

std::vector<std::string> summaries(const std::vector<DrawingRecord>& records) {
    std::vector<std::string> result;
    for (const auto& r : records)
        if (auto s = summary(r); !s.empty()) result.push_back(s);
    return result;
}

class ToolbarMouse : public TessaraProgram {
protected:
    ToolbarMouse() { reset_hover_flags(); reset_scale_box(); }

    // Left press on (x, y) with the release at (rx, ry) arriving while the press waits for it,
    // and a move (if any) before the release.
    void press_and_release(int x, int y, int rx, int ry, std::optional<QPoint> move_between = {}) {
        QTimer::singleShot(0, [&, rx, ry, move_between] {
            if (move_between) driver_.mouse(MOUSE_MOVE, 1, move_between->x(), move_between->y());
            driver_.mouse(MOUSE_LBUTTONUP, 0, rx, ry);
        });
        driver_.mouse(MOUSE_LBUTTONDOWN, 1, x, y);
    }
};

TEST_F(ToolbarMouse, PointerEnteringAndLeavingAButtonHighlightsItOnceAndDrawsItPlainOnce) {
    start_standalone();
    driver_.journal().clear();
    driver_.mouse(MOUSE_MOVE, 0, inside(3), 15);
    const int x = x_of(3);
    auto records = driver_.journal().records();
    EXPECT_EQ(lines_of(records), raised(x));
    EXPECT_EQ(summaries(records), (std::vector<std::string>{"icon Fig3_color.bmp at " +
                                                                std::to_string(x + 2),
                                                            "tooltip box", "text Points"}));
    EXPECT_EQ(hover_flag(3), 1);

    // Moves within the button, even onto its corners, draw nothing.
    driver_.journal().clear();
    for (const auto& [mx, my] : {std::pair{x + 1, 4}, std::pair{x + 25, 26}})
        driver_.mouse(MOUSE_MOVE, 0, mx, my);
    EXPECT_TRUE(driver_.journal().records().empty());

    // Its border is outside: the leave step.
    driver_.mouse(MOUSE_MOVE, 0, x + 26, 15);
    records = driver_.journal().records();
    const auto frames = records_of(records, "RECTANGLE");
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].args, (std::vector<int>{kBorder, x, 3, x + 26, 27}));
    EXPECT_EQ(frames[1].args, (std::vector<int>{kBorder, x + 1, 4, x + 25, 26}));
    EXPECT_EQ(frames[0].rgb, 0xC0C0C0);
    EXPECT_EQ(summaries(records), (std::vector<std::string>{"icon Fig3.bmp at " +
                                                                std::to_string(x + 2),
                                                            "tooltip cleared"}));
    EXPECT_EQ(hover_flag(3), 0);
}

TEST_F(ToolbarMouse, JumpsBetweenNeighboursLeaveAndEnterInButtonOrder) {
    start_standalone();
    struct Case {
        int from, to;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Button 2 is left before button 3 is entered: tooltip 3 shows.
        {2, 3, {"icon Fig2.bmp at 296", "tooltip cleared", "icon Fig3_color.bmp at 327",
                "tooltip box", "text Points"}},
        // Button 2 is entered before button 3 is left: the box ends painted over.
        {3, 2, {"icon Fig2_color.bmp at 296", "tooltip box", "text Axes",
                "icon Fig3.bmp at 327", "tooltip cleared"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        driver_.mouse(MOUSE_MOVE, 0, inside(c.from), 15);
        driver_.journal().clear();
        driver_.mouse(MOUSE_MOVE, 0, inside(c.to), 15);
        EXPECT_EQ(summaries(driver_.journal().records()), c.expected);
        EXPECT_EQ(hover_flag(c.to), 1);
        EXPECT_EQ(hover_flag(c.from), 0);
        driver_.mouse(MOUSE_MOVE, 0, 500, 500);
    }
}

TEST_F(ToolbarMouse, HighlightsFollowEveryKeyStateButOnlyTheLeftButtonAlonePresses) {
    start_standalone();
    for (int keystate : {2, 5, 9, 3}) {
        SCOPED_TRACE(keystate);
        driver_.journal().clear();
        const int event = keystate == 2 ? MOUSE_RBUTTONDOWN : MOUSE_LBUTTONDOWN;
        driver_.mouse(event, keystate, inside(4), 15);  // a press would wait here for a release
        const auto records = driver_.journal().records();
        EXPECT_EQ(lines_of(records), raised(x_of(4)));
        EXPECT_EQ(hover_flag(4), 1);
        EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, kIdle);
        driver_.mouse(MOUSE_MOVE, 0, 500, 500);
    }
}

TEST_F(ToolbarMouse, AnyEventWhileBusyDrawsNothingAndKeepsTheHighlights) {
    start_standalone();
    driver_.mouse(MOUSE_MOVE, 0, inside(2), 15);
    ASSERT_EQ(hover_flag(2), 1);
    DIGITIZING_STATE.BITMAP_LOADED = 1;
    DIGITIZING_STATE.MARK_COUNT = 4;
    for (int busy : {kCommandRunning, kButtonHeld}) {
        SCOPED_TRACE(busy);
        DIGITIZING_STATE.BUSY_FLAG = busy;
        driver_.journal().clear();
        driver_.mouse(MOUSE_MOVE, 0, inside(5), 15);       // would leave 2 and enter 5
        driver_.mouse(MOUSE_LBUTTONDOWN, 1, inside(6), 15);  // would press 6
        driver_.mouse(MOUSE_MOVE, 0, 500, 500);            // would draw the scale box
        EXPECT_TRUE(driver_.journal().records().empty());
        EXPECT_EQ(hover_flag(2), 1);
        EXPECT_EQ(hover_flag(5), 0);
        EXPECT_EQ(hover_flag(6), 0);
        EXPECT_FALSE(scale_box_shown());
        EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, busy);
    }
}

TEST_F(ToolbarMouse, ReleaseRunsTheCommandOfTheButtonUnderIt) {
    start_standalone();
    // With no picture, Clear and Adjustment only name Step 1: the box shows which command ran.
    struct Case {
        int pressed, released;
        const char* message;
    };
    const Case cases[] = {{2, 6, "Go to the \"Step 1: Bitmap\"!"},
                          {2, 7, "Go to the \"Step 1: Bitmap\"!"},
                          {7, 7, "Go to the \"Step 1: Bitmap\"!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pressed) + " -> " + std::to_string(c.released));
        if (c.message != nullptr) driver_.answers().message_box(c.message);
        driver_.journal().clear();
        press_and_release(inside(c.pressed), 15, inside(c.released), 15);
        const auto shown = summaries(driver_.journal().records());
        const auto count = [&](const std::string& what) {
            return std::count(shown.begin(), shown.end(), what);
        };
        const auto highlighted = [](int k) {
            return "icon Fig" + std::to_string(k) + "_color.bmp at " + std::to_string(x_of(k) + 2);
        };
        // The press's enter step, then the dispatcher's feedback for the released button only.
        if (c.pressed == c.released) {
            EXPECT_EQ(count(highlighted(c.released)), 2);
        } else {
            EXPECT_EQ(count(highlighted(c.pressed)), 1);
            EXPECT_EQ(count(highlighted(c.released)), 1);
        }
        // Every button ends plain with its normal icon, the released one by the dispatcher.
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ(count("icon Fig" + std::to_string(k) + ".bmp at " + std::to_string(x_of(k) + 2)),
                      1)
                << k;
        EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, kIdle);
        EXPECT_EQ(DIGITIZING_STATE.COMMAND_NUMBER, 0);
        EXPECT_TRUE(menu_enabled(1) && menu_enabled(2));
        if (c.pressed == c.released) {
            // Still marked as hovered: the plain button stays plain under the pointer.
            EXPECT_EQ(hover_flag(c.released), 1);
            driver_.journal().clear();
            driver_.mouse(MOUSE_MOVE, 0, inside(c.released) + 1, 16);
            EXPECT_TRUE(driver_.journal().records().empty());
        }
        driver_.mouse(MOUSE_MOVE, 0, 500, 500);
    }
}

TEST_F(ToolbarMouse, ReleaseOffTheButtonsRunsNothingDrawsAllPlainAndGivesTheHandlerBack) {
    start_standalone();
    const std::pair<int, int> releases[] = {
        {x_of(2) + 28, 15},  // the gap between buttons 2 and 3
        {x_of(2), 15},       // button 2's own border
        {inside(2), 27},     // its bottom border
        {inside(2), 40},     // the band below the toolbar
        {500, 500},          // the work area
    };
    for (const auto& [rx, ry] : releases) {
        SCOPED_TRACE(std::to_string(rx) + "," + std::to_string(ry));
        driver_.journal().clear();
        // A move onto button 5 while the button is held changes nothing.
        press_and_release(inside(2), 15, rx, ry, QPoint(inside(5), 15));
        const auto records = driver_.journal().records();
        std::vector<std::string> expected{"icon Fig2_color.bmp at 296"};  // the press's enter
        for (int k = 1; k <= 7; ++k) {
            expected.push_back("icon Fig" + std::to_string(k) + ".bmp at " +
                               std::to_string(x_of(k) + 2));
            expected.push_back("tooltip cleared");
        }
        // The enter step also showed tooltip 2 before the press.
        expected.insert(expected.begin() + 1, {"tooltip box", "text Axes"});
        EXPECT_EQ(summaries(records), expected);
        EXPECT_EQ(hover_flag(5), 0);
        EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, kIdle);
        // The handler serves the next event: the pointer back over button 5 highlights it.
        driver_.journal().clear();
        driver_.mouse(MOUSE_MOVE, 0, inside(5), 15);
        EXPECT_EQ(lines_of(driver_.journal().records()), raised(x_of(5)));
        driver_.mouse(MOUSE_MOVE, 0, 500, 500);
    }
}

// Through the window system, as a real pointer: the button pressed on the canvas keeps the
// mouse, so the release beyond the window's edge still reaches the wait.
TEST_F(ToolbarMouse, LeftReleaseOutsideTheWindowEndsThePress) {
    start_standalone();
    QWidget* canvas = platform::test_hooks::canvas_widget();
    ASSERT_NE(canvas, nullptr);
    QWidget* top = canvas->window();
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint press = canvas->mapTo(top, QPoint(inside(3), 15));
    const QPoint outside(top->width() + 40, -30);
    driver_.journal().clear();
    // The release comes once the press waits for it, however the press is delivered.
    QTimer release_timer;
    QObject::connect(&release_timer, &QTimer::timeout, [&] {
        if (DIGITIZING_STATE.BUSY_FLAG != kButtonHeld) return;
        release_timer.stop();
        QTest::mouseRelease(window, Qt::LeftButton, {}, outside);
    });
    release_timer.start(5);
    // Should the outside release not end the wait, one on the button ends it and the test fails.
    // Late enough that no busy machine reaches it while the release is on its way.
    bool rescued = false;
    QTimer::singleShot(30000, [&] {
        if (DIGITIZING_STATE.BUSY_FLAG != kButtonHeld) return;
        rescued = true;
        driver_.mouse(MOUSE_LBUTTONUP, 0, 200, 200);
    });
    QTest::mousePress(window, Qt::LeftButton, {}, press);
    EXPECT_FALSE(rescued);
    ASSERT_TRUE(driver_.run_until([&] { return !release_timer.isActive(); },
                                  "the release outside the window"));
    driver_.pump(20);
    const auto shown = summaries(driver_.journal().records());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "icon Fig3_color.bmp at 327");  // pressed
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const std::string& s) { return s.ends_with("_color.bmp at 327"); }),
              1);  // no command ran
    EXPECT_EQ(shown.back(), "tooltip cleared");
    EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, kIdle);
}

TEST_F(ToolbarMouse, BelowTheToolbarOnlyAPictureAndYFrom55OnReachTheScaleBoxStep) {
    start_standalone();
    DIGITIZING_STATE.MARK_COUNT = 4;
    struct Case {
        int loaded, keystate, y;
        bool scale_box;
    };
    const Case cases[] = {
        {1, 0, 300, true},   // a plain move over the work area
        {1, 5, 300, true},   // Shift-click: neither popup nor click path
        {1, 9, 300, true},   // Ctrl-click
        {1, 0, 55, true},
        {1, 0, 54, false},   // the band under the toolbar
        {0, 0, 300, false},  // no picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loaded) + "/" + std::to_string(c.keystate) + "/" +
                     std::to_string(c.y));
        reset_scale_box();
        DIGITIZING_STATE.BITMAP_LOADED = c.loaded;
        driver_.journal().clear();
        const int event = c.keystate & 1 ? MOUSE_LBUTTONDOWN : MOUSE_MOVE;
        driver_.mouse(event, c.keystate, 500, c.y);
        EXPECT_EQ(scale_box_shown(), c.scale_box);
        const auto texts = driver_.journal().texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "X: Lin        Y: Lin"),
                  c.scale_box ? 1 : 0);
    }
}

}  // namespace
}  // namespace tessara::testing

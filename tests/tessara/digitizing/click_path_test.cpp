// The click path with a clock the test sets: the work area's bounds, the quarter second
// between accepted clicks, the 1500-point table, the question about two marks too close
// together, and the data points with their values, refused where those cannot be computed.
#include <array>
#include <cmath>

#include "tessara/digitizing/axis_value_dialogs.h"
#include "tessara/digitizing/pixel_to_value.h"
#include "work_area_fixture.h"

namespace tessara::testing {
namespace {

using platform::testing::DialogDriver;

constexpr const char* kOutOfArea = "Out of the work area!";

class ClickPath : public WorkAreaClicks {};

TEST_F(ClickPath, WorkAreaEndsAtX1179AndRunsFromY67ToY889) {
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{1179, 500, true}, {1180, 500, false}, {600, 66, false},
                          {600, 67, true},   {600, 889, true},   {600, 890, false},
                          {0, 500, true},    {600, 60, false}};
    calibrate();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        DIGITIZING_STATE.MARK_COUNT = 4;
        if (!c.inside) expect_message(kOutOfArea);
        click(c.x, c.y);
        // Taken or not, the click restarts the quarter second.
        EXPECT_EQ(DIGITIZING_STATE.LAST_CLICK_TIME, static_cast<float>(now_));
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, c.inside ? 5 : 4);
        if (c.inside) {
            EXPECT_EQ(DIGITIZING_STATE.MARK_X(5), c.x);
            EXPECT_EQ(DIGITIZING_STATE.MARK_Y(5), c.y);
        }
    }
}

TEST_F(ClickPath, WithMarksAClickWithinAQuarterSecondIsDroppedSilently) {
    calibrate();
    DIGITIZING_STATE.LAST_CLICK_TIME = 20.0f;
    driver_.journal().clear();
    click_at(20.24, 600, 500);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 4);
    EXPECT_EQ(DIGITIZING_STATE.LAST_CLICK_TIME, 20.0f);
    EXPECT_TRUE(driver_.journal().records().empty());  // not even the scale box step

    click_at(20.25, 600, 500);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 5);
    EXPECT_EQ(DIGITIZING_STATE.LAST_CLICK_TIME, 20.25f);

    // A refused click renews the quarter second too.
    expect_message(kOutOfArea);
    click_at(30.0, 1300, 500);
    click_at(30.1, 700, 500);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 5);
    click_at(30.25, 700, 500);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
}

TEST_F(ClickPath, WithoutMarksEveryClickIsTaken) {
    DIGITIZING_STATE.LAST_CLICK_TIME = 5.0f;
    driver_.answers().dialog(IDD_XMIN, [](DialogDriver& d) { d.press(platform::IDCANCEL); });
    click_at(5.01, 300, 300);
    EXPECT_EQ(DIGITIZING_STATE.LAST_CLICK_TIME, 5.01f);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);  // cancelled
    driver_.answers().dialog(IDD_XMIN, [](DialogDriver& d) { d.press(platform::IDCANCEL); });
    click_at(5.02, 300, 300);
    EXPECT_EQ(driver_.answers().pending(), 0);
}

TEST_F(ClickPath, DataPointIsConvertedAtOnceAndShownInThePixelAndValueBoxes) {
    calibrate();
    click(300, 600);  // half way along both axes
    const DigitizingState& s = DIGITIZING_STATE;
    ASSERT_EQ(s.MARK_COUNT, 5);
    EXPECT_FLOAT_EQ(s.VALUE_X(5), 5.0f);
    EXPECT_FLOAT_EQ(s.VALUE_Y(5), 50.0f);
    EXPECT_EQ(driver_.journal().texts(),
              (std::vector<std::string>{"P   1 (pix):   300   600", "(0.500E+01 ; 0.500E+02)"}));
    EXPECT_TRUE(drew("ELLIPSE", {kFilled, 299, 599, 301, 601}));
    EXPECT_EQ(driver_.pixel(300, 600), 0x0000FF);

    driver_.journal().clear();
    click(140, 780);  // 40 pixels right of and 20 above the origin
    EXPECT_FLOAT_EQ(s.VALUE_X(6), 1.0f);
    EXPECT_FLOAT_EQ(s.VALUE_Y(6), 5.0f);
    EXPECT_EQ(driver_.journal().texts(),
              (std::vector<std::string>{"P   2 (pix):   140   780", "(0.100E+01 ; 0.500E+01)"}));
}

// Sound axes send a pixel far enough from their marks past the largest float, or on a log axis
// below the smallest one, to 0: a click there is refused with the reason, in the user's
// language, and nothing of it is recorded. A click nearer the marks is taken as before.
TEST_F(ClickPath, AClickWhoseValuesCannotBeComputedIsRefusedAndNothingRecorded) {
    constexpr const char* kEnglishRefusal =
        "A point at this place has values that cannot be computed (infinity, or 0 on a "
        "logarithmic scale): nothing was recorded.";
    constexpr const char* kPortugueseRefusal =
        "Um ponto neste local tem valores que não podem ser calculados (infinito, ou 0 numa "
        "escala logarítmica): nada foi registrado.";
    struct Case {
        const char* what;
        int language;
        AxisCalibration calibration;
        PixelMark refused, taken;
        const char* refusal;
    };
    const Case cases[] = {
        // Six decades over 125 pixels: the right edge lies 54 decades up.
        {"log x past the largest float", kEnglish,
         {{{{62, 397}, {187, 397}, {62, 397}, {62, 297}}}, 0.001f, 1000, 0, 100, true, false},
         {1179, 397}, {600, 300}, kEnglishRefusal},
        // 1 to 1000 over 20 pixels near the right edge: 150 decades down at x = 100.
        {"log x below the smallest float", kPortuguese,
         {{{{1100, 800}, {1120, 800}, {1100, 800}, {1100, 400}}}, 1, 1000, 0, 100, true, false},
         {100, 500}, {1000, 500}, kPortugueseRefusal},
        {"log y past the largest float", kEnglish,
         {{{{100, 800}, {500, 800}, {100, 800}, {100, 790}}}, 0, 10, 1, 1e10f, false, true},
         {300, 700}, {300, 770}, kEnglishRefusal},
        {"linear x past the largest float", kEnglish,
         {{{{100, 800}, {110, 800}, {100, 800}, {100, 400}}}, -1e37f, 1e37f, 0, 100, false, false},
         {400, 600}, {200, 600}, kEnglishRefusal},
    };
    DigitizingState& s = DIGITIZING_STATE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calibrate();
        for (int k = 1; k <= 4; ++k) {
            s.MARK_X(k) = c.calibration.axis_marks[k - 1].x;
            s.MARK_Y(k) = c.calibration.axis_marks[k - 1].y;
        }
        set_axis_values(c.calibration, s);
        s.LANGUAGE_CODE = c.language;
        s.MARK_X(5) = s.MARK_Y(5) = -1;  // as no mark leaves them
        s.VALUE_X(5) = s.VALUE_Y(5) = -7.0f;
        driver_.journal().clear();
        expect_message(c.refusal);
        click(c.refused.x, c.refused.y);
        EXPECT_EQ(driver_.answers().pending(), 0);
        EXPECT_EQ(s.MARK_COUNT, 4);
        EXPECT_EQ(s.MARK_X(5), -1);
        EXPECT_EQ(s.MARK_Y(5), -1);
        EXPECT_EQ(s.VALUE_X(5), -7.0f);
        EXPECT_TRUE(driver_.journal().of("ELLIPSE").empty()) << "no dot drawn";
        EXPECT_TRUE(driver_.journal().texts().empty()) << "no box written";

        click(c.taken.x, c.taken.y);
        EXPECT_EQ(s.MARK_COUNT, 5);
        EXPECT_EQ(s.MARK_X(5), c.taken.x);
        EXPECT_TRUE(std::isfinite(s.VALUE_X(5)) && std::isfinite(s.VALUE_Y(5)));
    }
}

TEST_F(ClickPath, TheTableHoldsFifteenHundredPointsAndRefusesMore) {
    calibrate();
    DigitizingState& s = DIGITIZING_STATE;
    for (int k = 5; k <= 1503; ++k) {
        s.MARK_X(k) = 200;
        s.MARK_Y(k) = 200;
    }
    s.MARK_COUNT = 1503;
    click(1179, 889);
    ASSERT_EQ(s.MARK_COUNT, 1504);
    EXPECT_EQ(driver_.journal().texts().front(), "P1500 (pix):  1179   889");

    driver_.journal().clear();
    expect_message("Maximum: 1500 points");
    click(700, 300);
    EXPECT_EQ(s.MARK_COUNT, 1504);
    EXPECT_EQ(s.MARK_X(1504), 1179);
    EXPECT_TRUE(driver_.journal().records().empty());
}

TEST_F(ClickPath, MarksWithinThreePixelsEachWayRaiseTheQuestion) {
    struct Case {
        int dx, dy;
        bool asked;
    };
    const Case cases[] = {{3, 3, true},   {-3, -3, true}, {3, -3, true}, {0, 0, true},
                          {4, 0, false},  {0, 4, false},  {-4, 3, false}, {3, -4, false}};
    calibrate();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        DIGITIZING_STATE.MARK_COUNT = 5;
        DIGITIZING_STATE.MARK_X(5) = 600;
        DIGITIZING_STATE.MARK_Y(5) = 500;
        driver_.journal().clear();
        if (c.asked) expect_message("Very close two points were detected", platform::MB_RESULT_NO);
        click(600 + c.dx, 500 + c.dy);
        EXPECT_EQ(driver_.answers().pending(), 0);
        // No keeps both marks, and the new one is converted.
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
        EXPECT_FLOAT_EQ(DIGITIZING_STATE.VALUE_X(6), 0.025f * static_cast<float>(500 + c.dx));
        const bool circled = drew("ELLIPSE", {kBorder, 600 + c.dx - 10, 500 + c.dy - 10,
                                              600 + c.dx + 10, 500 + c.dy + 10});
        EXPECT_EQ(circled, c.asked);
    }
}

TEST_F(ClickPath, NoKeepsBothMarksAndRepaintsThePictureUnderTheCircle) {
    calibrate();
    DigitizingState& s = DIGITIZING_STATE;
    s.MARK_COUNT = 5;
    s.MARK_X(5) = 600;
    s.MARK_Y(5) = 500;
    expect_message("Very close two points were detected", platform::MB_RESULT_NO);
    click(602, 498);
    const auto records = driver_.journal().records();
    std::vector<std::string> steps;
    for (const auto& r : records) {
        if (r.primitive == "LINETO")
            steps.push_back("line " + std::to_string(r.args[0]) + "," + std::to_string(r.args[1]) +
                            "-" + std::to_string(r.args[2]) + "," + std::to_string(r.args[3]));
        else if (r.primitive == "LOADIMAGE")
            steps.push_back("picture");
        else if (r.primitive == "ELLIPSE" && r.args[0] == kBorder)
            steps.push_back(r.rgb == 0xFF00FF ? "circle" : "circle erased");
    }
    // The frame touched up right, bottom, top after the circle; bottom, right, top after the
    // picture; then the six dots and the value box.
    const std::vector<std::string> expected{
        "circle",           "circle erased",    "line 1180,65-1180,890", "line 0,890-1180,890",
        "line 0,65-1180,65", "picture",          "line 0,890-1180,890",   "line 1180,65-1180,890",
        "line 0,65-1180,65"};
    EXPECT_EQ(steps, expected);
    const auto dots = driver_.journal().of("ELLIPSE");
    ASSERT_EQ(dots.size(), 9u);  // the new dot, the circle twice, marks 1 to 6
    EXPECT_EQ(dots.back().args, (std::vector<int>{kFilled, 601, 497, 603, 499}));
    EXPECT_EQ(driver_.journal().texts().back(), "(0.126E+02 ; 0.755E+02)");
}

TEST_F(ClickPath, YesAfterTheFirstPointRemovesItWithTheYmaxMark) {
    calibrate();
    expect_message("Very close two points were detected", platform::MB_RESULT_YES);
    click(103, 403);  // next to the Ymax mark (100, 400)
    const DigitizingState& s = DIGITIZING_STATE;
    EXPECT_EQ(s.MARK_COUNT, 3);
    // The circle in magenta, then in the background; both dots erased; the pixel box for the
    // Ymin mark; the picture drawn again with the three marks left.
    const auto ellipses = driver_.journal().of("ELLIPSE");
    const std::vector<int> circle{kBorder, 93, 393, 113, 413};
    ASSERT_GE(ellipses.size(), 4u);
    EXPECT_EQ(ellipses[1].args, circle);
    EXPECT_EQ(ellipses[1].rgb, 0xFF00FF);
    EXPECT_EQ(ellipses[2].args, circle);
    EXPECT_EQ(ellipses[2].rgb, 0xF5F5F5);
    EXPECT_TRUE(drew("OUTGTEXT", {10, 36}));
    EXPECT_EQ(driver_.journal().texts().back(), "Ymin (pix):   100   800");
    EXPECT_TRUE(drew("LOADIMAGE", {2, 67, 0}));
    EXPECT_EQ(driver_.pixel(103, 403), 0xF5F5F5);
    const auto last_dot = driver_.journal().of("ELLIPSE").back();
    EXPECT_EQ(last_dot.args, (std::vector<int>{kFilled, 99, 799, 101, 801}));  // mark 3
    EXPECT_EQ(last_dot.rgb, 0x0000FF);
    // The event ended there: the scale box step did not erase the box.
    EXPECT_FALSE(drew("RECTANGLE", {kFilled, 595, 32, 751, 52}));

    // The next click is the Ymax mark again, with its dialog.
    driver_.answers().dialog(IDD_Y_LIMITS, [](DialogDriver& d) {
        EXPECT_EQ(d.text(IDC_LOW_VALUE), "0.000000E+00");
        d.set_text(IDC_HIGH_VALUE, "100");
        d.press(platform::IDOK);
    });
    expect_message("Put the cursor on the center of each point");
    click(100, 400);
    EXPECT_EQ(s.MARK_COUNT, 4);
}

// After Yes the value box shows the last data point that remains; with none left it is cleared
// to the toolbar's grey, as Undo leaves it.
TEST_F(ClickPath, YesShowsTheValuesOfTheLastPointLeftOrClearsTheValueBox) {
    calibrate();
    click(300, 600);  // (5, 50)
    click(140, 780);  // (1, 5)
    expect_message("Very close two points were detected", platform::MB_RESULT_YES);
    driver_.journal().clear();
    click(141, 781);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 5);
    EXPECT_EQ(driver_.journal().texts().back(), "(0.500E+01 ; 0.500E+02)");
    EXPECT_TRUE(drew("OUTGTEXT", {10, 8}));

    expect_message("Very close two points were detected", platform::MB_RESULT_YES);
    driver_.journal().clear();
    click(301, 601);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 4);
    EXPECT_FALSE(drew("OUTGTEXT", {10, 8}));
    const auto fills = driver_.journal().of("RECTANGLE");
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [](const DrawingRecord& r) {
        return r.args == std::vector<int>{kFilled, 2, 5, 155, 25} && r.rgb == 0xC0C0C0;
    }));
    EXPECT_EQ(driver_.pixel(80, 15), 0xC0C0C0);
}

TEST_F(ClickPath, YesAfterTheXmaxMarkRemovesBothXMarks) {
    DigitizingState& s = DIGITIZING_STATE;
    s.MARK_COUNT = 1;
    s.MARK_X(1) = 100;
    s.MARK_Y(1) = 800;
    s.XMIN = 0.0f;
    now_ = 10.0;
    expect_message("Very close two points were detected", platform::MB_RESULT_YES);
    click(102, 801);
    EXPECT_EQ(s.MARK_COUNT, 0);
    const auto erased = driver_.journal().of("RECTANGLE");
    ASSERT_FALSE(erased.empty());
    EXPECT_EQ(erased.back().args, (std::vector<int>{kFilled, 2, 32, 155, 52}));
    EXPECT_EQ(erased.back().rgb, 0xB0B0B0);
}

}  // namespace
}  // namespace tessara::testing

// The four axis marks and their value dialogs: the values typed, the refusals that bring a
// dialog back with what was valid, the marks removed by a wrong order or by Cancel.
#include <cmath>

#include "tessara/digitizing/axis_value_dialogs.h"
#include "tessara/digitizing/axis_value_text.h"
#include "tessara/digitizing/pixel_to_value.h"
#include "tessara/project/project_file.h"
#include "work_area_fixture.h"

namespace tessara::testing {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::testing::DialogDriver;

constexpr const char* kWrong = "There was a wrong information. Please repeat!";
constexpr const char* kNextXmax = "Put the cursor on the mark of Xmax and click the mouse!";
constexpr const char* kNextYmin = "Put the cursor on the mark of Ymin and click the mouse!";
constexpr const char* kNextYmax = "Put the cursor on the mark of Ymax and click the mouse!";
constexpr const char* kNextPoints =
    "Put the cursor on the center of each point and click the mouse!";

class AxisMarks : public WorkAreaClicks {
protected:
    void SetUp() override {
        WorkAreaClicks::SetUp();
        now_ = 10.0;
    }

    // Dialog 109 or 110 answered with a text and OK.
    void type_low(int dialog, std::string text) {
        driver_.answers().dialog(dialog, [text](DialogDriver& d) {
            EXPECT_EQ(d.text(IDC_LOW_VALUE), "");
            d.set_text(IDC_LOW_VALUE, text);
            d.press(IDOK);
        });
    }

    // Dialog 101 or 102: what it shows first, then what is typed and OK.
    struct LimitsStep {
        std::string shown_low, shown_high;
        bool shown_log;
        std::string low, high;
        bool log;
    };
    void type_limits(int dialog, LimitsStep step) {
        driver_.answers().dialog(dialog, [step](DialogDriver& d) {
            EXPECT_EQ(d.text(IDC_LOW_VALUE), step.shown_low);
            EXPECT_EQ(d.text(IDC_HIGH_VALUE), step.shown_high);
            EXPECT_EQ(d.checked(IDC_LOG_SCALE), step.shown_log);
            d.set_text(IDC_LOW_VALUE, step.low);
            d.set_text(IDC_HIGH_VALUE, step.high);
            d.set_checked(IDC_LOG_SCALE, step.log);
            d.press(IDOK);
        });
    }

    void cancel(int dialog) {
        driver_.answers().dialog(dialog, [](DialogDriver& d) { d.press(IDCANCEL); });
    }

    // Marks 1 (100, 800) and 2 (500, 800) with Xmin 0 and Xmax 10, linear.
    void place_x_marks() {
        type_low(IDD_XMIN, "0");
        expect_message(kNextXmax);
        click(100, 800);
        type_limits(IDD_X_LIMITS, {"0.000000E+00", "", false, "0", "10", false});
        expect_message(kNextYmin);
        click(500, 800);
        ASSERT_EQ(DIGITIZING_STATE.MARK_COUNT, 2);
        ASSERT_EQ(driver_.answers().pending(), 0);
    }

    // The four marks of a graph drawn on its side, all on the line x + y = 1000: Xmin 10 at
    // (300, 700), Xmax 50 at (500, 500), Ymin 50 at (350, 650), Ymax 250 at (450, 550). Each
    // prompt is told by the mark it names, in either language.
    void place_marks_on_one_line(const std::string& refusal) {
        type_low(IDD_XMIN, "10");
        expect_message("Xmax");
        click(300, 700);
        type_limits(IDD_X_LIMITS, {"0.100000E+02", "", false, "10", "50", false});
        expect_message("Ymin");
        click(500, 500);
        type_low(IDD_YMIN, "50");
        expect_message("Ymax");
        click(350, 650);
        type_limits(IDD_Y_LIMITS, {"0.500000E+02", "", false, "50", "250", false});
        expect_message(refusal);
        click(450, 550);
    }

    // One axis as the user calibrates it: the two ticks clicked and the values typed.
    struct Axis {
        PixelMark low_mark, high_mark;
        const char* low;
        const char* high;
        bool log;
    };
    // One axis's two marks clicked with their values: the minimum's dialog, its prompt for the
    // maximum's mark, the limits dialog and the box that follows it.
    void place_axis(int low_dialog, int limits_dialog, const Axis& axis, const std::string& next_mark,
                    const std::string& after_high) {
        type_low(low_dialog, axis.low);
        expect_message(next_mark);
        click(axis.low_mark.x, axis.low_mark.y);
        type_limits(limits_dialog, {prefilled_value_text(std::stof(axis.low)), "", false, axis.low, axis.high, axis.log});
        expect_message(after_high);
        click(axis.high_mark.x, axis.high_mark.y);
    }
    // The four marks clicked with their values from no mark on; after_ymax is part of the box
    // the Ymax mark brings.
    void place_axes(const Axis& x, const Axis& y, const std::string& after_ymax) {
        DIGITIZING_STATE.MARK_COUNT = 0;
        place_axis(IDD_XMIN, IDD_X_LIMITS, x, kNextXmax, kNextYmin);
        place_axis(IDD_YMIN, IDD_Y_LIMITS, y, kNextYmax, after_ymax);
        ASSERT_EQ(driver_.answers().pending(), 0);
        EXPECT_NE(driver_.answers().message_boxes().back().text.find(after_ymax), std::string::npos);
    }

    // The pixel box's last text.
    std::string pixel_box() {
        std::string text;
        for (const auto& r : driver_.journal().of("OUTGTEXT"))
            if (r.args == std::vector<int>{10, 36}) text = r.text;
        return text;
    }
};

TEST_F(AxisMarks, FourMarksAndTheirValuesCalibrateTheAxes) {
    driver_.answers().dialog(IDD_XMIN, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), "X Axis");
        EXPECT_EQ(d.text(IDC_SCALE_GROUP), "Scale: Xmin value");
        EXPECT_EQ(d.text(IDCANCEL), "&Cancel");
        EXPECT_EQ(d.text(IDC_LOW_VALUE), "");
        d.set_text(IDC_LOW_VALUE, "1,5");
        d.press(IDOK);
    });
    expect_message("Click on OK. If necessary make the \"Adjustment\" of the marked point. "
                   "After...\n\nPut the cursor on the mark of Xmax and click the mouse!");
    click(100, 800);
    EXPECT_EQ(DIGITIZING_STATE.XMIN, 1.5f);
    EXPECT_EQ(pixel_box(), "Xmin (pix):   100   800");

    driver_.answers().dialog(IDD_X_LIMITS, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), "X Axis");
        EXPECT_EQ(d.text(IDC_SCALE_GROUP), "Scale: limit values");
        EXPECT_EQ(d.text(IDC_LOW_VALUE), "0.150000E+01");
        EXPECT_EQ(d.text(IDC_HIGH_VALUE), "");
        EXPECT_FALSE(d.checked(IDC_LOG_SCALE));
        d.set_text(IDC_HIGH_VALUE, "11,5");
        d.press(IDOK);
    });
    expect_message(kNextYmin);
    click(500, 800);
    EXPECT_EQ(DIGITIZING_STATE.XMAX, 11.5f);

    driver_.answers().dialog(IDD_YMIN, [](DialogDriver& d) {
        EXPECT_EQ(d.caption(), "Y Axis");
        EXPECT_EQ(d.text(IDC_SCALE_GROUP), "Scale: Ymin value");
        d.set_text(IDC_LOW_VALUE, "10");
        d.press(IDOK);
    });
    expect_message(kNextYmax);
    click(100, 800);

    type_limits(IDD_Y_LIMITS, {"0.100000E+02", "", false, "10", "1000", true});
    expect_message(kNextPoints);
    driver_.journal().clear();
    click(100, 400);
    const DigitizingState& s = DIGITIZING_STATE;
    EXPECT_EQ(s.MARK_COUNT, 4);
    EXPECT_EQ(s.YMIN, 10.0f);
    EXPECT_EQ(s.YMAX, 1000.0f);
    EXPECT_TRUE(s.LOG_Y);
    EXPECT_FALSE(s.LOG_X);
    // Pixel box, angle box, then the scale box in the same event.
    EXPECT_EQ(driver_.journal().texts(),
              (std::vector<std::string>{"Ymax (pix):   100   400", "H-X: 0.0 °    X-Y: 90. °",
                                        "X: Lin        Y: Log"}));
    EXPECT_TRUE(scale_box_shown());

    // A data point half way along both axes: x 6.5, y 100 on the log axis from 10 to 1000.
    driver_.journal().clear();
    click(300, 600);
    EXPECT_FLOAT_EQ(s.VALUE_X(5), 6.5f);
    EXPECT_NEAR(s.VALUE_Y(5), 100.0f, 1e-3f);
    EXPECT_EQ(driver_.journal().texts(),
              (std::vector<std::string>{"P   1 (pix):   300   600", "(0.650E+01 ; 0.100E+03)"}));

    // Back to four marks (as Undo leaves them): the box on screen is not drawn again.
    DIGITIZING_STATE.MARK_COUNT = 4;
    driver_.journal().clear();
    scale_box_step();
    EXPECT_TRUE(driver_.journal().records().empty());
}

TEST_F(AxisMarks, XminDialogComesBackEmptyUntilANumberIsTyped) {
    // The last: 1.0e-5 in 43 characters, whose first 40 read as 1.
    for (const char* text : {"", "abc", "/", "NaN", "1e39", "1 2", "1/2",
                             "1.00000000000000000000000000000000000000e-5"}) {
        type_low(IDD_XMIN, text);
        expect_message(kWrong);
    }
    type_low(IDD_XMIN, "-2,5");
    expect_message(kNextXmax);
    click(100, 800);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 1);
    EXPECT_EQ(DIGITIZING_STATE.XMIN, -2.5f);
}

TEST_F(AxisMarks, LimitsDialogKeepsWhatWasValidAndRefusesOrderAndLogScaleFaults) {
    type_low(IDD_XMIN, "5");
    expect_message(kNextXmax);
    click(100, 800);
    const LimitsStep steps[] = {
        // A blank Xmax: Xmin stays prefilled, Xmax empty.
        {"0.500000E+01", "", false, "5", "", false},
        // Letters in Xmin: Xmin comes back empty, the Xmax read is shown.
        {"0.500000E+01", "", false, "abc", "8", false},
        {"", "0.800000E+01", false, "/", "8", false},
        {"", "0.800000E+01", false, "NaN", "1e39", false},
        // Equal values are not in order.
        {"", "", false, "5", "5", false},
        // A log axis through 0: the box stays checked.
        {"0.500000E+01", "0.500000E+01", false, "0", "10", true},
        {"0.000000E+00", "0.100000E+02", true, "-1", "10", true},
        {"-.100000E+01", "0.100000E+02", true, "1", "1000", true},
    };
    const char* messages[] = {kWrong,
                              kWrong,
                              kWrong,
                              kWrong,
                              "Xmax must be GREATER than Xmin. Please repeat!",
                              "It exists incompatible values with the logarithmic scale. "
                              "Please repeat!",
                              "It exists incompatible values with the logarithmic scale. "
                              "Please repeat!",
                              kNextYmin};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        type_limits(IDD_X_LIMITS, steps[i]);
        expect_message(messages[i]);
    }
    click(500, 800);
    EXPECT_EQ(driver_.answers().pending(), 0);
    const DigitizingState& s = DIGITIZING_STATE;
    EXPECT_EQ(s.MARK_COUNT, 2);
    EXPECT_EQ(s.XMIN, 1.0f);
    EXPECT_EQ(s.XMAX, 1000.0f);
    EXPECT_TRUE(s.LOG_X);
}

// Each value dialog opens with the focus in the field its mark asks for, and after a refusal in
// the field refused, its text selected: what is typed at once replaces it, and Enter accepts.
TEST_F(AxisMarks, TypingAtOnceGoesIntoTheFieldTheMarkOrTheRefusalAsksFor) {
    constexpr const char* kXNotGreater = "Xmax must be GREATER than Xmin. Please repeat!";
    constexpr const char* kLog =
        "It exists incompatible values with the logarithmic scale. Please repeat!";
    // One showing of the limits dialog: what it shows, what the user changes by hand (a minimum
    // retyped, the Log box), the keys typed at once with the field they must go to, the answer.
    struct Showing {
        std::string shown_low, shown_high;
        std::string low_by_hand;
        bool log;
        std::string keys;
        int focus;
        const char* message;
    };
    struct Case {
        const char* what;
        bool y;                  // the y axis, after the x calibration
        std::string min_keys;    // typed at once into the minimum's own dialog
        std::vector<Showing> showings;
        float low, high;
        bool log;
    };
    constexpr int kLow = IDC_LOW_VALUE, kHigh = IDC_HIGH_VALUE;
    const std::string kMin = "0.100000E+03";
    const Case cases[] = {
        {"Xmax at once", false, "100", {{kMin, "", "", false, "700", kHigh, kNextYmin}},
         100, 700, false},
        {"a blank Xmax", false, "100",
         {{kMin, "", "", false, "", kHigh, kWrong}, {kMin, "", "", false, "700", kHigh, kNextYmin}},
         100, 700, false},
        {"Xmax not greater", false, "100",
         {{kMin, "", "", false, "50", kHigh, kXNotGreater},
          {kMin, "0.500000E+02", "", false, "700", kHigh, kNextYmin}},
         100, 700, false},
        {"letters in Xmin", false, "100",
         {{kMin, "", "abc", false, "700", kHigh, kWrong},
          {"", "0.700000E+03", "", false, "200", kLow, kNextYmin}},
         200, 700, false},
        {"a log axis through 0", false, "100",
         {{kMin, "", "0", true, "10", kHigh, kLog},
          {"0.000000E+00", "0.100000E+02", "", true, "1", kLow, kNextYmin}},
         1, 10, true},
        {"Ymax at once", true, "5",
         {{"0.500000E+01", "", "", false, "2", kHigh,
           "Ymax must be GREATER than Ymin. Please repeat!"},
          {"0.500000E+01", "0.200000E+01", "", false, "50", kHigh, kNextPoints}},
         5, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int min_dialog = c.y ? IDD_YMIN : IDD_XMIN;
        const int limits_dialog = c.y ? IDD_Y_LIMITS : IDD_X_LIMITS;
        DIGITIZING_STATE.MARK_COUNT = c.y ? 2 : 0;  // the x cases end calibrated in x
        driver_.answers().dialog(min_dialog, [&](DialogDriver& d) {
            EXPECT_EQ(d.type_at_once(c.min_keys), kLow) << d.describe();
        });
        expect_message(c.y ? kNextYmax : kNextXmax);
        click(100, 800);
        for (const Showing& s : c.showings) {
            driver_.answers().dialog(limits_dialog, [=](DialogDriver& d) {
                EXPECT_EQ(d.text(kLow), s.shown_low);
                EXPECT_EQ(d.text(kHigh), s.shown_high);
                if (!s.low_by_hand.empty()) d.set_text(kLow, s.low_by_hand);
                d.set_checked(IDC_LOG_SCALE, s.log);
                EXPECT_EQ(d.type_at_once(s.keys), s.focus) << d.describe();
            });
            expect_message(s.message);
        }
        if (c.y)
            click(100, 400);
        else
            click(500, 800);
        EXPECT_EQ(driver_.answers().pending(), 0);
        const DigitizingState& state = DIGITIZING_STATE;
        EXPECT_EQ(state.MARK_COUNT, c.y ? 4 : 2);
        EXPECT_EQ(c.y ? state.YMIN : state.XMIN, c.low);
        EXPECT_EQ(c.y ? state.YMAX : state.XMAX, c.high);
        EXPECT_EQ(c.y ? state.LOG_Y : state.LOG_X, c.log);
    }
}

TEST_F(AxisMarks, YmaxMustBeGreaterThanYmin) {
    place_x_marks();
    type_low(IDD_YMIN, "50");
    expect_message(kNextYmax);
    click(100, 800);
    type_limits(IDD_Y_LIMITS, {"0.500000E+02", "", false, "50", "20", false});
    expect_message("Ymax must be GREATER than Ymin. Please repeat!");
    type_limits(IDD_Y_LIMITS, {"0.500000E+02", "0.200000E+02", false, "20", "50", false});
    expect_message(kNextPoints);
    click(100, 400);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 4);
    EXPECT_EQ(DIGITIZING_STATE.YMIN, 20.0f);
    EXPECT_EQ(DIGITIZING_STATE.YMAX, 50.0f);
}

// Axes along one line cannot convert a mark (every point came out near 1e10 on axes of 10 to 50)
// and a project file holding them does not open: the calibration is refused once it is whole,
// with the cause Step 1 names, and the y marks are placed again, the x calibration kept.
TEST_F(AxisMarks, AxesAlongOneLineAreRefusedAndTheYMarksPlacedAgain) {
    struct Case {
        int language;
        const char* refusal;
    };
    const Case cases[] = {
        {kEnglish, "The X and Y axes lie along one line. Please repeat!"},
        {kPortuguese, "Os eixos X e Y estão sobre uma mesma linha. Repita por favor!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        DIGITIZING_STATE.MARK_COUNT = 0;
        place_marks_on_one_line(c.refusal);
        ASSERT_EQ(driver_.answers().pending(), 0);
        EXPECT_EQ(driver_.answers().message_boxes().back().text, c.refusal);
        const DigitizingState& s = DIGITIZING_STATE;
        EXPECT_EQ(s.MARK_COUNT, 2);
        EXPECT_EQ(pixel_box(), "Xmax (pix):   500   500");
        EXPECT_EQ(s.XMIN, 10.0f);
        EXPECT_EQ(s.XMAX, 50.0f);
        // The next click is the Ymin mark again, its dialog empty.
        type_low(IDD_YMIN, "50");
        expect_message("Ymax");
        click(300, 700);
        EXPECT_EQ(s.MARK_COUNT, 3);
    }
}

// Axes that one pixel cannot tell from one line sent points off them to Infinity or far off the
// axes: the calibration is refused once it is whole, as for axes exactly along one line.
TEST_F(AxisMarks, AxesOnePixelCannotTellFromOneLineAreRefused) {
    struct Case {
        const char* what;
        Axis x, y;
    };
    const Case cases[] = {
        {"log axes, Ymax a pixel off the x line",
         {{194, 743}, {929, 698}, "1", "1000", true},
         {{439, 728}, {684, 712}, "0.01", "100", true}},
        {"linear axes, Ymax a pixel above Ymin's row",
         {{322, 757}, {882, 757}, "10", "50", false},
         {{212, 645}, {800, 644}, "50", "250", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place_axes(c.x, c.y, "The X and Y axes lie along one line. Please repeat!");
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 2);
    }
}

// Axes whose marks and values are sound are taken, however far their decades would carry a
// pixel far from the marks: a point is judged where it is placed, not the calibration.
TEST_F(AxisMarks, SoundAxesAreTakenWhateverTheirFarPixelsWouldGive) {
    struct Case {
        const char* what;
        Axis x, y;
        float xmin, xmax;
    };
    const Case cases[] = {
        // A 500 x 400 figure cut from a paper, its plot 125 pixels wide.
        {"six decades over a small figure",
         {{62, 397}, {187, 397}, "0.001", "1000", true},
         {{62, 397}, {62, 297}, "0", "100", false},
         0.001f, 1000.0f},
        // The same figure's plot 400 pixels wide and turned 2 degrees, ticks two decades in.
        {"sixteen decades, turned",
         {{102, 426}, {422, 414}, "1e-8", "1e8", true},
         {{60, 367}, {54, 187}, "20", "80", false},
         1e-8f, 1e8f},
        {"oblique axes",
         {{62, 427}, {462, 427}, "1e8", "1e18", true},
         {{62, 427}, {140, 137}, "0", "100", false},
         1e8f, 1e18f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place_axes(c.x, c.y, kNextPoints);
        const DigitizingState& s = DIGITIZING_STATE;
        EXPECT_EQ(s.MARK_COUNT, 4);
        EXPECT_EQ(s.XMIN, c.xmin);
        EXPECT_EQ(s.XMAX, c.xmax);
        EXPECT_TRUE(s.LOG_X);
    }
}

// Values apart when typed but one value in the project file, which writes seven digits, are
// refused by their dialog as equal values are: the dialog comes again.
TEST_F(AxisMarks, ValuesThatTheProjectFileWritesAsOneAreNotInOrder) {
    struct Case {
        const char* what;
        int language;
        bool y;
        const char* low;
        const char* high;
        const char* refusal;
    };
    const Case cases[] = {
        {"Xmax 1.0000001", kEnglish, false, "1", "1.0000001",
         "Xmax must be GREATER than Xmin. Please repeat!"},
        {"Xmax 1.0000001, Portuguese", kPortuguese, false, "1", "1,0000001",
         "Xmax tem que ser MAIOR que Xmin. Repita por favor!"},
        {"Ymax 100.00001", kEnglish, true, "100", "100.00001",
         "Ymax must be GREATER than Ymin. Please repeat!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        if (c.y) {
            DIGITIZING_STATE.LANGUAGE_CODE = kEnglish;
            DIGITIZING_STATE.MARK_COUNT = 0;
            place_x_marks();
            DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        } else {
            DIGITIZING_STATE.MARK_COUNT = 0;
        }
        const int min_dialog = c.y ? IDD_YMIN : IDD_XMIN;
        const int limits_dialog = c.y ? IDD_Y_LIMITS : IDD_X_LIMITS;
        type_low(min_dialog, c.low);
        expect_message(c.y ? "Ymax" : "Xmax");
        click(100, 800);
        const std::string shown = prefilled_value_text(std::stof(c.low));
        type_limits(limits_dialog, {shown, "", false, c.low, c.high, false});
        expect_message(c.refusal);
        // Shown again with both values, the correction typed at once into the maximum.
        driver_.answers().dialog(limits_dialog, [](DialogDriver& d) {
            EXPECT_EQ(d.type_at_once("1000"), IDC_HIGH_VALUE) << d.describe();
        });
        expect_message(c.y ? kNextPoints : "Ymin");
        if (c.y)
            click(100, 400);
        else
            click(500, 800);
        ASSERT_EQ(driver_.answers().pending(), 0);
        const auto boxes = driver_.answers().message_boxes();
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes[boxes.size() - 2].text, c.refusal);
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, c.y ? 4 : 2);
        EXPECT_EQ(c.y ? DIGITIZING_STATE.YMAX : DIGITIZING_STATE.XMAX, 1000.0f);
    }
}

// What the click path takes, Save Project writes and Step 1 opens again: the user who meets
// both refusals above and corrects them ends with a project file that reads back whole.
TEST_F(AxisMarks, ACalibrationTheClickPathTakesReopensFromItsProjectFile) {
    type_low(IDD_XMIN, "1");
    expect_message(kNextXmax);
    click(300, 700);
    type_limits(IDD_X_LIMITS, {"0.100000E+01", "", false, "1", "1.0000001", false});
    expect_message("Xmax must be GREATER than Xmin. Please repeat!");
    // The closest maximum the file tells apart from 1.
    type_limits(IDD_X_LIMITS, {"0.100000E+01", "0.100000E+01", false, "1", "1.000001", false});
    expect_message(kNextYmin);
    click(500, 500);
    type_low(IDD_YMIN, "50");
    expect_message(kNextYmax);
    click(350, 650);
    type_limits(IDD_Y_LIMITS, {"0.500000E+02", "", false, "50", "250", false});
    expect_message("The X and Y axes lie along one line. Please repeat!");
    click(450, 550);
    // The y axis square to the x axis.
    type_low(IDD_YMIN, "50");
    expect_message(kNextYmax);
    click(300, 700);
    type_limits(IDD_Y_LIMITS, {"0.500000E+02", "", false, "50", "250", false});
    expect_message(kNextPoints);
    click(100, 500);
    click(350, 600);
    ASSERT_EQ(driver_.answers().pending(), 0);
    const DigitizingState& s = DIGITIZING_STATE;
    ASSERT_EQ(s.MARK_COUNT, 5);
    ASSERT_TRUE(std::isfinite(s.VALUE_X(5)) && std::isfinite(s.VALUE_Y(5)));

    folder_.write("figure.dat", project_file_text());
    const ProjectReading reading = read_saved_project(picture_);
    ASSERT_EQ(reading.refusal, nullptr) << reading.refusal->english;
    ASSERT_EQ(reading.project.marks.size(), 5u);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(reading.project.marks[i - 1].x, s.MARK_X(i)) << i;
        EXPECT_EQ(reading.project.marks[i - 1].y, s.MARK_Y(i)) << i;
    }
    EXPECT_EQ(reading.project.calibration.XMIN, 1.0f);
    EXPECT_EQ(reading.project.calibration.XMAX, 1.000001f);
}

TEST_F(AxisMarks, AnXmaxMarkNotRightOfTheXminMarkRemovesBothWithoutADialog) {
    for (int x : {100, 60}) {  // the same column, then left of it
        SCOPED_TRACE(x);
        type_low(IDD_XMIN, "0");
        expect_message(kNextXmax);
        click(100, 800);
        expect_message("FIRST you must click on the mark of Xmin. Please repeat!");
        driver_.journal().clear();
        click(x, 700);
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);
        EXPECT_TRUE(drew("RECTANGLE", {kFilled, 2, 32, 155, 52}));  // pixel box erased
        EXPECT_TRUE(drew("LOADIMAGE", {2, 67, 0}));
    }
}

TEST_F(AxisMarks, AYmaxMarkNotAboveTheYminMarkGoesBackToTheXMarks) {
    place_x_marks();
    type_low(IDD_YMIN, "0");
    expect_message(kNextYmax);
    click(100, 800);
    expect_message("FIRST you must click on the mark of Ymin. Please repeat!");
    driver_.journal().clear();
    click(300, 800);  // the same row
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 2);
    EXPECT_EQ(pixel_box(), "Xmax (pix):   500   800");
}

TEST_F(AxisMarks, CancelInTheXminDialogRemovesTheMarkAndEndsTheEvent) {
    cancel(IDD_XMIN);
    click(100, 800);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);
    const auto rectangles = driver_.journal().of("RECTANGLE");
    // The pixel box drawn, then erased; the scale box step did not run.
    ASSERT_EQ(rectangles.size(), 3u);
    EXPECT_EQ(rectangles[2].args, (std::vector<int>{kFilled, 2, 32, 155, 52}));
    EXPECT_TRUE(drew("ELLIPSE", {kFilled, 99, 799, 101, 801}));
    EXPECT_EQ(driver_.journal().of("ELLIPSE").back().rgb, 0xF5F5F5);
}

TEST_F(AxisMarks, CancelInTheLimitsDialogRemovesBothXMarks) {
    type_low(IDD_XMIN, "3");
    expect_message(kNextXmax);
    click(100, 800);
    cancel(IDD_X_LIMITS);
    expect_message("The marks of Xmin and Xmax were erased. Please, redone!");
    click(500, 800);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);
    EXPECT_EQ(DIGITIZING_STATE.XMIN, 3.0f);  // kept until typed again
    EXPECT_FALSE(DIGITIZING_STATE.LOG_X);
    // The next click is the Xmin mark again, its dialog empty.
    type_low(IDD_XMIN, "4");
    expect_message(kNextXmax);
    click(120, 800);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 1);
    EXPECT_EQ(DIGITIZING_STATE.MARK_X(1), 120);
}

TEST_F(AxisMarks, CancelInAYDialogKeepsTheXCalibration) {
    place_x_marks();
    cancel(IDD_YMIN);
    driver_.journal().clear();
    click(100, 800);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 2);
    EXPECT_EQ(pixel_box(), "Xmax (pix):   500   800");
    EXPECT_FALSE(drew("RECTANGLE", {kFilled, 595, 32, 751, 52}));  // the event ended

    type_low(IDD_YMIN, "0");
    expect_message(kNextYmax);
    click(100, 800);
    cancel(IDD_Y_LIMITS);
    expect_message("The marks of Ymin and Ymax were erased. Please, redone!");
    driver_.journal().clear();
    click(100, 400);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 2);
    EXPECT_EQ(pixel_box(), "Xmax (pix):   500   800");
    EXPECT_EQ(DIGITIZING_STATE.XMAX, 10.0f);
    EXPECT_FALSE(DIGITIZING_STATE.LOG_Y);
    EXPECT_TRUE(drew("RECTANGLE", {kFilled, 595, 32, 751, 52}));  // the scale box step ran
}

TEST_F(AxisMarks, PortugueseTextsInTheDialogsAndMessages) {
    DIGITIZING_STATE.LANGUAGE_CODE = kPortuguese;
    driver_.answers().dialog(IDD_XMIN, [](DialogDriver& d) {
        EXPECT_EQ(d.text(IDC_SCALE_GROUP), "Escala: valor de Xmin");
        EXPECT_EQ(d.text(IDCANCEL), "&Cancelar");
        d.set_text(IDC_LOW_VALUE, "x");
        d.press(IDOK);
    });
    expect_message("Houve uma informação errada. Repita por favor!");
    type_low(IDD_XMIN, "0");
    expect_message("Coloque o cursor sobre a marca de Xmax e clique o mouse!");
    click(100, 800);
    driver_.answers().dialog(IDD_X_LIMITS, [](DialogDriver& d) {
        EXPECT_EQ(d.text(IDC_SCALE_GROUP), "Escala: valores limites");
        d.press(IDCANCEL);
    });
    expect_message("Foram apagadas as marcas de Xmin e Xmax. Por favor refaça!");
    click(500, 800);
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_GE(boxes.size(), 3u);
    for (std::size_t i = boxes.size() - 3; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i].caption, "Atenção") << boxes[i].text;
}

}  // namespace
}  // namespace tessara::testing

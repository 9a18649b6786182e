// The calibration rule on whole calibrations: it judges the axes and their values alone. Axes
// that one pixel cannot tell from one line are refused; sound axes are taken, tilted, oblique or
// short, however many decades their values span and whatever values a far pixel would take.
#include "tessara/export/calibration_checks.h"

#include <gtest/gtest.h>

namespace tessara {
namespace {

using Part = CalibrationFault::Part;

AxisCalibration calibration(std::array<PixelMark, 4> marks, float xmin, float xmax, float ymin,
                            float ymax, bool log_x = false, bool log_y = false) {
    return {marks, xmin, xmax, ymin, ymax, log_x, log_y};
}

TEST(CalibrationRule, RefusesAxesOnePixelCannotTellFromOneLine) {
    struct Refused {
        const char* what;
        AxisCalibration calibration;
    };
    const Refused cases[] = {
        // Ymax one pixel off the x axis's line: (600, 400) read (0 ; Infinity).
        {"log axes, Ymax a pixel off the x line",
         calibration({{{194, 743}, {929, 698}, {439, 728}, {684, 712}}}, 1, 1000, 0.01f, 100,
                     true, true)},
        // (600, 500) read (-10800 ; 29100) on axes of 10 to 50 and 50 to 250.
        {"linear axes, Ymax a pixel above Ymin's row",
         calibration({{{322, 757}, {882, 757}, {212, 645}, {800, 644}}}, 10, 50, 50, 250)},
        // x axis 400 long, y axis (400, 2 up): the angle, about 1/200, is just under what a
        // pixel at a mark of each can turn them, 1/400 + 1/400.005.
        {"at the bound",
         calibration({{{100, 500}, {500, 500}, {100, 500}, {500, 498}}}, 0, 10, 0, 100)},
        {"pointing opposite ways",
         calibration({{{100, 500}, {500, 500}, {500, 499}, {100, 498}}}, 0, 10, 0, 100)},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        const CalibrationFault fault = calibration_fault(c.calibration);
        EXPECT_EQ(fault.part, Part::marks);
        EXPECT_EQ(fault.marks, MarksFault::along_one_line);
    }
}

// The rule must go on taking these: the bound is not stricter than a pixel, and the pixels of
// the work area far from the marks are no part of it (a point there is judged by itself).
TEST(CalibrationRule, TakesSoundAxesWhateverValuesTheirFarPixelsTake) {
    struct Taken {
        const char* what;
        AxisCalibration calibration;
    };
    const Taken cases[] = {
        {"just past the bound",
         calibration({{{100, 500}, {500, 500}, {100, 500}, {499, 498}}}, 0, 10, 0, 100)},
        {"upright, log axes of three decades",
         calibration({{{100, 800}, {500, 800}, {100, 800}, {100, 400}}}, 1, 1000, 1, 1000, true,
                     true)},
        {"tilted picture",
         calibration({{{100, 500}, {494, 431}, {100, 500}, {31, 106}}}, 0, 10, 0, 100)},
        {"tilted and oblique, log axes",
         calibration({{{150, 700}, {950, 600}, {70, 710}, {270, 210}}}, 1, 1000, 0.1f, 10, true,
                     true)},
        {"tilted and oblique, y axis clockwise of the x axis",
         calibration({{{150, 300}, {950, 200}, {70, 310}, {270, 810}}}, 2, 6, -50, 150)},
        {"short axes, three pixels each",
         calibration({{{100, 800}, {103, 800}, {100, 800}, {100, 797}}}, 0, 1, 0, 1)},
        {"log x below the smallest float at the left",
         calibration({{{1100, 800}, {1120, 800}, {1100, 800}, {1100, 400}}}, 1, 10, 0, 100,
                     true)},
        // A figure of 500 x 400 cut from a paper: six decades over its 125-pixel plot.
        {"a small figure's log x axis",
         calibration({{{62, 397}, {187, 397}, {62, 397}, {62, 297}}}, 0.001f, 1000, 0, 100, true)},
        // The same, its plot 400 pixels wide and turned 2 degrees, ticks two decades in.
        {"sixteen decades, turned",
         calibration({{{102, 426}, {422, 414}, {60, 367}, {54, 187}}}, 1e-8f, 1e8f, 20, 80, true)},
        {"oblique axes, ten decades",
         calibration({{{62, 427}, {462, 427}, {62, 427}, {140, 137}}}, 1e8f, 1e18f, 0, 100, true)},
        {"ten decades over ten pixels",
         calibration({{{100, 800}, {110, 800}, {100, 800}, {100, 400}}}, 1, 1e10f, 0, 100, true)},
        {"log y, ten decades over ten pixels",
         calibration({{{100, 800}, {500, 800}, {100, 800}, {100, 790}}}, 0, 10, 1e-5f, 1e5f,
                     false, true)},
        {"linear x near the largest float",
         calibration({{{100, 800}, {110, 800}, {100, 800}, {100, 400}}}, -1e37f, 1e37f, 0, 100)},
    };
    for (const Taken& c : cases) {
        SCOPED_TRACE(c.what);
        const CalibrationFault fault = calibration_fault(c.calibration);
        EXPECT_EQ(fault.part, Part::none);
        EXPECT_EQ(fault.limits, LimitsFault::none);
        EXPECT_EQ(fault.marks, MarksFault::none);
    }
}

}  // namespace
}  // namespace tessara

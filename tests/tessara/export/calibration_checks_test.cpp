// The calibration rule on whole calibrations: axes that one pixel cannot tell from one line, and
// values that grow past the largest float somewhere in the work area, are refused; sound
// calibrations, tilted or with short axes, are taken and convert every corner of the work area.
#include "tessara/export/calibration_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tessara {
namespace {

using Part = CalibrationFault::Part;

AxisCalibration calibration(std::array<PixelMark, 4> marks, float xmin, float xmax, float ymin,
                            float ymax, bool log_x = false, bool log_y = false) {
    return {marks, xmin, xmax, ymin, ymax, log_x, log_y};
}

struct Refused {
    const char* what;
    AxisCalibration calibration;
    CalibrationFault fault;
};

TEST(CalibrationRule, RefusesAxesOnePixelCannotTellFromOneLineAndValuesPastTheLargestFloat) {
    const CalibrationFault along_one_line{Part::marks, LimitsFault::none,
                                          MarksFault::along_one_line};
    const Refused cases[] = {
        // Ymax one pixel off the x axis's line: (600, 400) read (0 ; Infinity).
        {"log axes, Ymax a pixel off the x line",
         calibration({{{194, 743}, {929, 698}, {439, 728}, {684, 712}}}, 1, 1000, 0.01f, 100,
                     true, true),
         along_one_line},
        // (600, 500) read (-10800 ; 29100) on axes of 10 to 50 and 50 to 250.
        {"linear axes, Ymax a pixel above Ymin's row",
         calibration({{{322, 757}, {882, 757}, {212, 645}, {800, 644}}}, 10, 50, 50, 250),
         along_one_line},
        // x axis 400 long, y axis (400, 2 up): the angle, about 1/200, is just under what a
        // pixel at a mark of each can turn them, 1/400 + 1/400.005.
        {"at the bound",
         calibration({{{100, 500}, {500, 500}, {100, 500}, {500, 498}}}, 0, 10, 0, 100),
         along_one_line},
        {"pointing opposite ways",
         calibration({{{100, 500}, {500, 500}, {500, 499}, {100, 498}}}, 0, 10, 0, 100),
         along_one_line},
        // Square axes, but ten decades over ten pixels pass 1e38 a hundred pixels on.
        {"log x past the largest float",
         calibration({{{100, 800}, {110, 800}, {100, 800}, {100, 400}}}, 1, 1e10f, 0, 100, true),
         {Part::x_values, LimitsFault::log_values}},
        {"log y past the largest float",
         calibration({{{100, 800}, {500, 800}, {100, 800}, {100, 790}}}, 0, 10, 1e-5f, 1e5f,
                     false, true),
         {Part::y_values, LimitsFault::log_values}},
        {"linear x past the largest float",
         calibration({{{100, 800}, {110, 800}, {100, 800}, {100, 400}}}, -1e37f, 1e37f, 0, 100),
         {Part::x_values, LimitsFault::not_finite}},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        const CalibrationFault fault = calibration_fault(c.calibration);
        EXPECT_EQ(fault.part, c.fault.part);
        EXPECT_EQ(fault.limits, c.fault.limits);
        EXPECT_EQ(fault.marks, c.fault.marks);
    }
}

// What the rule must go on taking, each converting every corner of the work area to finite
// values: the bound is not stricter than a pixel, and a value that falls below the smallest
// float is finite.
TEST(CalibrationRule, TakesSoundCalibrationsThatConvertTheWholeWorkArea) {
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
        // 10^-55 at the left edge.
        {"log x below the smallest float at the left",
         calibration({{{1100, 800}, {1120, 800}, {1100, 800}, {1100, 400}}}, 1, 10, 0, 100,
                     true)},
    };
    for (const Taken& c : cases) {
        SCOPED_TRACE(c.what);
        const CalibrationFault fault = calibration_fault(c.calibration);
        EXPECT_EQ(fault.part, Part::none);
        EXPECT_EQ(fault.marks, MarksFault::none);
        const AxisScales scales = axis_scales(c.calibration);
        for (const PixelMark corner : {PixelMark{0, 65}, PixelMark{1180, 65}, PixelMark{0, 890},
                                       PixelMark{1180, 890}}) {
            const DataValues values = convert_mark(scales, corner);
            EXPECT_TRUE(std::isfinite(values.x) && std::isfinite(values.y))
                << corner.x << ", " << corner.y << ": " << values.x << " ; " << values.y;
        }
    }
}

}  // namespace
}  // namespace tessara

#pragma once
// PIXEL_TO_VALUE: the window pixel of a data mark turned into the data values that the graph's
// axes give it, calibrated by the four axis marks (Xmin, Xmax, Ymin, Ymax ticks) and their typed
// values. The picture may be rotated and the axes need not be perpendicular.
//
// Every named quantity is a 32-bit float, rounded when it is formed; the library functions work
// in double precision. Nothing is checked or reported: degenerate axis marks give NaN or
// infinite values, which are stored as they come.
#include <array>
#include <cstdint>

#include "tessara/digitizing_state.h"

namespace tessara {

struct PixelMark {
    std::int32_t x = 0;
    std::int32_t y = 0;  // grows downwards
};

// What the conversion reads: the four axis marks, their values and the scale flags.
struct AxisCalibration {
    std::array<PixelMark, 4> axis_marks;  // Xmin, Xmax, Ymin, Ymax ticks
    float XMIN = 0.0f;
    float XMAX = 0.0f;
    float YMIN = 0.0f;
    float YMAX = 0.0f;
    bool LOG_X = false;
    bool LOG_Y = false;
};

// The tilt of the x axis (radians, -pi/2 to pi/2) and the angle between the axes (degrees,
// 0 to 180), as the angle box shows them.
struct AxisAngles {
    float theta = 0.0f;
    float phi = 0.0f;
};

// Everything that depends on the axis marks alone, computed once for a batch of marks.
struct AxisScales {
    AxisCalibration calibration;
    AxisAngles angles;
    float skew = 0.0f;  // phi - 90
    // Sign of the oblique correction: -1 when the y axis lies clockwise of the x axis, where
    // the correction must move the other way to keep a mark on the y axis at x value XMIN.
    float correction_sign = 1.0f;
    float Lx = 0.0f;  // the x axis vector in the oblique coordinates
    float Ly = 0.0f;  // the y axis vector in the oblique coordinates
    float sx = 0.0f;  // axis value (or its log10) per unit of Lx
    float sy = 0.0f;
};

struct DataValues {
    float x = 0.0f;
    float y = 0.0f;
};

AxisAngles axis_angles(const AxisCalibration& calibration);  // step A
AxisScales axis_scales(const AxisCalibration& calibration);  // steps A and B
DataValues convert_mark(const AxisScales& scales, PixelMark mark);  // step C

// The tilt as the angle box shows it, in degrees.
float tilt_in_degrees(float theta);

// The calibration held in the state: marks 1 to 4, the axis values and the scale flags.
AxisCalibration calibration_of(const DigitizingState& state);
// The calibration's axis values and scale flags into the state; its marks are the caller's.
void set_axis_values(const AxisCalibration& calibration, DigitizingState& state);

// Converts mark i (5 <= i <= MARK_COUNT, marks 1 to 4 present) into VALUE_X(i), VALUE_Y(i);
// returns the axis angles for the angle box.
AxisAngles PIXEL_TO_VALUE(int i, DigitizingState& state = DIGITIZING_STATE);

// Converts marks first to last with the axis scales computed once; same values as one by one.
void convert_marks(int first, int last, DigitizingState& state = DIGITIZING_STATE);

}  // namespace tessara

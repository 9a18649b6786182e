#pragma once
// What a calibration must satisfy before marks can be converted into values: the axis values the
// value dialogs and the Check dialog refuse, axis marks that give two distinct axes, and the
// whole rule that both the axis marks and a project file's reading apply.
#include "tessara/bilingual.h"
#include "tessara/digitizing/pixel_to_value.h"

namespace tessara {

enum class LimitsFault {
    none,
    not_finite,   // a NaN or an infinity
    not_greater,  // the maximum is not greater than the minimum
    log_values,   // a logarithmic axis with a value at or below 0
};

// One axis: its minimum and maximum values and its scale.
LimitsFault limits_fault(float low, float high, bool logarithmic);

// The text a caller gives each fault of an axis's values; nullptr for none.
struct LimitsTexts {
    const Bilingual& not_finite;
    const Bilingual& not_greater;
    const Bilingual& log_values;
};
const Bilingual* limits_refusal(LimitsFault fault, const LimitsTexts& texts);

// The value of an axis that a fault is about. A dialog that refuses the values gives this one
// the focus again, its text selected, so that the correction typed at once replaces it and not
// a value that was right.
enum class AxisLimit { low, high };
AxisLimit faulty_limit(LimitsFault fault, float low);

enum class MarksFault {
    none,
    one_pixel,     // the two marks of one axis lie on one pixel
    along_one_line,  // the x and y axes lie along one line, or closer to it than a pixel tells
};

// The four axis marks: both axes have a length, and directions that their pixels tell apart.
MarksFault marks_fault(const AxisCalibration& calibration);

// An axis value as the project file holds it: written as the file writes it (seven significant
// digits) and read back as Step 1 reads it; NaN when that text does not read back. Values typed
// apart may be one value there (1 and 1.0000001).
float saved_value(float value);
// The calibration with its axis values as the project file holds them.
AxisCalibration as_saved(const AxisCalibration& calibration);
// One axis's values judged as the project file will hold them: what a dialog checks before it
// takes values that a save writes.
LimitsFault saved_limits_fault(float low, float high, bool logarithmic);

// The rule a calibration must satisfy to convert marks: the x values, the y values, then the
// marks. It judges the axes and their values alone, not the pixels a point may take: sound axes
// still send a pixel far enough from their marks past the largest float, and such a point is
// refused where it is placed (digitizing/point_values.h). Placing the axis marks, moving the
// Ymax mark and reading a project file apply this one rule, so that what the click path takes
// a saved project file gives back. It judges the values as given: the file's values are judged
// as read, the state's as_saved.
struct CalibrationFault {
    enum class Part { none, x_values, y_values, marks };
    Part part = Part::none;
    LimitsFault limits = LimitsFault::none;  // of the axis in `part`
    MarksFault marks = MarksFault::none;
};
CalibrationFault calibration_fault(const AxisCalibration& calibration);
// The state's calibration judged as a save of the project writes it.
CalibrationFault saved_calibration_fault(const DigitizingState& state);

// The texts a place gives the faults of a calibration; nullptr for none.
struct CalibrationTexts {
    LimitsTexts x;
    LimitsTexts y;
    const Bilingual& one_pixel;
    const Bilingual& along_one_line;
};
const Bilingual* calibration_refusal(const CalibrationFault& fault, const CalibrationTexts& texts);

}  // namespace tessara

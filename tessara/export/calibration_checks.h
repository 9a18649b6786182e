#pragma once
// What a calibration must satisfy before marks can be converted into values: the axis values the
// value dialogs and the Check dialog refuse, and axis marks that give two distinct axes.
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
    along_one_line,  // the x and y axes lie along one line
};

// The four axis marks: both axes have a length and a direction of their own.
MarksFault marks_fault(const AxisCalibration& calibration);

}  // namespace tessara

#pragma once
// The Check dialog: the four axis values and the two log scales shown for confirmation before
// the points are converted. Refused values bring a warning and the dialog again, with the focus
// and the selection in the field the warning is about.
#include <optional>

#include "tessara/digitizing/pixel_to_value.h"

namespace tessara {

// The calibration of the axis marks with the values the user accepted, once they pass every
// check; nothing after Cancel. A field left as shown keeps its value exactly; an edited one is
// read from its text. The state is not changed: a save that is then refused leaves it as it was.
std::optional<AxisCalibration> run_check_dialog();

// Accepted values into XMIN .. YMAX, LOG_X and LOG_Y; a Log option kept for an axis now linear
// is dropped and the scale box is drawn anew.
void store_check_values(const AxisCalibration& calibration);

}  // namespace tessara

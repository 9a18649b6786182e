#pragma once
// The axis marks Xmin, Xmax, Ymin, Ymax (marks 1 to 4), each followed by its value dialog.
#include "tessara/bilingual.h"
#include "tessara/digitizing/pixel_to_value.h"

namespace tessara {

enum class AxisMarkOutcome {
    end_event,  // the mouse event ends here (Cancel in the Xmin or the Ymin dialog)
    go_on,      // the click path goes on, also after a refused or cancelled mark
};

// Mark n (1 to 4), just stored and drawn by the click path: its order check, its dialog until
// the values are accepted or cancelled, then the prompt for the next mark. On return
// MARK_COUNT is n (accepted) or lower (marks removed).
AxisMarkOutcome axis_mark_step(int n);

// What keeps four axis marks and their values, as a save would write them, from converting
// marks, in the words of the axis marks; nullptr when they can. The fourth mark is placed, and
// moved by the adjustment, only where this takes it.
const Bilingual* axis_marks_refusal(const AxisCalibration& calibration);

}  // namespace tessara

#pragma once
// The axis marks Xmin, Xmax, Ymin, Ymax (marks 1 to 4), each followed by its value dialog.
namespace tessara {

enum class AxisMarkOutcome {
    end_event,  // the mouse event ends here (Cancel in the Xmin or the Ymin dialog)
    go_on,      // the click path goes on, also after a refused or cancelled mark
};

// Mark n (1 to 4), just stored and drawn by the click path: its order check, its dialog until
// the values are accepted or cancelled, then the prompt for the next mark. On return
// MARK_COUNT is n (accepted) or lower (marks removed).
AxisMarkOutcome axis_mark_step(int n);

}  // namespace tessara

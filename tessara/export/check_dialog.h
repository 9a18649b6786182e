#pragma once
// The Check dialog: the four axis values and the two log scales shown for confirmation before
// the points are converted. Refused values bring a warning and the dialog again, with the focus
// and the selection in the field the warning is about.
namespace tessara {

// True when the user accepted values that pass every check: they are stored in XMIN .. YMAX,
// LOG_X and LOG_Y, a Log option kept for an axis now linear is dropped and the scale box is
// drawn anew. A field left as shown keeps its value exactly; an edited one is read from its
// text. After Cancel the state is as before.
bool run_check_dialog();

}  // namespace tessara

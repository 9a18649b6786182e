#pragma once
// The tick labels, the two axis lines and the outline of the plot box.
namespace vektrum {

// In black: the label texts of both axes, the horizontal axis three rows thick at Y_AXIS_PIXEL
// and the vertical one three columns thick at X_AXIS_PIXEL, each across the whole box, and the
// box outline. The colour is black again at the end for the stages that follow.
void tick_labels_and_axis_lines_stage();

}  // namespace vektrum

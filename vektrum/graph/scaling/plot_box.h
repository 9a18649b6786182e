#pragma once
// The plot box: the rectangle of the window inside which the graph is laid out. It depends only
// on the window size and the 1:1 option, and is worked out anew on every drawing (a redraw
// joins the full run here).
namespace vektrum {

// PLOT_LEFT, PLOT_RIGHT, PLOT_TOP and PLOT_BOTTOM from the plot window's pixel size and the
// axes 1:1 option.
void plot_box_stage();

}  // namespace vektrum

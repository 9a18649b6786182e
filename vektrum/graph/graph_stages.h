#pragma once
// The stages of the graph routine GRAPH_2D after the settings stage, in their order. Each works
// on the statics of graph_statics.h and window_state.h, takes no arguments and passes on to the
// next one; the frame (graph_2d.cpp) calls them.
namespace vektrum {

// Full run: legend line 2 from results.txt, then the default texts file.
void fit_results_legend_stage();
// Full run: the extrapolation, the curve rebuild, the range check, the clear of the window and
// the loading of the curves.
void extrapolation_stage();
// Full run, after the extrapolation dialog: the curve rebuild, the range check, then the
// curve loading.
void curve_rebuild_stage();
// Full run, the end of the curve rebuild: the cleared window and the loaded curves.
void curve_loading_stage();
// Every drawing: the plot rectangle, the extremes, the rounded axes, ticks and labels.
void scaling_stage();
// Every drawing: the graph itself; it ends with finish_drawing().
void drawing_stage();
// Every drawing: the graph texts around the plot.
void texts_stage();
// Every drawing and every caption call: the Caption dialog.
void caption_stage();

// The end of every drawing: graph mode 1, the menus enabled for a drawn graph, "&Text", and
// the graph texts read from the texts file.
void finish_drawing();

}  // namespace vektrum

#pragma once
// The settings stage of GRAPH_2D: the data points, the Settings dialog (more than one point) or
// the Options dialog of the function-only plot, and the model file's texts.
namespace vektrum {

// True when the graph routine goes on; false after Cancel, with the menus as at start.
bool settings_stage();

}  // namespace vektrum

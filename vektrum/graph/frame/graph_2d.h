#pragma once
// GRAPH_2D, the graph routine: a full run (files, settings, drawing), a redraw after Zoom or
// Superzoom, or the Caption dialog over the graph shown, by the graph mode in WINDOW_STATE.
// Runs in the message thread, inside the Graph menu commands.
namespace vektrum {

void GRAPH_2D();

}  // namespace vektrum

#pragma once
// After each of the graph routine's dialogs and message boxes the keyboard focus goes back to
// the frame window.
namespace vektrum {

void focus_refresh();

}  // namespace vektrum

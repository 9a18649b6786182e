#pragma once
// PLOT_MAIN, Vektrum's main program: sets up the plot window, the graph menu bar and the frame,
// checks the curve files, shows the prompt and then idles; all later work happens in the menu
// commands. Runs in the program thread and never returns.
namespace vektrum {

[[noreturn]] void PLOT_MAIN();

}  // namespace vektrum

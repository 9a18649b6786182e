// Vektrum, the 2D graph window of the curve-fitting suite. It keeps the platform's default
// menu bar, which its main program edits.
#include "platform/gui/startup.h"
#include "vektrum/graph/frame/plot_main.h"

int main() { platform::run(nullptr, vektrum::PLOT_MAIN); }

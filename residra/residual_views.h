#pragma once
// The renderers of the two views, called by the main loop in the program thread.
#include "residra/residual_plot.h"

namespace residra {

extern const PlotLayout kNormalLayout;
extern const PlotLayout kEnlargedLayout;

// Normal view: a plot box of 180 x 180 pixels at the usual height of 600.
void RESIDUAL1();
// Enlarged view: the same plot in a box of 360 x 359 pixels with larger fonts and dots.
void RESIDUAL2();

}  // namespace residra

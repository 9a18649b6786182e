// The loading stage of a full run: a white, empty window, then the curve, the bands, the error
// bars and the extra curves.
#include "platform/gui/drawing.h"
#include "vektrum/graph/scaling/curve_loading.h"
#include "vektrum/graph/scaling/dropped_lines.h"
#include "vektrum/graph/graph_stages.h"

namespace vektrum {

void curve_loading_stage() {
    platform::SETBKCOLORRGB(0xFFFFFF);
    platform::CLEARSCREEN(platform::GCLEARSCREEN);
    load_curve_and_bands();
    load_error_bars_and_extra_curves();
    // The data file and the curves are read: lines that gave no point are said once.
    warn_dropped_lines();
}

}  // namespace vektrum

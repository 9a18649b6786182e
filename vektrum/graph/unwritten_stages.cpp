// The stage whose work is not written yet: the extrapolation only loads the curves.
#include "vektrum/graph/graph_stages.h"

namespace vektrum {

void extrapolation_stage() { curve_loading_stage(); }

}  // namespace vektrum

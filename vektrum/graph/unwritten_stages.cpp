// The stages whose drawing work is not written yet. Each does only what the rest of the
// program relies on already -- the cleared window, the end of a drawing with its graph mode,
// menus and texts, the start folder and the texts before the Caption dialog -- and draws
// nothing: no extrapolation, curve rebuild or range check, no series or texts, and no
// Caption dialog.
#include "platform/gui/drawing.h"
#include "platform/runtime/system.h"
#include "vektrum/graph/graph_stages.h"
#include "vektrum/graph/texts_file.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

void extrapolation_stage() { curve_loading_stage(); }

void drawing_stage() { finish_drawing(); }

}  // namespace vektrum

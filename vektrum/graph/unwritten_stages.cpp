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

void drawing_stage() { finish_drawing(); }

void texts_stage() {}

void caption_stage() {
    platform::CHANGEDIRQQ(WINDOW_STATE.start_folder);
    if (WINDOW_STATE.plot_window.numxpixels == kSuperzoomWidth) {
        platform::SETCOLORRGB(0xFFFFFF);
        platform::RECTANGLE(platform::GFILLINTERIOR, 0, 0, 600, 110);
    }
    read_texts_file_with_fallback();
}

}  // namespace vektrum

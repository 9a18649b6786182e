/*
 * Picks the tick-label font by trying five face options in order, the larger set only when the
 * plot window is exactly the superzoom width, and stops at the first that SETFONT accepts.
 */
#include "vektrum/graph/scaling/tick_label_font.h"

#include <array>
#include <string_view>

#include "platform/gui/drawing.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

namespace {

using FontChain = std::array<std::string_view, 5>;
constexpr FontChain kSuperzoomFaces{"t'Arial'h43", "t'times new roman'h46", "t'courier new'h40",
                                    "t'Tahoma'h40", "t'CAC FUTURA CASUAL'h40"};
constexpr FontChain kNormalFaces{"t'Arial'h16", "t'times new roman'h17", "t'courier new'h15",
                                 "t'Tahoma'h15", "t'CAC FUTURA CASUAL'h15"};

}  // namespace

void select_tick_label_font() {
    // Any width other than kSuperzoomWidth, the small window included, takes the normal set.
    const FontChain& faces =
        WINDOW_STATE.plot_window.numxpixels == kSuperzoomWidth ? kSuperzoomFaces : kNormalFaces;
    for (std::string_view option : faces) {
        PLOT_FRAME.FONT_RESULT = platform::SETFONT(option);
        // FONT_RESULT ends as the first answer other than -1, or -1 when every option fails.
        if (PLOT_FRAME.FONT_RESULT != -1) return;
    }
}

}  // namespace vektrum

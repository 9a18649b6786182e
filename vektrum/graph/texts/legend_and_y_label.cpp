// The two legend lines below the plot and the Y-axis label upright in its white strip left of
// the plot, in the legend font that the text blocks left selected.
#include "platform/gui/drawing.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/texts/graph_texts_drawing.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

namespace {

constexpr std::int32_t kUpwards = 900;  // tenths of a degree

struct LegendPlaces {
    std::int32_t line1_y, line2_y;                   // below the bottom edge
    std::int32_t strip_left, strip_right, label_x;  // left of the left edge
};
constexpr LegendPlaces kSuperzoomPlaces{138, 175, 335, 277, 325};
constexpr LegendPlaces kOtherPlaces{52, 69, 125, 100, 120};

}  // namespace

void draw_legend_and_y_label(const TextBlockReach& reach) {
    const auto& f = PLOT_FRAME;
    const auto& t = GRAPH_TEXTS;
    const std::int32_t L = f.PLOT_LEFT, T = f.PLOT_TOP, B = f.PLOT_BOTTOM;
    const bool superzoom = WINDOW_STATE.plot_window.numxpixels == kSuperzoomWidth;
    const LegendPlaces& p = superzoom ? kSuperzoomPlaces : kOtherPlaces;

    // No block of their own: the X-axis label's block has just blanked their place.
    draw_text_at(L - 20, B + p.line1_y, t.LEGEND_LINE_1.view());
    draw_text_at(L - 20, B + p.line2_y, t.LEGEND_LINE_2.view());

    const std::int32_t strip_top = T - (superzoom ? reach.superzoom_strip_top : 140);
    fill_text_block(L - p.strip_left, B - 70, L - p.strip_right, strip_top);
    platform::SETGTEXTROTATION(kUpwards);
    draw_text_at(L - p.label_x, B - 110, t.Y_AXIS_LABEL.view());
    platform::SETGTEXTROTATION(0);
}

}  // namespace vektrum

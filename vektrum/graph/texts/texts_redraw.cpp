// The graph texts drawn after every drawing of the graph, and again after the Caption dialog's
// OK over larger white blocks, so that the new texts stand where the old ones stood.
#include "vektrum/graph/graph_stages.h"
#include "vektrum/graph/texts/graph_texts_drawing.h"

namespace vektrum {

void draw_graph_texts(const TextBlockReach& reach) {
    draw_text_blocks(reach);
    draw_legend_and_y_label(reach);
}

void texts_stage() { draw_graph_texts(kDrawingReach); }

void redraw_graph_texts() { draw_graph_texts(kRedrawReach); }

}  // namespace vektrum

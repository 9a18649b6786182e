/*
 * Defines the one instance of each graph static, starting at its members' defaults.
 * reset_graph_statics assigns fresh defaults to all five.
 */
#include "vektrum/graph/graph_statics.h"

namespace vektrum {

GraphSeries GRAPH_SERIES;
GraphOptions GRAPH_OPTIONS;
GraphTexts GRAPH_TEXTS;
PlotFrame PLOT_FRAME;
std::int32_t EQUAL_SCALE_ANSWER = 0;

bool is_histogram_model(std::string_view model_line) {
    // A line shorter than ten characters is compared whole and never matches.
    return model_line.substr(0, 10) == " Histogram";
}

void reset_graph_statics() {
    GRAPH_SERIES = GraphSeries{};
    GRAPH_OPTIONS = GraphOptions{};
    GRAPH_TEXTS = GraphTexts{};
    PLOT_FRAME = PlotFrame{};
    EQUAL_SCALE_ANSWER = 0;
}

}  // namespace vektrum

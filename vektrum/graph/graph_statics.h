#pragma once
// The statics of the graph routine GRAPH_2D: its stages pass nothing to one another but these.
// They live for the whole program run and keep their values from one call to the next.
#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/runtime/array1.h"
#include "platform/runtime/fixed_text.h"

namespace vektrum {

constexpr int kMaxPoints = 500;
using PointArray = platform::Array1<float, kMaxPoints>;

// The loaded series. A count is the number of entries filled, -1 when the file could not be
// opened; 0 or less is an empty series.
struct GraphSeries {
    PointArray DATA_X, DATA_Y;
    std::int32_t DATA_COUNT = 0;
    PointArray ERROR_BAR;
    PointArray CURVE_X, CURVE_Y;
    std::int32_t CURVE_COUNT = 0;
    PointArray UPPER_X, UPPER_Y, UPPER_PRED_Y;
    std::int32_t UPPER_COUNT = 0;
    PointArray LOWER_X, LOWER_Y, LOWER_PRED_Y;
    std::int32_t LOWER_COUNT = 0;
    PointArray EXTRA4_X, EXTRA4_Y;
    std::int32_t EXTRA4_COUNT = 0;
    PointArray EXTRA5_X, EXTRA5_Y;
    std::int32_t EXTRA5_COUNT = 0;
    PointArray EXTRA6_X, EXTRA6_Y;
    std::int32_t EXTRA6_COUNT = 0;
};

// The curve interval's markers for a dialog field that cannot be read.
constexpr float MISSING_X_VALUE = std::bit_cast<float>(std::uint32_t{0x86BC972Cu});
constexpr std::int32_t MISSING_POINT_COUNT = -1329573;
constexpr std::int32_t kFullRunPointCount = 250;

// The choices for the current graph; a full run clears them, a redraw keeps them.
struct GraphOptions {
    std::int32_t ERROR_BAR_OPTION = 0;
    std::int32_t UPPER_BAND_FLAG = 0;
    std::int32_t LOWER_BAND_FLAG = 0;
    std::int32_t GRID_FLAG = 0;
    std::int32_t EXTRAPOLATE_OPTION = 0;
    std::int32_t COLOUR_LINES_FLAG = 0;          // Settings dialog
    std::int32_t OPTIONS_COLOUR_LINES_FLAG = 0;  // Options dialog, used without data points
    // Nonzero: the prediction bands set the y range; 0: the confidence bands.
    std::int32_t PREDICTION_RANGE_FLAG = 0;
    float NEW_INITIAL_X = 0.0f;
    float NEW_FINAL_X = 0.0f;
    std::int32_t NEW_POINT_COUNT = 0;
};

// The seven texts drawn on the graph, in the order of the texts file, and the model texts.
struct GraphTexts {
    platform::FixedText<180> TITLE_LINE_1;
    platform::FixedText<180> TITLE_LINE_2;
    platform::FixedText<180> LEGEND_LINE_1;
    platform::FixedText<180> LEGEND_LINE_2;
    platform::FixedText<180> X_AXIS_LABEL;
    platform::FixedText<80> Y_AXIS_LABEL;
    platform::FixedText<256> FUNCTION_LINE;
    // Line 2 of iteste.npa as read at the end of the settings stage.
    platform::FixedText<256> MODEL_TEXT;
    // Its first 150 characters, for the function line of the default texts file.
    platform::FixedText<150> FORMULA_CHARACTERS;
    // Scratch text for conversions; every stage writes it before it reads it.
    platform::FixedText<256> WORK_TEXT;
};

// The geometry and axes of the current drawing, recomputed on every drawing.
struct PlotFrame {
    std::int32_t PLOT_LEFT = 0, PLOT_RIGHT = 0, PLOT_TOP = 0, PLOT_BOTTOM = 0;
    float X_LOW = 0, X_HIGH = 0, Y_LOW = 0, Y_HIGH = 0;
    float X_TICK_STEP = 0, Y_TICK_STEP = 0;
    platform::Array1<float, 15> X_TICK, Y_TICK, TICK_WORK;
    std::int32_t X_TICK_COUNT = 0, Y_TICK_COUNT = 0;
    float X_SCALE = 0, Y_SCALE = 0;
    std::int32_t X_AXIS_PIXEL = 0, Y_AXIS_PIXEL = 0;
    std::int32_t X_AXIS_CASE = 0, Y_AXIS_CASE = 0;
    std::int32_t X_OFFSET_FLAG = 0, Y_OFFSET_FLAG = 0;
    platform::Array1<platform::FixedText<12>, 15> X_LABEL, Y_LABEL;
    float X_SCALE_SAVED = 0, Y_SCALE_SAVED = 0;
    float SCALE_RATIO = 0;
    std::int32_t FONT_RESULT = 0;
};

extern GraphSeries GRAPH_SERIES;
extern GraphOptions GRAPH_OPTIONS;
extern GraphTexts GRAPH_TEXTS;
extern PlotFrame PLOT_FRAME;
// The button pressed at the equal-scale question (6 Yes), kept for every later drawing.
extern std::int32_t EQUAL_SCALE_ANSWER;

// A model line that begins with " Histogram" (a blank, then the word) is a histogram.
bool is_histogram_model(std::string_view model_line);

// Everything back to program start (tests).
void reset_graph_statics();

}  // namespace vektrum

#include "vektrum/graph/texts/results_legend.h"

#include <array>
#include <cmath>

#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"
#include "platform/runtime/units.h"
#include "vektrum/graph/graph_statics.h"

namespace vektrum {

namespace {

constexpr int kResultsUnit = 16;
constexpr std::int32_t kShownValues = 7;
constexpr std::size_t kKeptValues = 10;  // one per parameter letter, A to J

// The E10.4 field; "NaN" and "Infinity", which the field right-justifies, without its blanks.
std::string legend_value(float value) {
    const std::string field = platform::format_E(value, 10, 4);
    return std::isfinite(value) ? field : field.substr(field.find_first_not_of(' '));
}

}  // namespace

std::string legend_of_values(std::span<const float> values, std::int32_t count) {
    if (count <= 0) return {};
    if (count > kShownValues) return "Many parameters ...";
    std::string line;
    for (std::int32_t k = 0; k < count; ++k) {
        line += k == 0 ? "" : ";  ";
        line += static_cast<char>('A' + k);
        line += '=';
        line += legend_value(values[static_cast<std::size_t>(k)]);
    }
    return line;
}

void build_legend_from_results() {
    auto& legend = GRAPH_TEXTS.LEGEND_LINE_2;
    legend = "";
    int status = 0;
    platform::open_unit(kResultsUnit, "results.txt", platform::OpenMode::Existing, &status);
    if (status != 0) return;
    // The header lines pass through the legend line; the last one read stays there.
    for (int line = 1; line <= 5; ++line) platform::read_line(kResultsUnit, legend, &status);

    std::array<float, kKeptValues> values{};
    std::int32_t count = 0;
    for (;;) {
        float value = 0.0f;
        platform::read_list(kResultsUnit, {&value}, &status, {.non_finite = true});
        if (status != 0) break;
        if (static_cast<std::size_t>(count) < values.size())
            values[static_cast<std::size_t>(count)] = value;
        ++count;  // counted in full: eight or more give the notice
    }
    platform::close_unit(kResultsUnit, &status);
    if (count > 0) legend = legend_of_values(values, count);
}

}  // namespace vektrum

#include "vektrum/graph/texts/results_legend.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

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

// Only characters that a number is made of (digits, signs, points, exponent letters), beginning
// as a number does and holding a digit, in whatever order: "1.2.3" has them too, though it
// does not follow a number's grammar.
bool has_only_number_characters(std::string_view item) {
    constexpr std::string_view kDigits = "0123456789";
    constexpr std::string_view kNumberCharacters = "0123456789+-.eEdD";
    constexpr std::string_view kFirstCharacters = "0123456789+-.";
    return !item.empty() && kFirstCharacters.find(item.front()) != std::string_view::npos &&
           item.find_first_not_of(kNumberCharacters) == std::string_view::npos &&
           item.find_first_of(kDigits) != std::string_view::npos;
}

// A first item in the form of a number that still gives none keeps its letter, so the legend
// never drops a fitted parameter and every one after it in silence: beyond the single range
// (also beyond the double one: 1.0E+309) it stands as the infinity of its sign, which is what
// single precision makes of it; cut short or garbled ("2.5E", "1.2.3") it is NaN. A word, a
// quoted text or a number run into another character ("2;") still ends the values.
std::optional<float> value_of_unreadable_number(std::string_view item) {
    if (!has_only_number_characters(item)) return std::nullopt;
    if (!platform::follows_number_grammar(item)) return std::numeric_limits<float>::quiet_NaN();
    // A well-formed number fails only when it is too large for the single range.
    const float infinity = std::numeric_limits<float>::infinity();
    return item.front() == '-' ? -infinity : infinity;
}

// The first item of the line the failed read stopped on, which is taken back and read again.
std::string_view first_item(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    const std::size_t end = line.find_first_of(" \t,/", start);
    return std::string_view(line).substr(start, end == std::string::npos ? end : end - start);
}

// After a value that could not be read: its value when it keeps its letter (status 0), or the
// failed read's status, which ends the values.
int read_again_as_unreadable(float& value) {
    platform::unread_record(kResultsUnit);
    std::string line;
    int status = 0;
    if (!platform::read_record(kResultsUnit, line, &status)) return platform::kStatusBadValue;
    const std::optional<float> kept = value_of_unreadable_number(first_item(line));
    if (!kept) return platform::kStatusBadValue;
    value = *kept;
    return 0;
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
        if (status == platform::kStatusBadValue) status = read_again_as_unreadable(value);
        if (status != 0) break;
        if (static_cast<std::size_t>(count) < values.size())
            values[static_cast<std::size_t>(count)] = value;
        ++count;  // counted in full: eight or more give the notice
    }
    platform::close_unit(kResultsUnit, &status);
    if (count > 0) legend = legend_of_values(values, count);
}

}  // namespace vektrum

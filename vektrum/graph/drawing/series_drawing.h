#pragma once
// The curves of the graph: the fitted curve, the confidence and prediction bands and the three
// extra curves of a plot without data points, each an open polyline in its colour, dashing and
// thickness.
#include <cstdint>
#include <optional>
#include <span>

namespace vektrum {

// Palette indices of the default 16-colour palette.
constexpr std::int16_t kBlack = 0, kGreen = 2, kDarkRed = 4, kPurple = 5, kGrey = 8, kBlue = 9,
                       kRed = 12;

// How much thicker a series is drawn in the superzoom canvas: copies at offsets 1 to 3; 1 to 3
// without data points, else 1 and 2; or 1 and 2. In the zoom windows every series gets offset 1.
enum class Thickness { Widest, WidestWithoutPoints, Wide };

// The offsets of the copies of each segment in a window of this width: none, {1}, {1, 2} or
// {1, 2, 3}.
std::span<const int> thickness_offsets(Thickness rule, std::int16_t width,
                                       std::int32_t data_count);

// The colour a series is drawn in: black, or its Options colour when the plot has no data
// points and the Options box "&Lines: Different Colors" was ticked, or its Settings colour when
// the Settings box was; the Settings colour wins when both apply.
std::int16_t series_colour(std::optional<std::int16_t> options_colour,
                           std::optional<std::int16_t> settings_colour);

// The eight series in their order. Every one drawn after the fitted curve has a 500 ms pause
// before it (the fitted curve follows the pause after the data points); a series whose
// condition does not hold is skipped whole.
void draw_all_series();

}  // namespace vektrum

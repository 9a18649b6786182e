/*
 * Turns commas into points across the trimmed length of the text; a trimmed length of 0 or 1
 * leaves it as typed.
 */
#include "vektrum/graph/scaling/comma_to_point.h"

namespace vektrum {

void COMMA_TO_POINT(platform::FixedText<256>& text) {
    const std::size_t n = text.trimmed().size();
    if (n <= 1) return;
    for (std::size_t i = 1; i <= n; ++i)
        if (text.at(i) == ',') text.at(i) = '.';
}

}  // namespace vektrum

/*
 * Folds each capital A to Z to its small letter in place, within the first text.trimmed().size()
 * characters.
 */
#include "vektrum/expressions/lower_case.h"

namespace vektrum {

void LOWER_CASE(platform::FixedText<255>& text) {
    const std::size_t n = text.trimmed().size();
    char* chars = text.data();
    for (std::size_t i = 0; i < n; ++i)
        if (chars[i] >= 'A' && chars[i] <= 'Z') chars[i] = static_cast<char>(chars[i] + 32);
}

}  // namespace vektrum

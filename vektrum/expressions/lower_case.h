#pragma once
// Folds the capitals A to Z of the user's model text to small letters.
#include "platform/runtime/fixed_text.h"

namespace vektrum {

// Works on all 255 characters in place; only A to Z change, by character code alone.
void LOWER_CASE(platform::FixedText<255>& text);

}  // namespace vektrum

#pragma once
// COMMA_TO_POINT: lets the user type the x interval of an extrapolation with a decimal comma,
// which a free-format read would take as a separator.
#include "platform/runtime/fixed_text.h"

namespace vektrum {

// Every comma up to the last non-blank character becomes a point, unless that character is the
// first one (a lone comma is left as typed). Only the space counts as a blank.
void COMMA_TO_POINT(platform::FixedText<256>& text);

}  // namespace vektrum

#pragma once
// The mark table of the state: positions and converted values of marks 1 to 1504.
#include "tessara/digitizing_state.h"

namespace tessara {

// Every position -1 (no mark) and every value 0.0; MARK_COUNT is left to the caller.
void clear_mark_table(DigitizingState& state = DIGITIZING_STATE);

}  // namespace tessara

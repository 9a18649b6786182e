/*
 * Resets the whole mark table to its empty-mark and zero-value defaults.
 */
#include "tessara/digitizing/mark_table.h"

namespace tessara {

void clear_mark_table(DigitizingState& state) {
    state.MARK_X.fill(-1);
    state.MARK_Y.fill(-1);
    state.VALUE_X.fill(0.0f);
    state.VALUE_Y.fill(0.0f);
}

}  // namespace tessara

#include "tessara/digitizing_state.h"

#include <memory>

namespace tessara {

DigitizingState::DigitizingState() {
    BUTTON_TEXTS.fill(unassigned_text<15>());
    TOOLTIP_TEXTS.fill(unassigned_text<50>());
}

DigitizingState DIGITIZING_STATE;

void reset_digitizing_state() {
    // The atomics make the record neither copyable nor assignable: build it afresh in place.
    std::destroy_at(&DIGITIZING_STATE);
    std::construct_at(&DIGITIZING_STATE);
}

}  // namespace tessara

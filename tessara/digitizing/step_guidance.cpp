// Commands 2 and 3: Steps 2 and 3 are no modes (the mark count decides what a click means);
// they only tell the user what to click next.
#include "tessara/bilingual.h"
#include "tessara/command_routines.h"
#include "tessara/digitizing_state.h"
#include "tessara/digitizing/step_texts.h"

namespace tessara {

namespace {

const Bilingual& next_axis_mark_prompt(int n) {
    switch (n) {
        case 0: return kXminPrompt;
        case 1: return kXmaxPrompt;
        case 2: return kYminPrompt;
        case 3: return kYmaxPrompt;
        default: return kGoToStep3;
    }
}

}  // namespace

void ABRIR_DLG() {
    const DigitizingState& s = DIGITIZING_STATE;
    if (s.BITMAP_LOADED == 0) {
        warn(kGoToStep1);
        return;
    }
    warn(next_axis_mark_prompt(s.MARK_COUNT));
}

void PRINCIPAL() {
    const DigitizingState& s = DIGITIZING_STATE;
    if (s.BITMAP_LOADED == 0) {
        warn(kGoToStep1);
        return;
    }
    warn(s.MARK_COUNT >= 4 ? kPointsPrompt : kGoToStep2);
}

}  // namespace tessara

#include "tessara/export/step_checks.h"

#include "tessara/digitizing_state.h"

namespace tessara {

const Bilingual* missing_step_message() {
    if (DIGITIZING_STATE.BITMAP_LOADED == 0) return &kGoToStep1;
    const int n = DIGITIZING_STATE.MARK_COUNT;
    if (n < 4) return &kGoToStep2;
    if (n == 4) return &kGoToStep3;
    return nullptr;
}

}  // namespace tessara

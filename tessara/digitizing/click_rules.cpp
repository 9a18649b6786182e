/*
 * Screens a click before either click path acts on it: a debounce that records each accepted
 * click, and the work-area bounds.
 */
#include "tessara/digitizing/click_rules.h"

#include "platform/runtime/system.h"
#include "tessara/bilingual.h"
#include "tessara/digitizing_state.h"

namespace tessara {

namespace {
constexpr float kDebounceSeconds = 0.25f;
constexpr Bilingual kOutOfWorkArea{"Fora da região de trabalho!", "Out of the work area!"};
}  // namespace

bool accept_click_time() {
    DigitizingState& s = DIGITIZING_STATE;
    const float t = static_cast<float>(platform::elapsed_seconds());
    // The first click of a calibration is always taken.
    if (s.MARK_COUNT > 0 && t - s.LAST_CLICK_TIME < kDebounceSeconds) return false;
    // Only accepted clicks update the stamp, so rejected ones never extend the wait.
    s.LAST_CLICK_TIME = t;
    return true;
}

bool in_work_area(int x, int y) { return x <= 1179 && y >= 67 && y <= 889; }

void warn_out_of_work_area() { warn(kOutOfWorkArea); }

}  // namespace tessara

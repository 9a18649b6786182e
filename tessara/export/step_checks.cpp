/*
 * Gates every save. missing_step_message tests, in order, the picture, the four axis marks and a
 * fifth mark. points_savable_or_warn refuses a calibration under which some data point's values
 * cannot be computed.
 */
#include "tessara/export/step_checks.h"

#include <optional>
#include <string>

#include "tessara/digitizing/point_values.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/digitizing_state.h"

namespace tessara {

const Bilingual* missing_step_message() {
    if (DIGITIZING_STATE.BITMAP_LOADED == 0) return &kGoToStep1;
    const int n = DIGITIZING_STATE.MARK_COUNT;
    if (n < 4) return &kGoToStep2;
    if (n == 4) return &kGoToStep3;
    return nullptr;
}

bool points_savable_or_warn(const AxisCalibration& calibration) {
    const std::optional<PointNotComputable> point = first_point_not_computable(calibration);
    if (!point) return true;
    // Marks 1 to 4 are the axes, so mark - 4 is the point number the user sees: mark 5 is P 1.
    warn(kValuesNotFinite, "\nP " + std::to_string(point->mark - 4) + ": " +
                               value_box_text(point->values.x, point->values.y));
    return false;
}

}  // namespace tessara

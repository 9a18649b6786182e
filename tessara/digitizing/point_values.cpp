/*
 * Tests candidate data points by converting them with a calibration and checking the result. The
 * click path and the mark movers use the single-point test with the state's calibration, while
 * first_point_not_computable scans the existing points against a given calibration.
 */
#include "tessara/digitizing/point_values.h"

#include <cmath>

#include "tessara/bilingual.h"
#include "tessara/digitizing/pixel_to_value.h"
#include "tessara/digitizing_state.h"

namespace tessara {

namespace {

constexpr Bilingual kPointNotComputable{
    "Um ponto neste local tem valores que não podem ser calculados (infinito, ou 0 numa escala "
    "logarítmica): nada foi registrado.",
    "A point at this place has values that cannot be computed (infinity, or 0 on a logarithmic "
    "scale): nothing was recorded."};

bool computable(float value, bool logarithmic) {
    // A log axis value must be positive: 0.0 or -2.5 fails, while 1e-30 passes.
    return std::isfinite(value) && (!logarithmic || value > 0.0f);
}

bool computable(DataValues values, const AxisCalibration& calibration) {
    return computable(values.x, calibration.LOG_X) && computable(values.y, calibration.LOG_Y);
}

}  // namespace

bool point_values_computable(int x, int y) {
    const AxisCalibration calibration = calibration_of(DIGITIZING_STATE);
    return computable(convert_mark(axis_scales(calibration), {x, y}), calibration);
}

void warn_point_values_not_computable() { warn(kPointNotComputable); }

std::optional<PointNotComputable> first_point_not_computable(const AxisCalibration& calibration) {
    const AxisScales scales = axis_scales(calibration);
    const DigitizingState& s = DIGITIZING_STATE;
    // Marks 1 to 4 are axis marks and are skipped; with MARK_COUNT below 5 the loop is empty and
    // nothing is returned.
    for (int i = 5; i <= s.MARK_COUNT; ++i) {
        const DataValues values = convert_mark(scales, {s.MARK_X(i), s.MARK_Y(i)});
        if (!computable(values, calibration)) return PointNotComputable{i, values};
    }
    return std::nullopt;
}

}  // namespace tessara

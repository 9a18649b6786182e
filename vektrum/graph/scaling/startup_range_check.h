#pragma once
// The start-up range check of the curve files: when the data file holds no point, curve or
// band values at or beyond 1.0e25 in size end the program with a warning.
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/runtime/list_io.h"

namespace vektrum {

// The smallest and largest x and y over the points of one or more files; values that are not
// finite take no part, as in the graph routine's range check.
struct PointExtremes {
    double x_min = kNoValue, x_max = -kNoValue, y_min = kNoValue, y_max = -kNoValue;
    void take(double x, double y);
    void fold(const PointExtremes& other);

    static constexpr double kNoValue = std::numeric_limits<double>::infinity();
};

// Scans a point file (created empty when missing) by the retry rule and counts its points:
// -1 when it cannot be opened. Every record is scanned, however many points it holds.
struct PointScan {
    std::int32_t count = 0;
    PointExtremes extremes;  // empty when no finite value was read
};
PointScan scan_point_file(std::string_view file, platform::ListReadOptions options = {});

// The points of GRAFIC1.DAT as the drawing reads them (single precision, the retry rule), all
// counted: -1 when it cannot be opened. Both range checks ask it whether there are data points.
std::int32_t count_data_points();

// True when an extreme lies at or beyond the single-precision value nearest to 1.0e25.
bool out_of_range(const PointExtremes& extremes);

// Reads GRAFIC1.DAT and the five curve and band files; with no data point and values out of
// range, warns and ends the program with status 1 (the window closing without a prompt, as
// the caller has set). Otherwise returns.
void check_curve_files_at_start();

}  // namespace vektrum

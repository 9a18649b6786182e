#include "vektrum/graph/scaling/startup_range_check.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/units.h"
#include "vektrum/graph/scaling/point_files.h"

namespace vektrum {

namespace {

constexpr double kRangeLimit = static_cast<double>(1.0e25f);

}  // namespace

void PointExtremes::take(double x, double y) {
    if (std::isfinite(x)) {
        x_min = std::min(x_min, x);
        x_max = std::max(x_max, x);
    }
    if (std::isfinite(y)) {
        y_min = std::min(y_min, y);
        y_max = std::max(y_max, y);
    }
}

void PointExtremes::fold(const PointExtremes& other) {
    x_min = std::min(x_min, other.x_min);
    x_max = std::max(x_max, other.x_max);
    y_min = std::min(y_min, other.y_min);
    y_max = std::max(y_max, other.y_max);
}

namespace {

// The scan in the precision of the reads: a value beyond single precision gives no point of a
// file the drawing reads in single precision.
template <typename Real>
PointScan scan_points(std::string_view file, platform::ListReadOptions options) {
    PointScan scan;
    int status = 0;
    platform::open_unit(kPointFileUnit, file, platform::OpenMode::OpenOrCreate, &status);
    if (status != 0) {
        scan.count = -1;
        return scan;
    }
    Real x = 0.0;
    Real y = 0.0;
    while (read_point_with_retries(kPointFileUnit, x, y, options)) {
        ++scan.count;
        scan.extremes.take(x, y);
    }
    platform::close_unit(kPointFileUnit, &status);
    return scan;
}

}  // namespace

PointScan scan_point_file(std::string_view file, platform::ListReadOptions options) {
    return scan_points<double>(file, options);
}

std::int32_t count_data_points() { return scan_points<float>("GRAFIC1.DAT", {}).count; }

bool out_of_range(const PointExtremes& e) {
    return e.y_min <= -kRangeLimit || e.x_min <= -kRangeLimit || e.x_max >= kRangeLimit ||
           e.y_max >= kRangeLimit;
}

void check_curve_files_at_start() {
    const bool no_data_point = count_data_points() == 0;
    // A file that yields no point takes no part. The curve builder writes Infinity or NaN
    // where a value overflows; they are read as such, so they cost no retry.
    PointExtremes extremes;
    static constexpr std::array curve_files{"GRAFIC3.DAT", "GRAF2SUP.DAT", "PREDICT_SUP.DAT",
                                            "GRAF2INF.DAT", "PREDICT_INF.DAT"};
    for (const char* file : curve_files)
        extremes.fold(scan_point_file(file, kCurveFileReading).extremes);
    if (!no_data_point || !out_of_range(extremes)) return;
    platform::MESSAGEBOXQQ("Values out of the range from -1.0e+25 up to 1.0e+25. Modify its units "
                           "and try again!",
                           "Attention", platform::MB_ICONEXCLAMATION);
    platform::EXIT(1);
}

}  // namespace vektrum

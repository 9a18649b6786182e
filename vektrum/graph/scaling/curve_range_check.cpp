#include "vektrum/graph/scaling/curve_range_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/runtime/host.h"
#include "platform/runtime/list_io.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/units.h"
#include "vektrum/graph/scaling/point_files.h"

namespace vektrum {

namespace {

// 1.0e25 as a single-precision constant, compared in double precision.
constexpr double kRangeLimit = static_cast<double>(1.0e25f);
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Starts empty, so that a file yielding no point takes no part.
struct Extremes {
    double x_min = kInfinity, x_max = -kInfinity, y_min = kInfinity, y_max = -kInfinity;

    void take(double x, double y) {
        if (std::isfinite(x)) {
            x_min = std::min(x_min, x);
            x_max = std::max(x_max, x);
        }
        if (std::isfinite(y)) {
            y_min = std::min(y_min, y);
            y_max = std::max(y_max, y);
        }
    }
    bool out_of_range() const {
        return y_min <= -kRangeLimit || x_min <= -kRangeLimit || x_max >= kRangeLimit ||
               y_max >= kRangeLimit;
    }
};

// Reads x y pairs up to the first record that cannot be read, with no retries, and returns
// their number, or -1 when the file cannot be opened. Every record counts: the extremes need
// no room for the points.
std::int32_t read_until_unreadable(std::string_view file, Extremes* extremes,
                                   platform::ListReadOptions options = {}) {
    int status = 0;
    platform::open_unit(kPointFileUnit, file, platform::OpenMode::OpenOrCreate, &status);
    if (status != 0) return -1;
    std::int32_t count = 0;
    double x = 0.0;
    double y = 0.0;
    while (platform::read_list(kPointFileUnit, {&x, &y}, &status, options)) {
        if (extremes) extremes->take(x, y);
        ++count;
    }
    platform::close_unit(kPointFileUnit, &status);
    return count;
}

}  // namespace

void CHECK_CURVE_RANGE() {
    platform::SETEXITQQ(platform::QWIN_EXITNOPERSIST);
    // The data points are only counted.
    if (read_until_unreadable("GRAFIC1.DAT", nullptr) == 0) return;
    Extremes extremes;
    for (const char* file : {"GRAFIC3.DAT", "GRAF2SUP.DAT", "GRAF2INF.DAT"})
        read_until_unreadable(file, &extremes, kCurveFileReading);
    if (!extremes.out_of_range()) return;
    platform::MESSAGEBOXQQ("Values out of the range from -1.0e+25 up to 1.0e+25. Modify the "
                           "initial conditions and try again!",
                           "Attention", platform::MB_ICONEXCLAMATION);
    platform::EXIT(1);
}

}  // namespace vektrum

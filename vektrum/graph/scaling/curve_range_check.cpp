#include "vektrum/graph/scaling/curve_range_check.h"

#include <cstdint>
#include <string_view>

#include "platform/runtime/host.h"
#include "platform/runtime/list_io.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/units.h"
#include "vektrum/graph/scaling/point_files.h"
#include "vektrum/graph/scaling/startup_range_check.h"

namespace vektrum {

namespace {

// Reads x y pairs up to the first record that cannot be read, with no retries, and returns
// their number, or -1 when the file cannot be opened. Every record counts: the extremes need
// no room for the points.
std::int32_t read_until_unreadable(std::string_view file, PointExtremes& extremes,
                                   platform::ListReadOptions options) {
    int status = 0;
    platform::open_unit(kPointFileUnit, file, platform::OpenMode::OpenOrCreate, &status);
    if (status != 0) return -1;
    std::int32_t count = 0;
    double x = 0.0;
    double y = 0.0;
    while (read_point(kPointFileUnit, x, y, options)) {
        extremes.take(x, y);
        ++count;
    }
    platform::close_unit(kPointFileUnit, &status);
    return count;
}

}  // namespace

void CHECK_CURVE_RANGE() {
    platform::SETEXITQQ(platform::QWIN_EXITNOPERSIST);
    // The data points are only counted, as the drawing reads them.
    if (count_data_points() == 0) return;
    PointExtremes extremes;
    for (const char* file : {"GRAFIC3.DAT", "GRAF2SUP.DAT", "GRAF2INF.DAT"})
        read_until_unreadable(file, extremes, kCurveFileReading);
    if (!out_of_range(extremes)) return;
    platform::MESSAGEBOXQQ("Values out of the range from -1.0e+25 up to 1.0e+25. Modify the "
                           "initial conditions and try again!",
                           "Attention", platform::MB_ICONEXCLAMATION);
    platform::EXIT(1);
}

}  // namespace vektrum

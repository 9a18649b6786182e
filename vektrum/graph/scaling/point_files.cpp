#include "vektrum/graph/scaling/point_files.h"

#include <optional>
#include <string>

#include "platform/runtime/host.h"
#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"
#include "platform/runtime/system.h"
#include "platform/runtime/units.h"
#include "vektrum/graph/scaling/dropped_lines.h"
#include "vektrum/graph/file_writing.h"
#include "vektrum/curves/curve_builder.h"

namespace vektrum {

using platform::OpenMode;

namespace {

constexpr float kMaxRetries = 10.0f;

// One read of an x y pair: its status. With `dropped`, the line of a read that fails is noted.
template <typename Real>
int read_pair(int unit, Real& x, Real& y, platform::ListReadOptions options,
              DroppedLines* dropped) {
    // A record the peek cannot read fails this read, as the read itself would have.
    std::string line;
    const int peeked = dropped ? peek_record(unit, line) : 0;
    int status = peeked;
    if (status == 0) platform::read_list(unit, {&x, &y}, &status, options);
    if (status != 0 && dropped) dropped->note(peeked, line);
    return status;
}

template <typename Real>
bool read_with_retries(int unit, Real& x, Real& y, platform::ListReadOptions options,
                       DroppedLines* dropped = nullptr) {
    float retry_counter = 0.0f;
    for (;;) {
        if (read_pair(unit, x, y, options, dropped) == 0) return true;
        if (retry_counter >= kMaxRetries) return false;
        retry_counter += 1.0f;
    }
}

// A heading before the first bar's line, such as "x y uy": at most as many lines as the reading
// has always passed over there.
constexpr int kMostHeadingLines = 10;

// The next line of the unit that is not blank: status 0 and its text, kStatusRecordTooLong for
// a line too long to be read, or the status that ends the reading.
int next_line(int unit, std::string& line) {
    int status = 0;
    do {
        platform::read_record(unit, line, &status);
    } while (status == 0 && line.find_first_not_of(" \t") == std::string::npos);
    return status;
}

bool is_a_line(int status) { return status == 0 || status == platform::kStatusRecordTooLong; }

// A point's line begins with its x, a number (however large); a heading does not.
bool is_heading(std::string_view line) {
    double first = 0.0;
    return platform::read_list_from_text(line, {&first}, {.non_finite = true}) != 0;
}

// The third of the line's three values, `bar` when it is left null; none when the line does not
// give three single-precision values. A bar never comes from the next line.
std::optional<float> bar_of(std::string_view line, float bar) {
    float x = 0.0f;
    float y = 0.0f;
    if (platform::read_list_from_text(line, {&x, &y, &bar}) != 0) return std::nullopt;
    return bar;
}

}  // namespace

bool read_point_with_retries(int unit, float& x, float& y, platform::ListReadOptions options) {
    return read_with_retries(unit, x, y, options);
}

bool read_point_with_retries(int unit, double& x, double& y, platform::ListReadOptions options) {
    return read_with_retries(unit, x, y, options);
}

void warn_too_many_points(std::string_view file) {
    platform::MESSAGEBOXQQ(std::string(file) + " holds more than 500 points; only the first 500 "
                                               "are drawn.",
                           "Attention", platform::MB_ICONEXCLAMATION);
}

std::int32_t read_points_with_retries(std::string_view file, PointArray& xs, PointArray& ys,
                                      platform::ListReadOptions options) {
    int status = 0;
    platform::open_unit(kPointFileUnit, file, OpenMode::OpenOrCreate, &status);
    if (status != 0) return -1;
    std::int32_t count = 0;
    DroppedLines dropped;
    while (count < kMaxPoints && read_with_retries(kPointFileUnit, xs(count + 1), ys(count + 1),
                                                   options, &dropped))
        ++count;
    if (count == kMaxPoints) {
        float x = 0.0f;
        float y = 0.0f;
        if (read_point_with_retries(kPointFileUnit, x, y, options)) warn_too_many_points(file);
    } else {
        note_lines_left(kPointFileUnit, dropped);
    }
    keep_dropped_lines(file, dropped);
    platform::close_unit(kPointFileUnit, &status);
    return count;
}

void read_error_bars(std::int32_t error_bar_option, std::int32_t data_count, PointArray& sizes) {
    const std::int32_t points = std::min<std::int32_t>(data_count, kMaxPoints);
    auto clear_sizes = [&] {
        for (std::int32_t i = 1; i <= points; ++i) sizes(i) = 0.0f;
    };
    if (error_bar_option != 1) {
        clear_sizes();
        return;
    }
    int status = 0;
    platform::open_unit(kPointFileUnit, "GRAFIC2.DAT", OpenMode::OpenOrCreate, &status);
    if (status != 0) {
        clear_sizes();
        return;
    }
    DroppedLines dropped;
    dropped.gives = "error bar";
    std::string line;
    status = next_line(kPointFileUnit, line);
    for (int passed = 0; passed < kMostHeadingLines && status == 0 && is_heading(line); ++passed)
        status = next_line(kPointFileUnit, line);
    // Line by line: a line that gives no bar leaves its point as it was, and the next point
    // still takes its own line.
    for (std::int32_t i = 1; i <= points && is_a_line(status); ++i) {
        const std::optional<float> bar = status == 0 ? bar_of(line, sizes(i)) : std::nullopt;
        if (bar)
            sizes(i) = *bar;
        else
            dropped.note(status, line);
        status = next_line(kPointFileUnit, line);
    }
    keep_dropped_lines("GRAFIC2.DAT", dropped);
    platform::close_unit(kPointFileUnit, &status);
}

std::int32_t read_extra_curve(std::string_view file, PointArray& xs, PointArray& ys) {
    platform::open_unit(kPointFileUnit, file, OpenMode::OpenOrCreate);
    std::int32_t count = 0;
    int status = 0;
    DroppedLines dropped;
    while (count < kMaxPoints) {
        status = read_pair(kPointFileUnit, xs(count + 1), ys(count + 1), {}, &dropped);
        if (status != 0) {
            note_lines_left(kPointFileUnit, dropped);
            break;
        }
        ++count;
    }
    if (count == kMaxPoints) {
        float x = 0.0f;
        float y = 0.0f;
        platform::read_list(kPointFileUnit, {&x, &y}, &status);
        if (status == 0) warn_too_many_points(file);
    }
    keep_dropped_lines(file, dropped);
    platform::close_unit(kPointFileUnit);
    return count;
}

CurveBuilderRoutine curve_builder_routine = BUILD_CURVE_FILES;

// inifim.d lives only while the builder runs, so it is not synced: a power cut can cost
// nothing that the next drawing does not write again.
bool build_curves_over(float initial_x, float final_x, std::int32_t point_count) {
    const FileWrite interval = write_whole_file(
        kIntervalFileUnit, "inifim.d",
        {platform::list_record(
             {platform::RoundTripSingle{initial_x}, platform::RoundTripSingle{final_x}}),
         platform::list_record({point_count})},
        platform::OpenMode::SafeReplaceUnsynced);
    if (!interval.written) {
        warn_not_written("The curve interval could not be written to inifim.d", interval.reason,
                         "The curves are drawn as their files hold them.");
        return false;
    }
    curve_builder_routine();
    platform::DELFILESQQ("inifim.d");
    return true;
}

}  // namespace vektrum

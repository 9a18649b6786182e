#include "vektrum/graph/scaling/point_files.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// One read of an x y pair: its status. With `dropped`, the lines of a read that fails are
// noted: every line it took, as it goes on over blank lines and a line of one value. A value
// that a null or a '/' would leave as an earlier point had it is none: the read fails. With
// `taken`, the lines it took, as the read saw them.
template <typename Real>
int read_pair(int unit, Real& x, Real& y, platform::ListReadOptions options,
              DroppedLines* dropped, std::vector<std::string>* taken = nullptr) {
    const platform::ListTarget pair[] = {&x, &y};
    std::vector<std::string> lines;
    int status = 0;
    options.every_target_from_text = true;
    platform::read_list_taking_records(unit, pair, lines, &status, options);
    if (status != 0 && dropped) dropped->note_failed_read(status, lines);
    if (taken) *taken = std::move(lines);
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

// Whether a failed read of a pair failed on what its lines hold, the file going on after them
// (not at its end, nor where the system could not read it).
bool failed_on_its_lines(int status) {
    return status == platform::kStatusBadValue || status == platform::kStatusRecordTooLong;
}

// The line that holds the next data point's bar: the next line that gives a point by the data
// file's own reading, so that a line either file holds besides its points (a heading, a note, a
// point the data file leaves out) puts no bar out of step. False at the end of the file.
bool next_point_line(int unit, std::string& line) {
    for (;;) {
        float x = 0.0f;
        float y = 0.0f;
        std::vector<std::string> lines;
        const int status = read_pair(unit, x, y, {}, nullptr, &lines);  // GRAFIC1.DAT's options
        if (status == 0) {
            // The point's line is the last one its read took, as the read saw it: past the
            // byte-order mark of a first line, so the bar is read as the point was.
            line = std::move(lines.back());
            return true;
        }
        if (!failed_on_its_lines(status)) return false;
    }
}

// The third of the line's three values; none when the line does not give three single-precision
// values, or leaves the third null. A bar never comes from the next line.
std::optional<float> bar_of(std::string_view line) {
    float x = 0.0f;
    float y = 0.0f;
    float bar = std::numeric_limits<float>::quiet_NaN();  // a null bar leaves it so
    if (platform::read_list_from_text(line, {&x, &y, &bar}) != 0 || std::isnan(bar))
        return std::nullopt;
    return bar;
}

}  // namespace

bool read_point(int unit, double& x, double& y, platform::ListReadOptions options) {
    return read_pair(unit, x, y, options, nullptr) == 0;
}

bool read_point_with_retries(int unit, float& x, float& y, platform::ListReadOptions options,
                             DroppedLines* dropped) {
    return read_with_retries(unit, x, y, options, dropped);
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
    // Past the 500th point the reading goes on by the same rule, up to a 501st point, so that a
    // line there that gives no point is said like any other.
    float x = 0.0f;
    float y = 0.0f;
    if (count == kMaxPoints && read_with_retries(kPointFileUnit, x, y, options, &dropped))
        warn_too_many_points(file);
    else
        note_lines_left(kPointFileUnit, dropped);
    keep_dropped_lines(file, dropped);
    platform::close_unit(kPointFileUnit, &status);
    return count;
}

void read_error_bars(std::int32_t error_bar_option, std::int32_t data_count, PointArray& sizes) {
    const std::int32_t points = std::min<std::int32_t>(data_count, kMaxPoints);
    // A point that gets no bar below has none, whatever an earlier drawing read.
    for (std::int32_t i = 1; i <= points; ++i) sizes(i) = 0.0f;
    if (error_bar_option != 1) return;
    int status = 0;
    platform::open_unit(kPointFileUnit, "GRAFIC2.DAT", OpenMode::OpenOrCreate, &status);
    if (status != 0) return;
    DroppedLines dropped;
    dropped.gives = "error bar";
    std::string line;
    std::int32_t i = 1;
    for (; i <= points && next_point_line(kPointFileUnit, line); ++i) {
        if (const std::optional<float> bar = bar_of(line))
            sizes(i) = *bar;
        else
            dropped.note(line);
    }
    dropped.note_points_without_line(i, points);
    keep_dropped_lines("GRAFIC2.DAT", dropped);
    platform::close_unit(kPointFileUnit, &status);
}

std::int32_t read_extra_curve(std::string_view file, PointArray& xs, PointArray& ys) {
    platform::open_unit(kPointFileUnit, file, OpenMode::OpenOrCreate);
    std::int32_t count = 0;
    DroppedLines dropped;
    while (count < kMaxPoints &&
           read_pair(kPointFileUnit, xs(count + 1), ys(count + 1), {}, &dropped) == 0)
        ++count;
    // A 501st pair is read to tell a file that holds more; a read there that fails ends the
    // curve as any other does, and its lines are said.
    float x = 0.0f;
    float y = 0.0f;
    if (count == kMaxPoints && read_pair(kPointFileUnit, x, y, {}, &dropped) == 0)
        warn_too_many_points(file);
    else
        note_lines_left(kPointFileUnit, dropped);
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

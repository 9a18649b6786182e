#pragma once
// Readers of the point files (data points, curves and bands, error bars, extra curves) and the
// writer of the curve interval handed to the curve builder.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/runtime/list_io.h"
#include "vektrum/graph/graph_statics.h"

namespace vektrum {

// Units of the graph routine's files.
constexpr int kPointFileUnit = 12;
constexpr int kIntervalFileUnit = 13;

// The curve and band files: the builder writes Infinity, -Infinity or NaN where a value
// overflows single precision; they are read as such and the rest of the file still loads.
constexpr platform::ListReadOptions kCurveFileReading{.non_finite = true};

struct DroppedLines;

// One read of an x y pair from an open unit: true when it gives a point. A point is two values
// the file's own text holds: a read that meets a null value (a comma with no value before it),
// an empty one (a sheet's empty cell: a comma after x, or a tab on x's line, that ends a line,
// as an empty last cell leaves it; a tab before the only value of a line, as an empty first
// cell leaves it) or a '/' before both gives none, and the next read starts on the line after.
// A line that holds both values gives them, whatever tabs stand before or between them.
bool read_point(int unit, double& x, double& y, platform::ListReadOptions options = {});

// Reads the next x y pair of an open unit. A failed read is repeated on the next record, at
// most 10 times in a row; false when the 11th failure in a row ends the file. With `dropped`,
// the lines of every failed read are noted there.
bool read_point_with_retries(int unit, float& x, float& y, platform::ListReadOptions options = {},
                             DroppedLines* dropped = nullptr);
bool read_point_with_retries(int unit, double& x, double& y,
                             platform::ListReadOptions options = {});

// Reads a point file (created empty when missing) into the arrays by the retry rule and returns
// the number of points, or -1 when the file cannot be opened. The arrays hold 500 points: a
// file with more gives one warning and its first 500. Lines that gave no point, before the
// 500th point or after it, are kept for the warning of the drawing (dropped_lines.h).
std::int32_t read_points_with_retries(std::string_view file, PointArray& xs, PointArray& ys,
                                      platform::ListReadOptions options = {});

// The warning of a file that holds more points than the arrays do.
void warn_too_many_points(std::string_view file);

// GRAFIC2.DAT: its lines are taken by the data file's reading, a line that would give no point
// there passed over, and the third value of the k-th line that gives a point is the error-bar
// size of data point k. A point whose line gives no bar (none, null, unreadable), or that has
// no line, has size 0 and is kept for the warning of the drawing (dropped_lines.h). Without the
// error-bar option (only 1 turns it on), or when the file cannot be opened, all sizes are 0.
void read_error_bars(std::int32_t error_bar_option, std::int32_t data_count, PointArray& sizes);

// An extra curve: pairs up to the first read that fails (no retries); of a file with more than
// 500, one warning and its first 500. A file that can be neither opened nor created ends the
// program through the run-time report. The line that failed and those after it, also past the
// 500th point, are kept for the warning of the drawing.
std::int32_t read_extra_curve(std::string_view file, PointArray& xs, PointArray& ys);

// The curve builder that build_curves_over runs: BUILD_CURVE_FILES, or a stand-in of a test.
using CurveBuilderRoutine = std::function<void()>;
extern CurveBuilderRoutine curve_builder_routine;

// Writes the curve interval to inifim.d, runs the curve builder on it and deletes the file,
// whatever the builder did. The ends are written so that the builder reads back the same
// single-precision values. When inifim.d cannot be written (a full disk, say) the user is
// warned, no cut file stays and the builder does not run: false.
bool build_curves_over(float initial_x, float final_x, std::int32_t point_count);

}  // namespace vektrum

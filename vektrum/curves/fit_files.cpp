/*
 * Reads the fit input, the fit result and the curve interval through three numbered units, keeping
 * only what the curve builder uses. The input is walked by skipping header lines and reading past
 * data values by count. From it the code keeps the counts, start values, degrees flag, model
 * number and extra model values. The result gives p fitted values, then, unless the first is the
 * no-fit mark, a p by p matrix and a scale. The input must be read first, since its parameter
 * count p sizes the result reads. Any count outside the storage limits ends the program through
 * require_within.
 */
#include "vektrum/curves/fit_files.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/fixed_text.h"
#include "platform/runtime/list_io.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/units.h"

namespace vektrum {
namespace {

// Distinct from one another and from the builder's output unit 24.
constexpr int kFitInputUnit = 21;
constexpr int kFitResultUnit = 22;
constexpr int kIntervalUnit = 23;

constexpr const char* kFitInputName = "DADOS.DAD";
constexpr const char* kFitResultName = "SOAIS.DAD";
constexpr const char* kIntervalName = "INIFIM.D";

// The data of one fit never holds more points than the suite's own storage.
constexpr std::int32_t kMaxDataPoints = 500;

// Ends the program, naming the file and the value, when a count lies outside what the
// builder can hold.
void require_within(const char* file, const char* what, std::int32_t value, std::int32_t lowest,
                    std::int32_t highest) {
    // Both limits are inclusive: with limits 1 and 10, a p of 10 passes and 11 ends the program.
    if (value >= lowest && value <= highest) return;
    platform::fatal_runtime_error(std::string(file) + ": " + what + " " + std::to_string(value) +
                                  " outside " + std::to_string(lowest) + " to " +
                                  std::to_string(highest));
}

void skip_lines(int unit, int count) {
    std::string line;
    // Each read consumes one whole record, whatever it holds.
    for (int i = 0; i < count; ++i) platform::read_record(unit, line);
}

std::int32_t read_integer(int unit) {
    std::int32_t value = 0;
    platform::read_list(unit, {&value});
    return value;
}

// One free-format read of `count` values that are only read past.
template <typename T>
void read_past_values(int unit, std::int32_t count) {
    // Every target points at this one scratch value, so each value read overwrites the last; T
    // decides whether values are parsed as double or float.
    T scratch{};
    const std::vector<platform::ListTarget> targets(static_cast<std::size_t>(count), &scratch);
    platform::read_list(unit, targets);
}

// One free-format read of `count` doubles into entries 1..count.
void read_doubles(int unit, std::int32_t count, ParameterVector& values) {
    std::vector<platform::ListTarget> targets;
    // Entries are 1-based; count was checked against kMaxParameters first.
    for (std::int32_t i = 1; i <= count; ++i) targets.emplace_back(&values(i));
    platform::read_list(unit, targets);
}

void read_fit_input(int unit, FitInput& input) {
    platform::FixedText<72> title;
    platform::read_line(unit, title);
    skip_lines(unit, 3);

    const std::int32_t m = read_integer(unit);
    require_within(kFitInputName, "number of data points", m, 1, kMaxDataPoints);
    // k is not range-checked; a k of zero or less reads no column blocks.
    const std::int32_t k = read_integer(unit);
    const std::int32_t p = read_integer(unit);
    require_within(kFitInputName, "number of parameters", p, 1, kMaxParameters);

    // The data themselves: the curve grid replaces the x values.
    for (std::int32_t column = 1; column <= k; ++column) {
        // Each column block is two lines, m doubles, two lines, then m floats.
        skip_lines(unit, 2);
        read_past_values<double>(unit, m);
        skip_lines(unit, 2);
        read_past_values<float>(unit, m);
    }
    for (int group = 1; group <= 2; ++group) {
        skip_lines(unit, 2);
        read_past_values<float>(unit, m);
    }

    skip_lines(unit, 2);
    // Zeroed first, so entries past p stay zero.
    input.start_values.fill(0.0);
    read_doubles(unit, p, input.start_values);

    skip_lines(unit, 1);
    // Read and discarded, as is the 12-character field after it.
    read_integer(unit);
    double unused_field = 0.0;
    platform::read_number_field(unit, 12, unused_field);
    skip_lines(unit, 1);

    read_integer(unit);
    read_integer(unit);
    const std::int32_t degrees_flag = read_integer(unit);
    read_integer(unit);
    const std::int32_t model_number = read_integer(unit);
    require_within(kFitInputName, "model number", model_number, 0, kMaxModelNumber);

    // Models 11 and 13 read only the second extra, model 12 both; any other model leaves both
    // extras as they were.
    if (model_number == 11 || model_number == 13) {
        platform::read_list(unit, {&input.model_extra_2});
    } else if (model_number == 12) {
        platform::read_list(unit, {&input.model_extra_1, &input.model_extra_2});
    }

    input.point_count = m;
    input.x_column_count = k;
    input.parameter_count = p;
    input.degrees_flag = degrees_flag;
    input.model_number = model_number;
}

void read_fit_result(int unit, std::int32_t p, FitResult& result) {
    // Reset, so that a no-fit leaves has_fit false and the matrix and scale zero.
    result = FitResult{};
    ParameterVector fitted;
    read_doubles(unit, p, fitted);
    // With the mark, nothing further is read, and the start values stand.
    if (is_no_fit_mark(fitted(1))) return;

    for (std::int32_t a = 1; a <= p; ++a) {
        std::vector<platform::ListTarget> row;
        // One read per row: row a takes values b = 1 to p.
        for (std::int32_t b = 1; b <= p; ++b) row.emplace_back(&result.fit_matrix(a)(b));
        platform::read_list(unit, row);
    }
    platform::read_list(unit, {&result.fit_scale});
    result.fitted_values = fitted;
    result.has_fit = true;
}

void read_curve_interval(CurveInterval& interval) {
    platform::open_unit(kIntervalUnit, kIntervalName, platform::OpenMode::OpenOrCreate);
    platform::read_list(kIntervalUnit, {&interval.initial_x, &interval.final_x});
    interval.point_count = read_integer(kIntervalUnit);
    platform::close_unit(kIntervalUnit);
    // N below 2 is refused, as the builder divides by N - 1 when laying its grid.
    require_within(kIntervalName, "number of points", interval.point_count, 2, kMaxPoints);
}

}  // namespace

bool is_no_fit_mark(double first_fitted_value) {
    // However the fitting program wrote 1.0e32, it is the same single-precision value. (A value
    // beyond the single range, or NaN, is not converted at all.)
    if (!(std::fabs(first_fitted_value) <= std::numeric_limits<float>::max())) return false;
    return static_cast<float>(first_fitted_value) == 1.0e32f;
}

void read_fit_files(FitFiles& files) {
    platform::open_unit(kFitInputUnit, kFitInputName, platform::OpenMode::Existing);
    platform::open_unit(kFitResultUnit, kFitResultName, platform::OpenMode::Existing);

    read_fit_input(kFitInputUnit, files.input);
    platform::close_unit(kFitInputUnit);

    // p comes from the input read just above.
    read_fit_result(kFitResultUnit, files.input.parameter_count, files.result);
    platform::close_unit(kFitResultUnit);

    read_curve_interval(files.interval);
}

}  // namespace vektrum

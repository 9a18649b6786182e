#include "vektrum/curves/curve_builder.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "platform/runtime/array1.h"
#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_format.h"
#include "platform/runtime/units.h"
#include "vektrum/curves/fit_files.h"
#include "vektrum/models/model_library.h"
#include "vektrum/model_types.h"

namespace vektrum {
namespace {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "the rounding points below rely on IEEE single and double precision");

constexpr int kOutputUnit = 24;

// pi as a single-precision value, used in double arithmetic for the degree conversions.
constexpr double kPiSingle = static_cast<double>(3.14159265358979323846f);
// Values of smaller magnitude are written as zero in the curve and confidence band files.
constexpr double kZeroThreshold = static_cast<double>(1.0e-35f);
constexpr double kRelativeDerivativeStep = 5.0e-8;

float to_single(double value) { return static_cast<float>(value); }

// The builder's working values: static data of the whole run, as the graph routine calls it
// once per full drawing and nothing else may run it meanwhile.
struct CurveBuilderStorage {
    FitFiles files;
    ParameterVector parameters;  // P
    std::int32_t point_count = 0;  // N
    bool degree_model = false;
    CurveArray grid;         // X
    CurveArray values;       // Y, and the running value of the band files
    CurveArray base_values;  // b
    platform::Array1<CurveArray, kMaxParameters> derivatives;  // g(j)(i)
    CurveArray confidence_half_widths;                         // h
    platform::Array1<float, kMaxPoints> prediction_half_widths;  // w
    float grid_step = 0.0f;        // d
    float derivative_step = 0.0f;  // delta
    float band_factor = 0.0f;      // f
    // Every file's text is composed before any file is opened, so that a failure while the
    // values are computed leaves the previous curve files whole. One text per file, each line
    // with its line end, as a drawing writes thousands of lines.
    std::string curve_lines;
    std::string upper_confidence_lines;
    std::string lower_confidence_lines;
    std::string upper_prediction_lines;
    std::string lower_prediction_lines;
};

CurveBuilderStorage storage;

void evaluate_model() {
    const FitInput& input = storage.files.input;
    EVAL_MODEL(storage.point_count, input.model_number, input.model_extra_1,
               input.model_extra_2, storage.parameters, storage.values, storage.grid);
}

double zeroed_when_tiny(double value) { return std::fabs(value) < kZeroThreshold ? 0.0 : value; }

constexpr std::string_view kLineEnd = "\r\n";

// Appended to the file's text in place: a drawing writes thousands of these lines.
void add_curve_line(std::string& text, double x, double y, std::int32_t point,
                    std::string_view comment) {
    platform::append_E(text, x, 13, 7);
    text += ' ';
    platform::append_E(text, y, 13, 7);
    text += "  <-- ";
    text += platform::format_I(point, 3);
    text += comment;
    text += kLineEnd;
}

void add_prediction_line(std::string& text, double x, double y) {
    platform::append_E(text, x, 11, 5);
    text += ' ';
    platform::append_E(text, y, 11, 5);
    text += kLineEnd;
}

void convert_grid_to_radians() {
    if (!storage.degree_model) return;
    for (std::int32_t i = 1; i <= storage.point_count; ++i)
        storage.grid(i) = storage.grid(i) * kPiSingle / 180.0;
}

void convert_grid_to_degrees() {
    if (!storage.degree_model) return;
    for (std::int32_t i = 1; i <= storage.point_count; ++i)
        storage.grid(i) = storage.grid(i) * 180.0 / kPiSingle;
}

void take_parameters() {
    const FitFiles& files = storage.files;
    storage.parameters = files.result.has_fit ? files.result.fitted_values
                                              : files.input.start_values;
    const std::int32_t k = files.input.model_number;
    storage.degree_model = files.input.degrees_flag != 0 && (k == 0 || (k >= 59 && k <= 73));
    storage.point_count = files.interval.point_count;
}

// Even grid from the initial to the final x; the last point is the final x itself.
void lay_grid() {
    const std::int32_t n = storage.point_count;
    CurveArray& x = storage.grid;
    x(1) = storage.files.interval.initial_x;
    x(n) = storage.files.interval.final_x;
    if (storage.degree_model) {
        x(1) = x(1) * kPiSingle / 180.0;
        x(n) = x(n) * kPiSingle / 180.0;
    }
    storage.grid_step = to_single((x(n) - x(1)) / static_cast<double>(n - 1));
    for (std::int32_t i = 2; i <= n - 1; ++i) x(i) = x(i - 1) + storage.grid_step;
}

void compose_curve_lines() {
    storage.curve_lines.clear();
    for (std::int32_t i = 1; i <= storage.point_count; ++i) {
        storage.values(i) = zeroed_when_tiny(storage.values(i));
        add_curve_line(storage.curve_lines, storage.grid(i), storage.values(i), i, " (X,Y)");
    }
}

// Forward differences of the model with respect to each parameter.
void compute_derivatives() {
    const std::int32_t p = storage.files.input.parameter_count;
    for (std::int32_t j = 1; j <= p; ++j) {
        const double parameter = storage.parameters(j);
        storage.derivative_step = std::fabs(parameter) <= kRelativeDerivativeStep
                                      ? to_single(kRelativeDerivativeStep)
                                      : to_single(std::fabs(parameter) * kRelativeDerivativeStep);
        const double step = storage.derivative_step;

        evaluate_model();
        storage.base_values = storage.values;
        storage.parameters(j) = parameter + step;
        evaluate_model();
        // Restored exactly: (P + delta) - delta would lose a parameter far below delta.
        storage.parameters(j) = parameter;

        for (std::int32_t i = 1; i <= storage.point_count; ++i)
            storage.derivatives(j)(i) = (storage.values(i) - storage.base_values(i)) / step;
    }
}

void compute_half_widths() {
    const FitFiles& files = storage.files;
    const std::int32_t p = files.input.parameter_count;
    const double f = storage.band_factor;
    const double s = files.result.fit_scale;
    for (std::int32_t i = 1; i <= storage.point_count; ++i) {
        double variance = 0.0;
        for (std::int32_t a = 1; a <= p; ++a) {
            for (std::int32_t b = 1; b <= p; ++b) {
                variance = variance + storage.derivatives(a)(i) * storage.derivatives(b)(i) *
                                          files.result.fit_matrix(a)(b);
            }
        }
        const double sigma = platform::checked::sqrt(std::fabs(variance));
        const double h = f * sigma;
        storage.confidence_half_widths(i) = h;
        storage.prediction_half_widths(i) =
            to_single(platform::checked::sqrt((f * s) * (f * s) + h * h));
    }
}

// The bands run through Y(i): the lower value starts from the upper one as written.
void compose_band_lines() {
    storage.upper_confidence_lines.clear();
    storage.lower_confidence_lines.clear();
    storage.upper_prediction_lines.clear();
    storage.lower_prediction_lines.clear();
    CurveArray& y = storage.values;
    const CurveArray& x = storage.grid;
    for (std::int32_t i = 1; i <= storage.point_count; ++i) {
        const double h = storage.confidence_half_widths(i);
        y(i) = zeroed_when_tiny(y(i) + h);
        add_curve_line(storage.upper_confidence_lines, x(i), y(i), i, " (X,Y+f*SIGMAY)");
        y(i) = zeroed_when_tiny(y(i) - 2.0 * h);
        add_curve_line(storage.lower_confidence_lines, x(i), y(i), i, " (X,Y-f*SIGMAY)");
        y(i) = y(i) + h;
    }
    for (std::int32_t i = 1; i <= storage.point_count; ++i) {
        const double w = storage.prediction_half_widths(i);
        y(i) = y(i) + w;
        add_prediction_line(storage.upper_prediction_lines, x(i), y(i));
        y(i) = y(i) - 2.0 * w;
        add_prediction_line(storage.lower_prediction_lines, x(i), y(i));
        y(i) = y(i) + w;
    }
}

// Each file takes its old one's place only when written whole. Not synced: every drawing
// builds the files again, so a power cut can cost only files that the next drawing rewrites.
void write_lines(std::string_view name, std::string_view lines) {
    platform::open_unit(kOutputUnit, name, platform::OpenMode::SafeReplaceUnsynced);
    platform::write_bytes(kOutputUnit, lines);
    platform::close_unit(kOutputUnit);
}

// A marker left by an earlier build goes first: should a later file fail, the graph routine
// finds none and does not take a half-new set for a complete one. Returns the marker's name,
// so that the new marker keeps the spelling of the old one.
std::string remove_stale_marker() {
    const std::string name = platform::resolve_name("AVS").string();
    if (platform::file_exists(name)) {
        platform::open_unit(kOutputUnit, name, platform::OpenMode::Existing);
        platform::close_unit_and_delete(kOutputUnit);
    }
    return name;
}

void write_curve_files() {
    const std::string marker = remove_stale_marker();
    write_lines("GRAFIC3.DAT", storage.curve_lines);
    write_lines("GRAF2SUP.DAT", storage.upper_confidence_lines);
    write_lines("GRAF2INF.DAT", storage.lower_confidence_lines);
    write_lines("Predict_sup.dat", storage.upper_prediction_lines);
    write_lines("Predict_inf.dat", storage.lower_prediction_lines);
    // Last: its presence tells the graph routine that the five files are new and complete.
    write_lines(marker, platform::list_record({std::string_view("1")}) + std::string(kLineEnd));
}

}  // namespace

float band_factor_approximation(std::int32_t n) {
    const double q = static_cast<double>(2.4918f) -
                     static_cast<double>(2.8583f) *
                         platform::power(static_cast<double>(n), static_cast<double>(-0.3733f));
    return to_single(static_cast<double>(1.7046f) + 1.0 / (q * q));
}

float band_factor(std::int32_t n) {
    const float t = band_factor_approximation(n);
    return n > 30 ? 2.0f : t;
}

void BUILD_CURVE_FILES() {
    read_fit_files(storage.files);
    take_parameters();

    lay_grid();
    evaluate_model();
    convert_grid_to_degrees();
    compose_curve_lines();

    convert_grid_to_radians();
    compute_derivatives();
    const FitInput& input = storage.files.input;
    storage.band_factor = band_factor(input.point_count - input.parameter_count + 1);
    compute_half_widths();

    evaluate_model();
    convert_grid_to_degrees();
    compose_band_lines();

    write_curve_files();
}

}  // namespace vektrum

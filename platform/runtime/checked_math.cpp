#include "platform/runtime/checked_math.h"

#include "platform/runtime/program_exit.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

double MathErrorRecord::argument_1_double() const {
    double value;
    std::memcpy(&value, argument_1, sizeof value);
    return value;
}

double MathErrorRecord::result_double() const {
    double value;
    std::memcpy(&value, result, sizeof value);
    return value;
}

void MathErrorRecord::set_result_double(double value) {
    std::memcpy(result, &value, sizeof value);
}

namespace {

std::atomic<MathErrorHook> registered_hook{nullptr};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Largest argument whose exponential is still a finite double.
constexpr double kExpOverflowThreshold = 709.782712893384;

// The double the library uses for pi/180 in the degree functions.
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

const char* kind_words(std::int32_t kind) {
    switch (kind) {
        case kArgumentDomain: return "argument domain";
        case kSingularity: return "argument singularity";
        case kOverflow: return "overflow range";
        case kUnderflow: return "underflow range";
        case kTotalLossOfPrecision:
        case kPartialLossOfPrecision: return "loss of precision";
        default: return "unknown kind";
    }
}

// Hands a failure to the program's hook and returns the value the failing call gives back.
// Kept out of line: the checks on the fast path stay small.
[[gnu::noinline, gnu::cold]] double report(std::string_view name, MathErrorKind kind,
                                           double argument, double default_result) {
    const MathErrorHook hook = registered_hook.load();
    if (hook == nullptr) return default_result;

    MathErrorRecord record;
    record.kind = kind;
    record.value_type = 2;
    std::memcpy(record.argument_1, &argument, sizeof argument);
    record.set_result_double(default_result);

    // The hook gets a terminated copy of the name: it may treat it as a C text.
    const std::string name_text(name);
    std::int16_t return_code = 0;
    hook(name_text.c_str(), static_cast<std::int16_t>(name_text.size()), record, return_code);
    if (return_code == 0) {
        fatal_runtime_error("Math error in function " + name_text + ": " +
                            kind_words(record.kind));
    }
    return record.result_double();
}

bool is_whole(double v) { return std::isfinite(v) && std::trunc(v) == v; }

// Whole numbers of 2^53 and above are all even, so halving stays exact.
bool is_odd_whole(double v) { return is_whole(v) && std::fmod(v, 2.0) != 0.0; }

// The remainder of v by 360 with the sign of v; exact in floating point.
double degrees_remainder(double v) { return std::fmod(v, 360.0); }

}  // namespace

void MATHERRQQ(MathErrorHook hook) { registered_hook.store(hook); }

namespace checked {

double log(double v) {
    if (v == 0.0) return report("log", kSingularity, v, -kInfinity);
    if (!(v > 0.0)) return report("log", kArgumentDomain, v, kNaN);
    return std::log(v);
}

double log10(double v) {
    if (v == 0.0) return report("log10", kSingularity, v, -kInfinity);
    if (!(v > 0.0)) return report("log10", kArgumentDomain, v, kNaN);
    return std::log10(v);
}

double sqrt(double v) {
    // -0 is not below zero: its root is -0.
    if (!(v >= 0.0)) return report("sqrt", kArgumentDomain, v, kNaN);
    return std::sqrt(v);
}

double exp(double v) {
    // No underflow report: a result below the normal range is negligible, not an error.
    // +infinity gives +infinity and -infinity 0, as a limit, without a report.
    if (std::isnan(v)) return report("exp", kArgumentDomain, v, kNaN);
    if (v > kExpOverflowThreshold && std::isfinite(v))
        return report("exp", kOverflow, v, kInfinity);
    return std::exp(v);
}

double sin(double v) {
    if (!std::isfinite(v)) return report("sin", kArgumentDomain, v, kNaN);
    return std::sin(v);
}

double cos(double v) {
    if (!std::isfinite(v)) return report("cos", kArgumentDomain, v, kNaN);
    return std::cos(v);
}

double tan(double v) {
    if (!std::isfinite(v)) return report("tan", kArgumentDomain, v, kNaN);
    return std::tan(v);
}

double asin(double v) {
    if (!(v >= -1.0 && v <= 1.0)) return report("asin", kArgumentDomain, v, kNaN);
    return std::asin(v);
}

double acos(double v) {
    if (!(v >= -1.0 && v <= 1.0)) return report("acos", kArgumentDomain, v, kNaN);
    return std::acos(v);
}

double atan(double v) {
    if (std::isnan(v)) return report("atan", kArgumentDomain, v, kNaN);
    return std::atan(v);
}

// An infinite argument gives its infinity without a report; only a finite argument can
// overflow.
double sinh(double v) {
    if (std::isnan(v)) return report("sinh", kArgumentDomain, v, kNaN);
    const double result = std::sinh(v);
    if (std::isinf(result) && std::isfinite(v)) return report("sinh", kOverflow, v, result);
    return result;
}

double cosh(double v) {
    if (std::isnan(v)) return report("cosh", kArgumentDomain, v, kNaN);
    const double result = std::cosh(v);
    if (std::isinf(result) && std::isfinite(v)) return report("cosh", kOverflow, v, result);
    return result;
}

double tanh(double v) {
    if (std::isnan(v)) return report("tanh", kArgumentDomain, v, kNaN);
    return std::tanh(v);
}

double sind(double v) {
    if (!std::isfinite(v)) return report("sind", kArgumentDomain, v, kNaN);
    const double r = degrees_remainder(v);
    if (r == 0.0 || r == 180.0) return 0.0;
    if (r == 90.0) return 1.0;
    if (r == 270.0) return -1.0;
    return std::sin(r * kRadiansPerDegree);
}

double cosd(double v) {
    if (!std::isfinite(v)) return report("cosd", kArgumentDomain, v, kNaN);
    const double r = degrees_remainder(v);
    if (r == 0.0) return 1.0;
    if (r == 90.0 || r == 270.0) return 0.0;
    if (r == 180.0) return -1.0;
    return std::cos(r * kRadiansPerDegree);
}

double tand(double v) {
    if (!std::isfinite(v)) return report("tand", kArgumentDomain, v, kNaN);
    return std::tan(v * kRadiansPerDegree);
}

double atand(double v) {
    if (std::isnan(v)) return report("atand", kArgumentDomain, v, kNaN);
    return std::atan(v) * kDegreesPerRadian;
}

// nint and floor stand for whole numbers, which have no -0: adding +0 turns -0 into +0 and
// leaves every other value, the infinities and NaN included, as it is.
double floor(double v) {
    if (std::isnan(v)) return report("floor", kArgumentDomain, v, kNaN);
    return std::floor(v) + 0.0;
}

double nint(double v) { return anint(v) + 0.0; }

// std::round rounds halves away from zero without the double rounding of cut(v + 0.5).
double anint(double v) { return std::round(v); }

double aint(double v) { return std::trunc(v); }

}  // namespace checked

double power(double u, double v) {
    if (std::isnan(u) || std::isnan(v)) return kNaN;
    // The square as a product is correctly rounded, for every u; std::pow is not always.
    if (v == 2.0) return u * u;
    // 1 and -1 to an infinite power have no limit.
    if (std::isinf(v) && std::fabs(u) == 1.0) return kNaN;
    if (u > 0.0) return std::pow(u, v);
    // -infinity to a finite exponent that is not whole: +infinity above 0, +0 below, as the
    // limit of |u|^v (std::pow agrees; the negative-base rule below would give NaN).
    if (std::isinf(u)) return std::pow(u, v);
    if (u < 0.0) {
        // An infinite exponent acts on the magnitude: +infinity or 0.
        if (std::isinf(v)) return std::pow(-u, v);
        if (!is_whole(v)) return kNaN;
        const double magnitude = std::pow(-u, v);
        return is_odd_whole(v) ? -magnitude : magnitude;
    }
    // u is +0 or -0.
    if (v == 0.0) return 1.0;
    const bool negative_zero_odd = std::signbit(u) && is_odd_whole(v);
    if (v > 0.0) return negative_zero_odd ? -0.0 : 0.0;
    return negative_zero_odd ? -kInfinity : kInfinity;
}

}  // namespace platform

#pragma once
// Helpers of the model tests: one-point evaluation and a math-error hook that records reports.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "vektrum/models/model_library.h"

namespace models_test {

struct Report {
    std::string name;
    std::int32_t kind;
    double argument;
};

// What the hook does after recording: let the failing call return its result (so every later
// call of the formula shows up too), or end the evaluation as the program's handler would.
enum class HookMode { kContinue, kStop };

// Thrown by the hook in kStop mode: the evaluation never gets a value back.
struct MathFailure {
    Report report;
};

inline std::vector<Report> reports;
inline HookMode hook_mode = HookMode::kContinue;

inline void recording_hook(const char* name, std::int16_t length,
                           platform::MathErrorRecord& record, std::int16_t& return_code) {
    Report report{std::string(name, static_cast<std::size_t>(length)), record.kind,
                  record.argument_1_double()};
    reports.push_back(report);
    return_code = 1;
    if (hook_mode == HookMode::kStop) throw MathFailure{report};
}

// Installs the recording hook for the lifetime of the object.
class RecordingHook {
public:
    explicit RecordingHook(HookMode mode) {
        reports.clear();
        hook_mode = mode;
        platform::MATHERRQQ(recording_hook);
    }
    ~RecordingHook() { platform::MATHERRQQ(nullptr); }
    RecordingHook(const RecordingHook&) = delete;
    RecordingHook& operator=(const RecordingHook&) = delete;
};

// A parameter vector from A, B, ... in order; the rest stay 0.
inline vektrum::ParameterVector parameters(std::initializer_list<double> values) {
    vektrum::ParameterVector p;
    std::ptrdiff_t i = 1;
    for (double v : values) p(i++) = v;
    return p;
}

// Model k at one x, through EVAL_MODEL.
inline double model_value(std::int32_t k, const vektrum::ParameterVector& p, double x) {
    vektrum::CurveArray xs;
    vektrum::CurveArray ys;
    xs(1) = x;
    vektrum::EVAL_MODEL(1, k, 0.0f, 0.0f, p, ys, xs);
    return ys(1);
}

// Equal as doubles to the last bit (so +0 and -0 differ); any two NaNs count as equal.
inline bool same_double(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The library's value at run time: the compiler folds std:: calls on constants with its own,
// correctly rounded arithmetic, which may differ from the library in the last bit.
inline double at_run_time(double (*f)(double), double v) {
    volatile double argument = v;
    return f(argument);
}

}  // namespace models_test

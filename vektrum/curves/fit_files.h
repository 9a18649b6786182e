#pragma once
// The three files the curve builder reads from the current folder: the fit input DADOS.DAD and
// the fit result SOAIS.DAD, left by the suite's fitting program, and the interval file INIFIM.D,
// written by the graph routine just before each build. A missing or short file, or a value that
// cannot be read, ends the program through the run-time's fatal report; so does a count the
// builder's storage cannot hold, before any curve file is touched.
#include <cstdint>

#include "platform/runtime/array1.h"
#include "vektrum/model_types.h"

namespace vektrum {

constexpr int kMaxParameters = 10;
constexpr int kMaxModelNumber = 208;

// M(a)(b): value b of row a.
using FitMatrix = platform::Array1<platform::Array1<double, kMaxParameters>, kMaxParameters>;

// What the builder uses of the fit input; the rest of the file is read past.
struct FitInput {
    std::int32_t point_count = 0;      // m
    std::int32_t x_column_count = 0;   // k
    std::int32_t parameter_count = 0;  // p
    ParameterVector start_values;      // 1..p from the file, the rest zero
    std::int32_t degrees_flag = 0;     // nonzero: x values are angles in degrees
    std::int32_t model_number = 0;     // K: 0 the user's formula, 1..208 built-in
    // Carried for models 11, 12 and 13 only; a value the file does not hold keeps its value.
    float model_extra_1 = 0.0f;
    float model_extra_2 = 0.0f;
};

struct FitResult {
    bool has_fit = false;  // false: the no-fit mark, the start values stand
    ParameterVector fitted_values;  // 1..p, the rest zero
    FitMatrix fit_matrix;           // zero without a fit
    float fit_scale = 0.0f;         // s, zero without a fit
};

struct CurveInterval {
    double initial_x = 0.0;
    double final_x = 0.0;
    std::int32_t point_count = 0;  // N
};

struct FitFiles {
    FitInput input;
    FitResult result;
    CurveInterval interval;
};

// The first fitted value that marks "no fit": 1.0e32 as a single-precision value.
bool is_no_fit_mark(double first_fitted_value);

// Reads the three files in the builder's order: DADOS.DAD and SOAIS.DAD are both opened before
// either is read, INIFIM.D is created empty when missing (and then fails at its first read).
void read_fit_files(FitFiles& files);

}  // namespace vektrum

#pragma once
// The 208 built-in models: each one formula of x and the parameters A to G.
//
// How the formulas are written, since their values depend on it to the last bit:
// - the grouping is the written one: operators of one level from the left, no regrouping;
// - whole powers of x are products (x*x, (x*x)*x, (x*x)*(x*x), ...), never calls of the power,
//   and a squared bracket is the bracket times itself;
// - u^v is platform::power, every other function a platform::checked one, which reports a
//   failure to the math-error hook;
// - where both operands of an operation call functions that can report, the right operand is
//   computed first (held in a local): it decides which failure is reported. The power never
//   reports, so its place among the calls is free.
#include <array>
#include <cstdint>

namespace vektrum {

// The parameters a built-in formula may read: no built-in model reads H, I or J.
struct ModelParameters {
    double A, B, C, D, E, F, G;
};

using BuiltinModel = double (*)(double x, const ModelParameters& p);

inline constexpr std::int32_t kBuiltinModelCount = 208;

// Indexed by the model number; entry 0 stays empty (model 0 is the user's formula).
using BuiltinModelTable = std::array<BuiltinModel, kBuiltinModelCount + 1>;

const BuiltinModelTable& builtin_models();

// Each fills its range of the table.
void add_models_1_to_58(BuiltinModelTable& models);
void add_models_59_to_73(BuiltinModelTable& models);
void add_models_74_to_127(BuiltinModelTable& models);
void add_models_128_to_155(BuiltinModelTable& models);
void add_models_156_to_182(BuiltinModelTable& models);
void add_models_183_to_208(BuiltinModelTable& models);

}  // namespace vektrum

// Built-in models 156 to 182: earlier forms with an added term C*x, D*x, C*x^2, D*x^2 or D*x^3.
#include "platform/runtime/checked_math.h"
#include "vektrum/models/builtin_models.h"

namespace vektrum {
namespace {

namespace m = platform::checked;
using platform::power;
using Parameters = ModelParameters;

}  // namespace

void add_models_156_to_182(BuiltinModelTable& models) {
    models[156] = [](double x, const Parameters& p) {
        // Model 39's half ellipse tilted by D*x: A = 4, B = 1, C = 0, D = 1 give 2 at x = 0 and
        // sqrt(3) + 1 ≈ 2.73 at x = 1.
        return m::sqrt(p.A - p.B * ((x - p.C) * (x - p.C))) + p.D * x;
    };
    models[157] = [](double x, const Parameters& p) {
        // Only the power is called, and it never reports, so no local is needed.
        return p.A * power(x, p.B / x) + p.C * x;
    };
    models[158] = [](double x, const Parameters& p) {
        // At x = 1, ln(x) is 0 and the value is 1/A + C: A = 2, C = 3 give 3.5.
        return 1.0 / (p.A + p.B * m::log(x)) + p.C * x;
    };
    models[159] = [](double x, const Parameters& p) {
        return p.A * power(m::log(x + p.B), p.C) + p.D * x;
    };
    // Adds D*x^2 where its neighbours add D*x.
    models[160] = [](double x, const Parameters& p) {
        return p.A * power(m::log(x + p.B), p.C) + p.D * (x * x);
    };
    models[161] = [](double x, const Parameters& p) {
        return p.A * power(p.B, x) * power(x, p.C) + p.D * x;
    };
    models[162] = [](double x, const Parameters& p) {
        return p.A * power(p.B, 1.0 / x) * power(x, p.C) + p.D * x;
    };
    models[163] = [](double x, const Parameters& p) {
        // ln(x) is written twice and called twice.
        return p.A * m::exp((m::log(x) - p.B) * (m::log(x) - p.B) / p.C) + p.D * x;
    };
    models[164] = [](double x, const Parameters& p) {
        // Model 31's peak lifted by the line D*x: A = 1, B = -2, C = 0.5, D = 1 give 2 + 2 = 4 at
        // x = 2.
        return 1.0 / (p.A * ((x + p.B) * (x + p.B)) + p.C) + p.D * x;
    };
    models[165] = [](double x, const Parameters& p) {
        return p.A * power(x / p.B, p.C) * m::exp(x / p.B) + p.D * x;
    };
    models[166] = [](double x, const Parameters& p) {
        // As in model 29 the exponent has no minus sign, so a bell on the line D*x needs C < 0.
        return p.A * m::exp((x - p.B) * (x - p.B) / p.C) + p.D * x;
    };
    models[167] = [](double x, const Parameters& p) {
        // At x = 1 the denominator is A + B + C: A = 1, B = 1, C = 2, D = 3 give 0.25 + 3 = 3.25.
        return 1.0 / (p.A + p.B * x + p.C / x) + p.D * x;
    };
    models[168] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B + p.C * x) + p.D * x;
    };
    models[169] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B + p.C / x) + p.D * x;
    };
    models[170] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B + p.C * m::log(x)) + p.D * x;
    };
    models[171] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B * x + p.C * (x * x)) + p.D * x;
    };
    models[172] = [](double x, const Parameters& p) {
        return p.A * m::exp(p.B * x + p.C * m::sqrt(x)) + p.D * x;
    };
    models[173] = [](double x, const Parameters& p) {
        return p.A * m::exp(p.B / x + p.C * x) + p.D * x;
    };
    // Adds D*x^2 where its neighbours add D*x.
    models[174] = [](double x, const Parameters& p) {
        return (p.A + x) / (p.B + p.C * x) + p.D * (x * x);
    };
    models[175] = [](double x, const Parameters& p) {
        return (p.A + x) / (p.B + p.C * (x * x)) + p.D * x;
    };
    models[176] = [](double x, const Parameters& p) {
        return p.A * m::sinh(p.B * x) + p.C * x;
    };
    models[177] = [](double x, const Parameters& p) {
        // cosh(0) is 1, so at x = 0 the value is A whatever B and C are.
        return p.A * m::cosh(p.B * x) + p.C * x;
    };
    models[178] = [](double x, const Parameters& p) {
        return m::sqrt(p.A - (x - p.B) * (x - p.B)) + p.C * x;
    };
    // Adds the cube D*x^3 (model 156 adds D*x and model 182 D*x^2 to the same root).
    models[179] = [](double x, const Parameters& p) {
        return m::sqrt(p.A - p.B * ((x - p.C) * (x - p.C))) + p.D * ((x * x) * x);
    };
    models[180] = [](double x, const Parameters& p) {
        // C*x^2 where model 177 adds C*x: at x = 2 the added term is 4C.
        return p.A * m::cosh(p.B * x) + p.C * (x * x);
    };
    models[181] = [](double x, const Parameters& p) {
        return p.A * m::sinh(p.B * x) + p.C * (x * x);
    };
    models[182] = [](double x, const Parameters& p) {
        // A = 4, B = 1, C = 0, D = 1 give sqrt(3) + 1 ≈ 2.73 at x = 1 and 0 + 4 = 4 at x = 2, the
        // ellipse's end.
        return m::sqrt(p.A - p.B * ((x - p.C) * (x - p.C))) + p.D * (x * x);
    };
}

}  // namespace vektrum

// Built-in models 128 to 155: earlier forms with an added constant, the hyperbolic models and
// the arcs of circles and ellipses.
#include "platform/runtime/checked_math.h"
#include "vektrum/models/builtin_models.h"

namespace vektrum {
namespace {

namespace m = platform::checked;
using platform::power;
using Parameters = ModelParameters;

}  // namespace

// Each lambda captures nothing, so it converts to the BuiltinModel function pointer that the table
// holds.
void add_models_128_to_155(BuiltinModelTable& models) {
    // Model 18 plus C: A = 2, B = 3, C = 1 and x = 2 give 2*9 + 1 = 19.
    models[128] = [](double x, const Parameters& p) { return p.A * power(p.B, x) + p.C; };
    models[129] = [](double x, const Parameters& p) {
        return p.A * power(p.B, 1.0 / x) + p.C;
    };
    models[130] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B * x) + p.C;
    };
    models[131] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B / x) + p.C;
    };
    models[132] = [](double x, const Parameters& p) {
        // At x = 1, ln(x) is 0 and the value is 1/A + C: A = 2, C = 1 give 1.5.
        return 1.0 / (p.A + p.B * m::log(x)) + p.C;
    };
    models[133] = [](double x, const Parameters& p) {
        // The checked ln gets x + B, so the curve exists only where x + B > 0.
        return p.A * power(m::log(x + p.B), p.C);
    };
    models[134] = [](double x, const Parameters& p) {
        return p.A * power(m::log(x + p.B), p.C) + p.D;
    };
    models[135] = [](double x, const Parameters& p) {
        return p.A * power(p.B, x) * power(x, p.C) + p.D;
    };
    models[136] = [](double x, const Parameters& p) {
        return p.A * power(p.B, 1.0 / x) * power(x, p.C) + p.D;
    };
    models[137] = [](double x, const Parameters& p) {
        // ln(x) is written twice and called twice.
        return p.A * m::exp((m::log(x) - p.B) * (m::log(x) - p.B) / p.C) + p.D;
    };
    models[138] = [](double x, const Parameters& p) {
        // For A, C > 0 this is a peak of 1/C + D at x = -B: A = 1, B = -2, C = 0.5, D = 0 give 2
        // at x = 2.
        return 1.0 / (p.A * ((x + p.B) * (x + p.B)) + p.C) + p.D;
    };
    models[139] = [](double x, const Parameters& p) {
        return p.A * power(x / p.B, p.C) * m::exp(x / p.B) + p.D;
    };
    models[140] = [](double x, const Parameters& p) {
        // The exponent carries no minus sign, so a bell needs C < 0: A = 2, B = 1, C = -2, D = 0
        // give 2 at x = 1 and 2e^-2 ≈ 0.27 at x = 3.
        return p.A * m::exp((x - p.B) * (x - p.B) / p.C) + p.D;
    };
    models[141] = [](double x, const Parameters& p) {
        return 1.0 / (p.A + p.B * x + p.C / x) + p.D;
    };
    models[142] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B + p.C * x) + p.D;
    };
    models[143] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B + p.C / x) + p.D;
    };
    models[144] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B + p.C * m::log(x)) + p.D;
    };
    models[145] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B * x + p.C * (x * x)) + p.D;
    };
    models[146] = [](double x, const Parameters& p) {
        return p.A * m::exp(p.B * x + p.C * m::sqrt(x)) + p.D;
    };
    models[147] = [](double x, const Parameters& p) {
        return p.A * m::exp(p.B / x + p.C * x) + p.D;
    };
    // Adds D*x where its neighbours add the constant D.
    models[148] = [](double x, const Parameters& p) {
        return (p.A + x) / (p.B + p.C * x) + p.D * x;
    };
    models[149] = [](double x, const Parameters& p) {
        return (p.A + x) / (p.B + p.C * (x * x)) + p.D;
    };
    models[150] = [](double x, const Parameters& p) { return p.A * m::sinh(p.B * x); };
    models[151] = [](double x, const Parameters& p) { return p.A * m::cosh(p.B * x); };
    models[152] = [](double x, const Parameters& p) {
        // An arc about x = B of the circle with squared radius A, raised by C; for |x - B| >
        // sqrt(A) the root's argument is negative.
        return m::sqrt(p.A - (x - p.B) * (x - p.B)) + p.C;
    };
    models[153] = [](double x, const Parameters& p) {
        // The top is at x = C with height sqrt(A) + D: A = 4, B = 1, C = 0, D = 0 give 2 at x = 0
        // and sqrt(3) ≈ 1.73 at x = 1.
        return m::sqrt(p.A - p.B * ((x - p.C) * (x - p.C))) + p.D;
    };
    models[154] = [](double x, const Parameters& p) { return p.A * m::cosh(p.B * x) + p.C; };
    // The same formula as model 150, kept as its own number.
    models[155] = [](double x, const Parameters& p) { return p.A * m::sinh(p.B * x); };
}

}  // namespace vektrum

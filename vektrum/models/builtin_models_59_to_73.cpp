// Built-in models 59 to 73: trigonometric models, x in radians (the caller converts degrees).
#include "platform/runtime/checked_math.h"
#include "vektrum/models/builtin_models.h"

namespace vektrum {
namespace {

namespace m = platform::checked;
using Parameters = ModelParameters;

}  // namespace

void add_models_59_to_73(BuiltinModelTable& models) {
    // The argument is B*x in radians, so one period spans 2π/|B| in x.
    models[59] = [](double x, const Parameters& p) { return p.A * m::cos(p.B * x); };
    models[60] = [](double x, const Parameters& p) { return p.A * m::cos(p.B * x + p.C); };
    models[61] = [](double x, const Parameters& p) { return p.A * m::sin(p.B * x); };
    models[62] = [](double x, const Parameters& p) { return p.A * m::sin(p.B * x + p.C); };
    models[63] = [](double x, const Parameters& p) { return p.A * m::tan(p.B * x); };
    models[64] = [](double x, const Parameters& p) { return p.A * m::tan(p.B * x + p.C); };
    // acos takes only [-1, 1], so the curve exists for |x| ≤ 1/|B|; the same holds for asin in
    // model 67.
    models[65] = [](double x, const Parameters& p) { return p.A * m::acos(p.B * x) + p.C; };
    // atan is bounded, so for A > 0 the curve lies between C - Aπ/2 and C + Aπ/2.
    models[66] = [](double x, const Parameters& p) { return p.A * m::atan(p.B * x) + p.C; };
    models[67] = [](double x, const Parameters& p) { return p.A * m::asin(p.B * x) + p.C; };
    models[68] = [](double x, const Parameters& p) {
        return p.A * m::tan(p.B * x + p.C) + p.D;
    };
    models[69] = [](double x, const Parameters& p) {
        return p.A * m::sin(p.B * x + p.C) + p.D;
    };
    models[70] = [](double x, const Parameters& p) {
        return p.A * m::cos(p.B * x + p.C) + p.D;
    };
    // C*cos(3*D*x) + (A*cos(D*x) + B*cos(2*D*x)): the harmonic factor multiplies the frequency
    // before x does, and the first two harmonics are summed before the third joins them.
    models[71] = [](double x, const Parameters& p) {
        // At x = 0 every cosine is 1 and the value is A + B + C.
        const double second = p.B * m::cos(2.0 * p.D * x);
        const double first_two = p.A * m::cos(p.D * x) + second;
        return p.C * m::cos(3.0 * p.D * x) + first_two;
    };
    models[72] = [](double x, const Parameters& p) {
        // D is a phase shared by the three harmonics and E their frequency; with D = 0 the value
        // equals model 71's with E in D's place.
        const double second = p.B * m::cos(p.D + 2.0 * p.E * x);
        const double first_two = p.A * m::cos(p.D + p.E * x) + second;
        return p.C * m::cos(p.D + 3.0 * p.E * x) + first_two;
    };
    models[73] = [](double x, const Parameters& p) {
        const double second = p.B * m::cos(p.D + 2.0 * p.E * x);
        const double first_two = p.A * m::cos(p.D + p.E * x) + second;
        // F joins after the harmonics' sum, so the value is model 72's plus F.
        return p.C * m::cos(p.D + 3.0 * p.E * x) + first_two + p.F;
    };
}

}  // namespace vektrum

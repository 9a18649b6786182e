// Built-in models 1 to 58: polynomials, rational forms, powers, exponentials and logarithms.
#include "platform/runtime/checked_math.h"
#include "vektrum/models/builtin_models.h"

namespace vektrum {
namespace {

namespace m = platform::checked;
using platform::power;
using Parameters = ModelParameters;

}  // namespace

void add_models_1_to_58(BuiltinModelTable& models) {
    // The x argument is unnamed and unused: model 1 is A for every x.
    models[1] = [](double, const Parameters& p) { return p.A; };
    models[2] = [](double x, const Parameters& p) { return p.A * x; };
    models[3] = [](double x, const Parameters& p) { return p.A * (x * x); };
    // A plain division, not a checked call: x = 0 reaches no checked function.
    models[4] = [](double x, const Parameters& p) { return p.A / x; };
    models[5] = [](double x, const Parameters& p) { return p.A / (x * x); };
    models[6] = [](double x, const Parameters& p) { return p.A * x + p.B; };
    models[7] = [](double x, const Parameters& p) { return p.A * (x * x) + p.B; };
    models[8] = [](double x, const Parameters& p) { return p.A / x + p.B; };
    models[9] = [](double x, const Parameters& p) { return p.A / (x * x) + p.B; };
    // The unchecked power: A = 2, B = 0.5, x = 9 give 6.
    models[10] = [](double x, const Parameters& p) { return p.A * power(x, p.B); };
    models[11] = [](double x, const Parameters& p) { return p.A * m::exp(p.B * x); };
    // ln(x) is checked and the power takes it as its base: at x = e the base is about 1 and the
    // value about A for any B.
    models[12] = [](double x, const Parameters& p) { return p.A * power(m::log(x), p.B); };
    models[13] = [](double x, const Parameters& p) { return p.A * m::exp(p.B / x); };
    models[14] = [](double x, const Parameters& p) { return p.A * ((x * x) * x); };
    models[15] = [](double x, const Parameters& p) { return p.A * ((x * x) * (x * x)); };
    models[16] = [](double x, const Parameters& p) { return 1.0 / (p.A * x + p.B); };
    // Approaches 1/B as x grows: A = 1, B = 2, x = 2 give 2/5 = 0.4.
    models[17] = [](double x, const Parameters& p) { return x / (p.A + p.B * x); };
    models[18] = [](double x, const Parameters& p) { return p.A * power(p.B, x); };
    models[19] = [](double x, const Parameters& p) { return p.A * power(p.B, 1.0 / x); };
    models[20] = [](double x, const Parameters& p) { return p.A * power(x, p.B * x); };
    models[21] = [](double x, const Parameters& p) { return p.A * power(x, p.B / x); };
    models[22] = [](double x, const Parameters& p) { return p.A + p.B * m::log(x); };
    models[23] = [](double x, const Parameters& p) { return 1.0 / (p.A + p.B * m::log(x)); };
    models[24] = [](double x, const Parameters& p) { return p.A * x + p.B * (x * x); };
    models[25] = [](double x, const Parameters& p) {
        // A = 25, B = 0 give 4 at x = 3 and 0 at x = 5; beyond |x - B| = 5 the root's argument is
        // negative.
        return m::sqrt(p.A - (x - p.B) * (x - p.B));
    };
    models[26] = [](double x, const Parameters& p) { return x / (p.A + p.B * (x * x)); };
    models[27] = [](double x, const Parameters& p) {
        // Both factors are powers, which never report, so their order needs no local.
        return p.A * power(p.B, x) * power(x, p.C);
    };
    models[28] = [](double x, const Parameters& p) {
        return p.A * power(p.B, 1.0 / x) * power(x, p.C);
    };
    models[29] = [](double x, const Parameters& p) {
        // No minus sign in the exponent: a bell needs C < 0.
        return p.A * m::exp((x - p.B) * (x - p.B) / p.C);
    };
    models[30] = [](double x, const Parameters& p) {
        // ln(x) is written twice and called twice.
        return p.A * m::exp((m::log(x) - p.B) * (m::log(x) - p.B) / p.C);
    };
    models[31] = [](double x, const Parameters& p) {
        return 1.0 / (p.A * ((x + p.B) * (x + p.B)) + p.C);
    };
    models[32] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) * power(1.0 - x, p.C);
    };
    models[33] = [](double x, const Parameters& p) { return p.A + p.B / x + p.C / (x * x); };
    models[34] = [](double x, const Parameters& p) {
        return p.A * x + p.B * (x * x) + p.C * ((x * x) * x);
    };
    models[35] = [](double x, const Parameters& p) { return p.A + p.B * x + p.C / x; };
    models[36] = [](double x, const Parameters& p) { return p.A + p.B * x + p.C * (x * x); };
    models[37] = [](double x, const Parameters& p) {
        // x / B is formed twice, for the power's base and for exp: A = B = C = 1 and x = 1 give e
        // ≈ 2.72.
        return p.A * power(x / p.B, p.C) * m::exp(x / p.B);
    };
    models[38] = [](double x, const Parameters& p) { return 1.0 / (p.A + p.B * x + p.C / x); };
    models[39] = [](double x, const Parameters& p) {
        return m::sqrt(p.A - p.B * ((x - p.C) * (x - p.C)));
    };
    models[40] = [](double x, const Parameters& p) { return p.A + p.B * x + p.C / (x * x); };
    models[41] = [](double x, const Parameters& p) { return p.A + p.B * (x * x) + p.C / x; };
    models[42] = [](double x, const Parameters& p) { return p.A * power(x, p.B + p.C * x); };
    models[43] = [](double x, const Parameters& p) { return p.A * power(x, p.B + p.C / x); };
    models[44] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B + p.C * m::log(x));
    };
    models[45] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B * x + p.C * (x * x));
    };
    models[46] = [](double x, const Parameters& p) {
        return p.A * m::exp(p.B * x + p.C * m::sqrt(x));
    };
    models[47] = [](double x, const Parameters& p) {
        return p.A * m::exp(p.B / x + p.C * x);
    };
    // For large x it approaches 1/C: A = 0, B = 1, C = 1, x = 1 give 0.5.
    models[48] = [](double x, const Parameters& p) { return (p.A + x) / (p.B + p.C * x); };
    models[49] = [](double x, const Parameters& p) {
        return (p.A + x) / (p.B + p.C * (x * x));
    };
    models[50] = [](double x, const Parameters& p) {
        return p.A + p.B * x + p.C * (x * x) + p.D * ((x * x) * x);
    };
    models[51] = [](double x, const Parameters& p) {
        return p.A + p.B * x + p.C * (x * x) + p.D * ((x * x) * x) + p.E * ((x * x) * (x * x));
    };
    models[52] = [](double x, const Parameters& p) {
        return p.A + p.B * x + p.C * (x * x) + p.D * ((x * x) * x) +
               p.E * ((x * x) * (x * x)) + p.F * (((x * x) * (x * x)) * x);
    };
    // x^6 is grouped as (x*x)*((x*x)*(x*x)) while x^5 in model 52 is ((x*x)*(x*x))*x; the seven
    // terms add from the left, starting with A.
    models[53] = [](double x, const Parameters& p) {
        return p.A + p.B * x + p.C * (x * x) + p.D * ((x * x) * x) +
               p.E * ((x * x) * (x * x)) + p.F * (((x * x) * (x * x)) * x) +
               p.G * ((x * x) * ((x * x) * (x * x)));
    };
    models[54] = [](double x, const Parameters& p) {
        // second, the right operand, is computed first: exp(D*x) runs before exp(B*x) and decides
        // the reported failure when both fail.
        const double second = p.C * m::exp(p.D * x);
        return p.A * m::exp(p.B * x) + second;
    };
    models[55] = [](double x, const Parameters& p) {
        // exp(C*x) runs before exp(B*x); with B = C the difference is 0 for every x where neither
        // fails.
        const double second = m::exp(p.C * x);
        return p.A * (m::exp(p.B * x) - second);
    };
    models[56] = [](double x, const Parameters& p) {
        // Two powers, neither of which reports, so no local is needed.
        return p.A * power(x, p.B) + p.C * power(x, p.D);
    };
    // With C < 0 the curve levels off at A: A = 1, B = -1, C = -1 give 0 at x = 0.
    models[57] = [](double x, const Parameters& p) { return p.A + p.B * m::exp(p.C * x); };
    // With B < 0 it rises from 0 at x = 0 towards A.
    models[58] = [](double x, const Parameters& p) { return p.A * (1.0 - m::exp(p.B * x)); };
}

}  // namespace vektrum

// Built-in models 74 to 127: sums of powers and exponentials, sigmoid and rational forms,
// logarithms of shifted x, and the reciprocal families.
#include "platform/runtime/checked_math.h"
#include "vektrum/models/builtin_models.h"

namespace vektrum {
namespace {

namespace m = platform::checked;
using platform::power;
using Parameters = ModelParameters;

}  // namespace

// Fills slots 74 to 127 of the built-in table, each with a lambda that returns the model's value
// at x from the parameters A to E; the other slots are left as they are. Many models are an
// earlier one plus one more additive constant: 78 is 77 plus E, 92 is 79 plus E, 93 is 80 plus D,
// 94 is 81 plus D, 98 to 101 are 85 to 88 plus D or E, and 124 to 127 are 111 to 114 plus E or D.
void add_models_74_to_127(BuiltinModelTable& models) {
    // A x^B + C, for example with A = 2, B = 3 and C = 1 at x = 2: 2 * 8 + 1 = 17.
    models[74] = [](double x, const Parameters& p) { return p.A * power(x, p.B) + p.C; };
    models[75] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) + p.C * power(x, p.D) + p.E;
    };
    // The sum of two exponentials plus E, so at x = 0 the value is A + C + E.
    models[76] = [](double x, const Parameters& p) {
        const double second = p.C * m::exp(p.D * x);
        return p.A * m::exp(p.B * x) + second + p.E;
    };
    models[77] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) + p.C * m::exp(p.D * x);
    };
    models[78] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) + p.C * m::exp(p.D * x) + p.E;
    };
    // x^B (C - x)^D: with B and D positive the value is 0 at x = 0 and at x = C, and past x = C
    // the second base turns negative.
    models[79] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) * power(p.C - x, p.D);
    };
    models[80] = [](double x, const Parameters& p) {
        return p.A * m::exp(p.B * m::exp(p.C * x));
    };
    // A / (B e^(Cx) + 1): at x = 0 this is A / (B + 1), for example A = 10 and B = 4 give 2.
    models[81] = [](double x, const Parameters& p) {
        return p.A / (p.B * m::exp(p.C * x) + 1.0);
    };
    models[82] = [](double x, const Parameters& p) { return p.A / (p.B + power(x, p.C)); };
    models[83] = [](double x, const Parameters& p) {
        // The squared bracket is the bracket times itself, each with its own power call.
        return p.A / ((p.B * power(x, p.C) + 1.0) * (p.B * power(x, p.C) + 1.0));
    };
    // At x = 0 with C positive the value is A / D, and as x^C grows it tends to B.
    models[84] = [](double x, const Parameters& p) {
        return (p.A + p.B * power(x, p.C)) / (power(x, p.C) + p.D);
    };
    models[85] = [](double x, const Parameters& p) { return power(p.A + p.B * x, p.C); };
    models[86] = [](double x, const Parameters& p) {
        return power(p.A + p.B * m::sqrt(x), p.C);
    };
    models[87] = [](double x, const Parameters& p) {
        return 1.0 / (p.A + p.B * power(x, p.C));
    };
    models[88] = [](double x, const Parameters& p) {
        return 1.0 / power(p.A + p.B * m::exp(p.C * x), p.D);
    };
    models[89] = [](double x, const Parameters& p) { return p.A * m::exp(p.B / x) + p.C; };
    models[90] = [](double x, const Parameters& p) { return 1.0 / (p.A * x + p.B) + p.C; };
    models[91] = [](double x, const Parameters& p) { return x / (p.A + p.B * x) + p.C; };
    models[92] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) * power(p.C - x, p.D) + p.E;
    };
    models[93] = [](double x, const Parameters& p) {
        return p.A * m::exp(p.B * m::exp(p.C * x)) + p.D;
    };
    models[94] = [](double x, const Parameters& p) {
        return p.A / (p.B * m::exp(p.C * x) + 1.0) + p.D;
    };
    // e^A * e^(B/x) * x^C written as one exponential, so x must be positive for the logarithm.
    models[95] = [](double x, const Parameters& p) {
        return m::exp(p.A + p.B / x + p.C * m::log(x));
    };
    // Model 83 plus D, with the same two power calls for the squared bracket.
    models[96] = [](double x, const Parameters& p) {
        return p.A / ((p.B * power(x, p.C) + 1.0) * (p.B * power(x, p.C) + 1.0)) + p.D;
    };
    models[97] = [](double x, const Parameters& p) {
        return (p.A + p.B * power(x, p.C)) / (power(x, p.C) + p.D) + p.E;
    };
    models[98] = [](double x, const Parameters& p) { return power(p.A + p.B * x, p.C) + p.D; };
    models[99] = [](double x, const Parameters& p) {
        return power(p.A + p.B * m::sqrt(x), p.C) + p.D;
    };
    models[100] = [](double x, const Parameters& p) {
        return 1.0 / (p.A + p.B * power(x, p.C)) + p.D;
    };
    models[101] = [](double x, const Parameters& p) {
        return 1.0 / power(p.A + p.B * m::exp(p.C * x), p.D) + p.E;
    };
    models[102] = [](double x, const Parameters& p) {
        return p.A * m::exp(p.B * power(x, p.C));
    };
    models[103] = [](double x, const Parameters& p) {
        return p.A * m::exp(p.B * power(x, p.C)) + p.D;
    };
    // At x = 0 the value is A.
    models[104] = [](double x, const Parameters& p) {
        return (p.A + p.B * x) / (p.C * x + 1.0 + p.D * (x * x));
    };
    // x raised to a power that itself depends on x, namely B x^C.
    models[105] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B * power(x, p.C));
    };
    models[106] = [](double x, const Parameters& p) {
        return x / (p.A + p.B * x + p.C * m::sqrt(x));
    };
    models[107] = [](double x, const Parameters& p) {
        return 1.0 / power(p.A + p.B * (x * x), p.C);
    };
    models[108] = [](double x, const Parameters& p) {
        return p.A * power(m::log(x), p.B) + p.C;
    };
    // The logarithm needs x + B positive, so B shifts the lowest usable x to -B.
    models[109] = [](double x, const Parameters& p) { return p.A * m::log(x + p.B); };
    models[110] = [](double x, const Parameters& p) { return p.A * m::log(x + p.B) + p.C; };
    models[111] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) + p.C * m::exp(p.D / x);
    };
    models[112] = [](double x, const Parameters& p) { return p.A / x + p.B * power(x, p.C); };
    models[113] = [](double x, const Parameters& p) {
        return p.A / x + p.B * m::exp(p.C / x);
    };
    models[114] = [](double x, const Parameters& p) {
        return p.A / x + p.B * m::exp(p.C * x);
    };
    models[115] = [](double x, const Parameters& p) { return p.A * x * m::exp(p.B * x); };
    models[116] = [](double x, const Parameters& p) { return p.A * m::exp(p.B * x) / x; };
    models[117] = [](double x, const Parameters& p) { return p.A * m::exp(p.B / x) / x; };
    models[118] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B * power(x, p.C)) + p.D;
    };
    models[119] = [](double x, const Parameters& p) {
        return x / (p.A + p.B * x + p.C * m::sqrt(x)) + p.D;
    };
    models[120] = [](double x, const Parameters& p) {
        return 1.0 / power(p.A + p.B * (x * x), p.C) + p.D;
    };
    models[121] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) * m::log(x);
    };
    // Here log(x) is the denominator, which is zero at x = 1.
    models[122] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) / m::log(x);
    };
    models[123] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) * m::log(x + p.C);
    };
    models[124] = [](double x, const Parameters& p) {
        return p.A * power(x, p.B) + p.C * m::exp(p.D / x) + p.E;
    };
    models[125] = [](double x, const Parameters& p) {
        return p.A / x + p.B * power(x, p.C) + p.D;
    };
    models[126] = [](double x, const Parameters& p) {
        return p.A / x + p.B * m::exp(p.C / x) + p.D;
    };
    models[127] = [](double x, const Parameters& p) {
        return p.A / x + p.B * m::exp(p.C * x) + p.D;
    };
}

}  // namespace vektrum

// Built-in models 183 to 208: earlier forms with an added term C*ln(x), D*ln(x), C*ln(x)^2 or
// D*ln(x)^2.
#include "platform/runtime/checked_math.h"
#include "vektrum/models/builtin_models.h"

namespace vektrum {
namespace {

namespace m = platform::checked;
using platform::power;
using Parameters = ModelParameters;

// ln(x)^2 is ln(x)*ln(x): two calls with the same argument.
double log_squared(double x) { return m::log(x) * m::log(x); }

}  // namespace

void add_models_183_to_208(BuiltinModelTable& models) {
    models[183] = [](double x, const Parameters& p) {
        // The ln term is written first, but it is the only call here that can report, since the
        // power never does.
        return p.C * m::log(x) + p.A * power(x, p.B / x);
    };
    models[184] = [](double x, const Parameters& p) {
        return 1.0 / (p.A + p.B * m::log(x)) + p.C * m::log(x);
    };
    models[185] = [](double x, const Parameters& p) {
        // Both sides call ln, so the right operand is held and computed first: when x and x + B
        // both lie outside ln's domain, as x = -1 with B = 0.5, the failure of ln(x) is the one
        // reported.
        const double log_term = p.D * m::log(x);
        return p.A * power(m::log(x + p.B), p.C) + log_term;
    };
    // Adds D*ln(x)^2 where its neighbours add D*ln(x).
    models[186] = [](double x, const Parameters& p) {
        // log_squared runs before ln(x + B), the same order as in model 185.
        const double log_term = p.D * log_squared(x);
        return p.A * power(m::log(x + p.B), p.C) + log_term;
    };
    models[187] = [](double x, const Parameters& p) {
        return p.D * m::log(x) + p.A * power(p.B, x) * power(x, p.C);
    };
    models[188] = [](double x, const Parameters& p) {
        return p.D * m::log(x) + p.A * power(p.B, 1.0 / x) * power(x, p.C);
    };
    models[189] = [](double x, const Parameters& p) {
        // The exp and its two ln calls run before D*ln(x), the left operand.
        const double bell = p.A * m::exp((m::log(x) - p.B) * (m::log(x) - p.B) / p.C);
        return p.D * m::log(x) + bell;
    };
    models[190] = [](double x, const Parameters& p) {
        // Only the right operand calls ln, so no local is needed.
        return 1.0 / (p.A * ((x + p.B) * (x + p.B)) + p.C) + p.D * m::log(x);
    };
    models[191] = [](double x, const Parameters& p) {
        const double shape = p.A * power(x / p.B, p.C) * m::exp(x / p.B);
        return p.D * m::log(x) + shape;
    };
    models[192] = [](double x, const Parameters& p) {
        const double bell = p.A * m::exp((x - p.B) * (x - p.B) / p.C);
        return p.D * m::log(x) + bell;
    };
    models[193] = [](double x, const Parameters& p) {
        return 1.0 / (p.A + p.B * x + p.C / x) + p.D * m::log(x);
    };
    models[194] = [](double x, const Parameters& p) {
        return p.D * m::log(x) + p.A * power(x, p.B + p.C * x);
    };
    models[195] = [](double x, const Parameters& p) {
        return p.D * m::log(x) + p.A * power(x, p.B + p.C / x);
    };
    models[196] = [](double x, const Parameters& p) {
        return p.D * m::log(x) + p.A * power(x, p.B + p.C * m::log(x));
    };
    models[197] = [](double x, const Parameters& p) {
        return p.D * m::log(x) + p.A * power(x, p.B * x + p.C * (x * x));
    };
    models[198] = [](double x, const Parameters& p) {
        // growth, the right operand, calls exp and sqrt before D*ln(x) is called.
        const double growth = p.A * m::exp(p.B * x + p.C * m::sqrt(x));
        return p.D * m::log(x) + growth;
    };
    models[199] = [](double x, const Parameters& p) {
        // As in model 198, the exp runs before ln(x).
        const double growth = p.A * m::exp(p.B / x + p.C * x);
        return p.D * m::log(x) + growth;
    };
    // Adds D*ln(x)^2 where its neighbours add D*ln(x).
    models[200] = [](double x, const Parameters& p) {
        // Only the right side calls functions: at x = e, ln(x)^2 is about 1 and the term adds
        // about D.
        return (p.A + x) / (p.B + p.C * x) + p.D * log_squared(x);
    };
    models[201] = [](double x, const Parameters& p) {
        return (p.A + x) / (p.B + p.C * (x * x)) + p.D * m::log(x);
    };
    models[202] = [](double x, const Parameters& p) {
        // ln(x) is called before sinh(B*x), so its failure is the one reported if sinh fails too.
        const double log_term = p.C * m::log(x);
        return p.A * m::sinh(p.B * x) + log_term;
    };
    models[203] = [](double x, const Parameters& p) {
        const double log_term = p.C * m::log(x);
        return p.A * m::cosh(p.B * x) + log_term;
    };
    models[204] = [](double x, const Parameters& p) {
        // The root runs before ln: outside the arc its negative argument is reported ahead of any
        // ln failure.
        const double arc = m::sqrt(p.A - (x - p.B) * (x - p.B));
        return p.C * m::log(x) + arc;
    };
    models[205] = [](double x, const Parameters& p) {
        const double arc = m::sqrt(p.A - p.B * ((x - p.C) * (x - p.C)));
        return p.D * m::log(x) + arc;
    };
    models[206] = [](double x, const Parameters& p) {
        // log_squared's two ln calls run before cosh(B*x).
        const double log_term = p.C * log_squared(x);
        return p.A * m::cosh(p.B * x) + log_term;
    };
    models[207] = [](double x, const Parameters& p) {
        const double log_term = p.C * log_squared(x);
        return p.A * m::sinh(p.B * x) + log_term;
    };
    models[208] = [](double x, const Parameters& p) {
        // Here the ln term is the right operand and runs before the root, the reverse of model
        // 205.
        const double log_term = p.D * log_squared(x);
        return m::sqrt(p.A - p.B * ((x - p.C) * (x - p.C))) + log_term;
    };
}

}  // namespace vektrum

#pragma once
// The run-time library's math functions: each checks its argument or result and reports a
// failure to the math-error hook with its name and the kind of failure; the value returned is
// the record's result after the hook. The power operation never reports.
#include <cstdint>

namespace platform {

// Kinds of failure.
enum MathErrorKind : std::int32_t {
    kArgumentDomain = 1,
    kSingularity = 2,
    kOverflow = 3,
    kUnderflow = 4,
    kTotalLossOfPrecision = 5,
    kPartialLossOfPrecision = 6,
};

// The record the library fills for the hook, fields in this order.
struct MathErrorRecord {
    std::int32_t kind = 0;
    std::int32_t value_type = 2;  // 1 single, 2 double, 4 complex double
    alignas(8) unsigned char argument_1[16] = {};
    alignas(8) unsigned char argument_2[16] = {};
    alignas(8) unsigned char result[16] = {};

    double argument_1_double() const;
    double result_double() const;
    void set_result_double(double value);
};

// The hook: name (lower case, terminated), its length, the record, and the return code the
// hook sets (nonzero: dealt with; the call then returns the record's result). With return code
// 0 the library ends the program with the fatal run-time report naming function and kind.
// Without a hook the library's own result is returned silently.
// Every function below except nint, anint and aint reports a NaN argument as an
// argument-domain failure. exp reports no underflow: its tiny or zero value is returned.
using MathErrorHook = void (*)(const char* name, std::int16_t length, MathErrorRecord& record,
                               std::int16_t& return_code);
void MATHERRQQ(MathErrorHook hook);  // registers the program's hook (nullptr removes it)

namespace checked {
double log(double v);
double log10(double v);
double sqrt(double v);
double exp(double v);
double sin(double v);
double cos(double v);
double tan(double v);
double asin(double v);
double acos(double v);
double atan(double v);
double sinh(double v);
double cosh(double v);
double tanh(double v);
double sind(double v);  // degrees, exact at the quarter turns of the remainder by 360
double cosd(double v);
double tand(double v);   // tangent of v * 0.017453292519943295, no reduction
double atand(double v);  // result in degrees
// The rounding functions give the exact whole number as a double, also beyond the 32-bit
// range; infinities pass unchanged. Only floor reports (a NaN argument). nint and floor never
// give -0 (nint(-0.4) is +0); anint and aint keep the sign of a zero.
double floor(double v);  // largest whole number not above v
double nint(double v);   // nearest whole number, halves away from zero
double anint(double v);  // as nint
double aint(double v);   // cut toward zero
}  // namespace checked

// u^v of two doubles: the real power for u > 0; for finite u < 0 and finite v, |u|^v negated
// for odd whole v and NaN for any other v; for u = -infinity, +infinity (v > 0) or +0 (v < 0),
// negated for odd whole v, and 1 for v = 0; for u = 0: 1 (v = 0), 0 (v > 0), +infinity (v < 0), signed
// for -0 and odd whole v. An infinite v gives +infinity or 0 by the magnitude of u, and NaN for
// u = 1 or -1. A NaN operand gives NaN, also where std::pow gives 1 (1^NaN, NaN^0).
double power(double u, double v);

}  // namespace platform

#pragma once
// The fitted-curve and band builder: recomputes the suite's last fit over the interval of
// INIFIM.D and writes the curve (GRAFIC3.DAT), the confidence bands (GRAF2SUP.DAT,
// GRAF2INF.DAT), the prediction bands (Predict_sup.dat, Predict_inf.dat) and, last, the
// completion marker AVS. A marker of an earlier build is removed before the first file, and
// each file replaces its old one only when written whole. Every failure ends the program
// instead of returning.
#include <cstdint>

namespace vektrum {

// The approximation t of the band factor for n = m - p + 1 degrees of freedom (plus one),
// in single precision; n = 0 gives 1.7046, a negative n no number.
float band_factor_approximation(std::int32_t n);

// The band factor f: 2 when n > 30, otherwise t.
float band_factor(std::int32_t n);

void BUILD_CURVE_FILES();

}  // namespace vektrum

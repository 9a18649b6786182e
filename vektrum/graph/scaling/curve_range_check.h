#pragma once
// The range check before each full drawing: with data points, a fitted curve or confidence band
// reaching 1.0e25 in size ends the program with a warning.
namespace vektrum {

// Sets the exit mode that closes the window without a prompt (it stays set), then, unless
// GRAFIC1.DAT holds no point the drawing draws, takes the extremes over GRAFIC3.DAT,
// GRAF2SUP.DAT and GRAF2INF.DAT, each read up to its first unreadable record. A value out of
// range: warning, then the program ends with status 1. Values that are not finite take no part.
void CHECK_CURVE_RANGE();

}  // namespace vektrum

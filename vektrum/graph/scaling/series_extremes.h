#pragma once
// The raw axis extremes: the smallest and largest x and y over every series the graph shows.
namespace vektrum {

// X_LOW, X_HIGH, Y_LOW and Y_HIGH from the data points (y widened by their error bars), the
// fitted curve, the bands and the extra curves; clears the flag of a band without points and
// widens x extremes closer than 1.0E-25. A value that is not finite takes no part: it cannot
// be placed on an axis.
void series_extremes_stage();

}  // namespace vektrum

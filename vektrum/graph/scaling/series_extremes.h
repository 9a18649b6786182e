#pragma once
// The raw axis extremes: the smallest and largest x and y over every series the graph shows.
namespace vektrum {

// The smallest and largest x and y of the values themselves.
struct SeriesExtremes {
    float x_low = 0, x_high = 0, y_low = 0, y_high = 0;
};

// X_LOW, X_HIGH, Y_LOW and Y_HIGH from the data points (each point and both ends of its error
// bar), the fitted curve, the bands and the extra curves; clears the flag of a band without
// points and widens x extremes closer than 1.0E-25. A value that is not finite takes no part: it
// cannot be placed on an axis. Returns the extremes as found, before that widening: what the
// axes must reach. An error bar's end that overflows single precision is drawn with its point,
// yet no axis can reach it: the returned extreme on that side is then that infinity.
SeriesExtremes series_extremes_stage();

}  // namespace vektrum

#pragma once
// Where a data value lands in the window: the column of an x value and the row of a y value,
// by the axis cases and offset flags that the axis scaling of this drawing left in PLOT_FRAME.
#include "vektrum/graph/drawing/screen_coordinate.h"

namespace vektrum {

// Case 11 measures from the left side (from 0, or from X_LOW when offset), 22 from the right
// side (up to 0, or up to X_HIGH when offset), 21 from the column of 0.
PixelValue column_of(float x);
// The same for rows, from the bottom (11), the top (22) or the row of 0 (21).
PixelValue row_of(float y);

}  // namespace vektrum

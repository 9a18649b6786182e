#pragma once
// The number labels of the axes and the text of the average error.
#include <string>

#include "platform/runtime/fixed_text.h"
#include "residra/plot_geometry.h"

namespace residra {

struct AxisLabels {
    platform::FixedText<100> first_x;  // xmin
    platform::FixedText<100> second_x; // xmax
    platform::FixedText<9> first_y;    // ymin
    platform::FixedText<9> second_y;   // ymax, as found before its adjustments
};

// Point numbers are shown as integers (truncated toward zero, integer shape 4), predicted values
// and residuals in exponent shape 9.3. Each text is one field of the formatted line read back
// free-format, so a label carries no blanks of its field.
AxisLabels make_axis_labels(bool point_numbers, const Extremes& extremes);

// The average error in the free-format form, without the blanks around it.
std::string average_error_text(float average);

}  // namespace residra

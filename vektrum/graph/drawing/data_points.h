#pragma once
// The data points: a black disc each, with its error bar when error bars were chosen, drawn one
// by one with a pause after each so that the user sees the graph grow.
#include <cstdint>

namespace vektrum {

// The pause after each point, shorter the more points there are, so that all of them together
// never take more than 2.5 s.
int pause_after_point_ms(std::int32_t point_count);

// Pauses 500 ms before and after the points; the superzoom canvas gets no pause between them.
// Black is the colour in force afterwards.
void draw_data_points();

}  // namespace vektrum

// The drawing of every graph, full run and redraw alike: the axis marks on the scales as the
// 1:1 answer leaves them, the data points, the curves and bands, then the end of the drawing.
#include "vektrum/graph/drawing/axis_marks.h"
#include "vektrum/graph/drawing/data_points.h"
#include "vektrum/graph/graph_stages.h"
#include "vektrum/graph/drawing/series_drawing.h"

namespace vektrum {

void drawing_stage() {
    equal_scale_rule();
    draw_axis_marks();
    draw_data_points();
    draw_all_series();
    finish_drawing();
}

}  // namespace vektrum

#include "tessara/digitizing/mark_movers.h"

#include "tessara/bilingual.h"
#include "tessara/digitizing/axis_marks.h"
#include "tessara/digitizing_state.h"
#include "tessara/digitizing/mark_highlight.h"
#include "tessara/digitizing/pixel_to_value.h"
#include "tessara/digitizing/point_values.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/digitizing/work_area.h"

namespace tessara {

namespace {

constexpr Bilingual kEndOfWorkArea{"Fim da região de trabalho!", "End of the work area!"};

// The furthest a mark may go: onto the frame lines, and one pixel left of the picture.
constexpr int kRightmost = 1180;
constexpr int kLeftmost = 1;
constexpr int kTopmost = 65;
constexpr int kBottommost = 890;

struct Step {
    int dx;
    int dy;
};

bool at_limit(Step step, int x, int y) {
    if (step.dx > 0) return x >= kRightmost;
    if (step.dx < 0) return x <= kLeftmost;
    if (step.dy < 0) return y <= kTopmost;
    return y >= kBottommost;
}

// The Ymax mark as the last mark completes the calibration: it moves only where the click path
// would have taken it, so that a move cannot bring the axes onto one line.
const Bilingual* calibration_refusal_after(Step step) {
    const DigitizingState& s = DIGITIZING_STATE;
    if (s.MARK_COUNT != 4) return nullptr;
    AxisCalibration moved = calibration_of(s);
    moved.axis_marks[3].x += step.dx;
    moved.axis_marks[3].y += step.dy;
    return axis_marks_refusal(moved);
}

void move_last_mark(Step step) {
    DigitizingState& s = DIGITIZING_STATE;
    const int n = s.MARK_COUNT;
    if (at_limit(step, s.MARK_X(n), s.MARK_Y(n))) {
        warn(kEndOfWorkArea);
        return;
    }
    if (const Bilingual* refusal = calibration_refusal_after(step)) {
        warn(*refusal);
        return;
    }
    // A data point moves only where its values can be computed, as a click would place it.
    if (n >= 5 && !point_values_computable(s.MARK_X(n) + step.dx, s.MARK_Y(n) + step.dy)) {
        warn_point_values_not_computable();
        return;
    }
    erase_mark_dot(s.MARK_X(n), s.MARK_Y(n));
    draw_mark_highlight(s.MARK_X(n), s.MARK_Y(n), kWindowBackground);
    s.MARK_X(n) += step.dx;
    s.MARK_Y(n) += step.dy;
    const int x = s.MARK_X(n);
    const int y = s.MARK_Y(n);
    repaint_work_area();
    draw_mark_highlight(x, y, kHighlightColour);
    draw_all_marks();
    touch_up_frame(x, y);
    draw_pixel_box(n, x, y);
    // Only the moved mark's own numbers change: the Ymax mark's angles, a data point's values.
    if (n == 4) draw_angle_box(axis_angles(calibration_of(s)));
    if (n >= 5) {
        PIXEL_TO_VALUE(n);
        draw_value_box(n);
    }
}

}  // namespace

void DIREITA(platform::Dialog&, int, int) { move_last_mark({1, 0}); }
void ESQUERDA(platform::Dialog&, int, int) { move_last_mark({-1, 0}); }
void ACIMA(platform::Dialog&, int, int) { move_last_mark({0, -1}); }
void ABAIXO(platform::Dialog&, int, int) { move_last_mark({0, 1}); }

}  // namespace tessara

// The left click in the work area of a loaded picture: a new mark, which is an axis mark with
// its value dialog (marks 1 to 4) or a data point converted at once (marks 5 to 1504), where
// its values can be computed.
#include <cstdlib>

#include "platform/gui/drawing.h"
#include "tessara/digitizing/axis_marks.h"
#include "tessara/bilingual.h"
#include "tessara/digitizing/click_paths.h"
#include "tessara/digitizing/click_rules.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"
#include "tessara/digitizing/pixel_to_value.h"
#include "tessara/digitizing/point_values.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/digitizing/work_area.h"

namespace tessara {

using namespace platform;

namespace {

constexpr Bilingual kMaximumPoints{"Máximo: 1500 pontos", "Maximum: 1500 points"};
constexpr Bilingual kClosePoints{
    "Foram detectados dois pontos muito próximos (veja o círculo), que \n"
    "podem caracterizar uma falha do mouse. Quer desfazer esta ação?",
    "Very close two points were detected (see the circle), and that it can \n"
    "characterize a flaw of the mouse. Do you want undo this action?"};

constexpr std::int32_t kCircleColor = 0xFF00FF;
constexpr int kCloseDistance = 3;

void add_mark(int x, int y) {
    DigitizingState& s = DIGITIZING_STATE;
    const int n = ++s.MARK_COUNT;
    s.MARK_X(n) = x;
    s.MARK_Y(n) = y;
    draw_mark_dot(x, y);
    draw_pixel_box(n, x, y);
}

bool close_to_previous_mark() {
    const DigitizingState& s = DIGITIZING_STATE;
    const int n = s.MARK_COUNT;
    return std::abs(s.MARK_X(n) - s.MARK_X(n - 1)) <= kCloseDistance &&
           std::abs(s.MARK_Y(n) - s.MARK_Y(n - 1)) <= kCloseDistance;
}

void circle_around(int x, int y) {
    ELLIPSE(GBORDER, px(x - 10), px(y - 10), px(x + 10), px(y + 10));
}

// Right, bottom, top: the order in which the question's steps touch the frame up.
void frame_lines_right_first() {
    SETCOLORRGB(0x000000);
    draw_line(1180, 65, 1180, 890);
    draw_line(0, 890, 1180, 890);
    draw_line(0, 65, 1180, 65);
}

// The value box follows the last data point that remains; with none left it goes.
void value_box_after_drop(int count_before) {
    const int n = DIGITIZING_STATE.MARK_COUNT;
    if (n >= 5)
        draw_value_box(n);
    else if (count_before >= 6)  // a data point had been shown
        clear_value_box();
}

// Two marks this close may come from a bouncing mouse button: the user may drop both. True
// when they were dropped (the event ends there).
bool close_marks_dropped() {
    DigitizingState& s = DIGITIZING_STATE;
    const int x = s.MARK_X(s.MARK_COUNT);
    const int y = s.MARK_Y(s.MARK_COUNT);
    SETCOLORRGB(kCircleColor);
    circle_around(x, y);
    const bool drop = ask_yes(kClosePoints);
    SETCOLORRGB(kWindowBackground);
    circle_around(x, y);
    frame_lines_right_first();
    if (drop) {
        const int n = s.MARK_COUNT;
        erase_mark_dot(s.MARK_X(n - 1), s.MARK_Y(n - 1));
        erase_mark_dot(s.MARK_X(n), s.MARK_Y(n));
        frame_lines_right_first();
        s.MARK_COUNT = n - 2;
        if (s.MARK_COUNT > 0)
            draw_pixel_box(s.MARK_COUNT, s.MARK_X(s.MARK_COUNT), s.MARK_Y(s.MARK_COUNT));
        else
            erase_pixel_box();
        value_box_after_drop(n);
    }
    redraw_bitmap_keeping_palette();
    draw_frame_lines();
    draw_all_marks();
    return drop;
}

// With the four axis marks: the angle box once they are complete, the values of each point.
void show_calibration_or_point() {
    DigitizingState& s = DIGITIZING_STATE;
    const int n = s.MARK_COUNT;
    if (n == 4) {
        draw_angle_box(axis_angles(calibration_of(s)));
    } else {
        PIXEL_TO_VALUE(n, s);
        draw_value_box(n);
    }
}

}  // namespace

void click_path(int x, int y) {
    DigitizingState& s = DIGITIZING_STATE;
    if (!accept_click_time()) return;
    if (!in_work_area(x, y)) {
        warn_out_of_work_area();
        return;
    }
    if (s.MARK_COUNT == kMaxMarks) {
        warn(kMaximumPoints);
        return;
    }
    // A data point is recorded only with values it can be saved with.
    if (s.MARK_COUNT >= 4 && !point_values_computable(x, y)) {
        warn_point_values_not_computable();
        return;
    }
    add_mark(x, y);
    if (s.MARK_COUNT == 1 && axis_mark_step(1) == AxisMarkOutcome::end_event) return;
    if (s.MARK_COUNT >= 2 && close_to_previous_mark() && close_marks_dropped()) return;
    if (s.MARK_COUNT >= 2 && s.MARK_COUNT <= 4 &&
        axis_mark_step(s.MARK_COUNT) == AxisMarkOutcome::end_event)
        return;
    if (s.MARK_COUNT >= 4) show_calibration_or_point();
    scale_box_step();
}

}  // namespace tessara

// Command 4, Undo: the last mark taken back, whichever it is; repeated, down to none.
#include "platform/gui/drawing.h"
#include "tessara/bilingual.h"
#include "tessara/command_routines.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/digitizing/step_texts.h"
#include "tessara/digitizing/work_area.h"

namespace tessara {

using namespace platform;

namespace {

constexpr Bilingual kNothingToUndo{"Não há nada a ser desfeito!", "Nothing to be undone!"};
constexpr std::int32_t kToolbarGrey = 0xC0C0C0;

void forget_mark(int n) {
    DigitizingState& s = DIGITIZING_STATE;
    s.MARK_X(n) = -1;
    s.MARK_Y(n) = -1;
    s.VALUE_X(n) = 0.0f;
    s.VALUE_Y(n) = 0.0f;
}

// The boxes that belong only to what was undone: the value box goes with the last data point,
// the angle and scale boxes with the Ymax mark.
void remove_boxes_of_undone_mark(int n) {
    const int ox = DIGITIZING_STATE.OFFSET_X;
    if (n == 4) clear_value_box();
    if (n == 3) {
        SETCOLORRGB(kToolbarGrey);
        fill_rectangle(ox + 595, 5, ox + 751, 25);
        SETCOLORRGB(DIGITIZING_STATE.BAND_COLOR);
        fill_rectangle(ox + 595, 32, ox + 751, 52);
    }
}

}  // namespace

void RESULTADOS_DLG() {
    DigitizingState& s = DIGITIZING_STATE;
    if (s.MARK_COUNT <= 0) {
        warn(s.BITMAP_LOADED == 0 ? kGoToStep1 : kNothingToUndo);
        return;
    }
    // The erase dot removes a mark outside the picture, where the repaint does not reach.
    erase_mark_dot(s.MARK_X(s.MARK_COUNT), s.MARK_Y(s.MARK_COUNT));
    SETCOLORRGB(0x000000);
    forget_mark(s.MARK_COUNT);
    const int n = --s.MARK_COUNT;
    remove_boxes_of_undone_mark(n);
    repaint_work_area();
    if (n == 0) {
        erase_pixel_box();
        return;
    }
    draw_all_marks();
    draw_pixel_box(n, s.MARK_X(n), s.MARK_Y(n));
    // The stored values of the new last point; nothing is recomputed.
    if (n >= 5) draw_value_box(n);
}

}  // namespace tessara

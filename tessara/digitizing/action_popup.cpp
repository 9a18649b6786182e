// The action popup: a grey panel of six rows (commands 2 to 7) drawn at a right click in the
// work area. It is no window of its own: the next left click in the work area closes it,
// repaints the picture under it and runs the command of the row it hit, if any.
#include <string_view>

#include "platform/gui/drawing.h"
#include "platform/runtime/system.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/digitizing/click_paths.h"
#include "tessara/digitizing/click_rules.h"
#include "tessara/shell/command_stubs.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"
#include "tessara/digitizing/work_area.h"

namespace tessara {

using namespace platform;

namespace {

constexpr int kLeftButton = 1;
constexpr int kShown = -1;
constexpr int kPanelWidth = 90;
constexpr int kPanelHeight = 120;
constexpr int kRows = 6;

// The right click that opened the panel, kept until the next opening.
int opening_x = 0;
int opening_y = 0;

struct Corner {
    int left;
    int top;
};

// The panel lies right of and below the pointer unless that would leave the work area.
Corner panel_corner() {
    return {opening_x < 1080 ? opening_x : opening_x - kPanelWidth,
            opening_y < 760 ? opening_y : opening_y - kPanelHeight};
}

void open_panel(int x, int y) {
    opening_x = x;
    opening_y = y;
    const auto [l, t] = panel_corner();
    SETCOLORRGB(0xC0C0C0);
    fill_rectangle(l, t, l + kPanelWidth, t + kPanelHeight);
    SETCOLORRGB(0x000000);
    draw_line(l + 91, t - 1, l + 91, t + 121);
    line_on(l - 1, t + 121);
    SETCOLORRGB(0xD0D0D0);
    draw_line(l - 1, t + 121, l - 1, t - 1);
    line_on(l + 91, t - 1);
    for (int k = 1; k < kRows; ++k) {
        SETCOLORRGB(0x909090);
        draw_line(l + 3, t + 20 * k, l + 87, t + 20 * k);
        SETCOLORRGB(0xFFFFFF);
        draw_line(l + 3, t + 20 * k + 1, l + 87, t + 20 * k + 1);
    }
    // The names of commands 2 to 7 as stored: their leading blanks indent them.
    SETCOLORRGB(0x000000);
    text_at(l + 10, t + 3, DIGITIZING_STATE.TOOLTIP_TEXTS(2).view());
    for (int row = 2; row <= kRows; ++row)
        text_at(l + 10, t + 20 * (row - 1) + 4, DIGITIZING_STATE.TOOLTIP_TEXTS(row + 1).view());
    DIGITIZING_STATE.POPUP_STATE = kShown;
}

// The row of the face under (x, y), 0 for none: row 1 takes T to T+20, row r the twenty pixels
// T+20(r-1)+1 to T+20r.
int row_hit(int x, int y) {
    const auto [l, t] = panel_corner();
    if (x < l || x > l + kPanelWidth || y < t || y > t + kPanelHeight) return 0;
    if (y <= t + 20) return 1;
    return (y - t - 1) / 20 + 1;
}

// Nothing under the panel was kept: the picture comes back from its file with the frame and
// every mark; the status boxes lie outside the work area.
void close_panel() {
    const auto [l, t] = panel_corner();
    SETCOLORRGB(kWindowBackground);
    fill_rectangle(l - 1, t - 1, l + kPanelWidth + 1, t + kPanelHeight + 1);
    int status = 0;
    LOAD_BMP(DIGITIZING_STATE.BITMAP_PATH, 2, 67, status);
    CHANGEDIRQQ(DIGITIZING_STATE.START_DIRECTORY);
    SETCOLORRGB(0x000000);
    draw_line(1180, 65, 1180, 890);
    draw_line(0, 890, 1180, 890);
    draw_line(0, 65, 1180, 65);
    draw_all_marks();
    DIGITIZING_STATE.POPUP_STATE = 0;
}

}  // namespace

bool action_popup_path(int& key_state, int x, int y) {
    if (!accept_click_time()) {
        key_state = 0;
        return true;
    }
    if (!in_work_area(x, y)) {
        warn_out_of_work_area();
        return false;
    }
    if (DIGITIZING_STATE.POPUP_STATE == 0) {
        open_panel(x, y);
        return true;
    }
    if (key_state != kLeftButton) return true;
    close_panel();
    key_state = 0;  // the closing click places no mark
    if (const int row = row_hit(x, y); row != 0) run_command_stub(row + 1);
    return true;
}

}  // namespace tessara

/*
 * Rebuilds the graphics window in a fixed order: the window configuration with its new title, a
 * full clear in the background colour, the toolbar band and icons, then the status boxes of the
 * last mark. The clear must come before any drawing because it erases the whole window. The last
 * point's values are recomputed from the marks before its value box is drawn.
 */
#include "tessara/digitizing/screen_rebuild.h"

#include "platform/gui/drawing.h"
#include "platform/gui/window.h"
#include "platform/runtime/fixed_text.h"
#include "tessara/digitizing_state.h"
#include "tessara/digitizing/pixel_to_value.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/shell/toolbar.h"
#include "tessara/digitizing/work_area.h"

namespace tessara {

using namespace platform;

namespace {

constexpr std::size_t kTitleLength = 80;

void configure_window(const std::string& title) {
    windowconfig config;
    config.numxpixels = 1200;
    config.numypixels = 910;
    config.numtextcols = -1;
    config.numtextrows = -1;
    config.numcolors = -1;
    config.fontsize = -1;
    config.title = title;
    SETWINDOWCONFIG(config);
}

void clear_window() {
    SETBKCOLORRGB(kWindowBackground);
    CLEARSCREEN(GCLEARSCREEN);
}

// Drawn directly: a rebuilt window shows every button's normal icon, whatever BUTTONS did before.
void draw_normal_icons() {
    for (int k = 1; k <= kToolbarButtons; ++k) {
        LOADIMAGE(normal_icon(k), button_x(k) + 2, 5);
        // last_button ends the row early, so fewer than kToolbarButtons icons can be drawn.
        if (last_button(k)) break;
    }
}

void draw_status_of_last_mark() {
    DigitizingState& s = DIGITIZING_STATE;
    const int n = s.MARK_COUNT;
    // Below four marks there is no calibration, so no status box is drawn.
    if (n < 4) return;
    draw_angle_box(axis_angles(calibration_of(s)));
    draw_pixel_box(n, s.MARK_X(n), s.MARK_Y(n));
    if (n >= 5) {
        PIXEL_TO_VALUE(n, s);
        draw_value_box(n);
    }
    draw_scale_box();
}

}  // namespace

std::string rebuild_title(int flag, std::string_view bitmap_path) {
    if (flag == 0) return "Bitmap";
    // Trailing blanks are dropped before the name is looked for.
    const auto end = bitmap_path.find_last_not_of(' ');
    // An empty or all-blank path gives an empty title.
    if (end == std::string_view::npos) return {};
    const std::string_view path = bitmap_path.substr(0, end + 1);
    const auto separator = path.find_last_of("\\/");
    const std::string_view name =
        separator == std::string_view::npos ? path : path.substr(separator + 1);
    // The window title holds 80 bytes; a name is never cut inside a character.
    return std::string(name.substr(0, character_boundary_cut(name, kTitleLength)));
}

void REFAZ_TELA(int flag) {
    configure_window(rebuild_title(flag, DIGITIZING_STATE.BITMAP_PATH));
    clear_window();
    draw_toolbar_band();  // the bands, BUTTONS(1) and the separators
    draw_normal_icons();
    draw_status_of_last_mark();
}

}  // namespace tessara

#include "tessara/shell/mouse_handler.h"

#include <array>

#include "platform/gui/drawing.h"
#include "tessara/digitizing/click_paths.h"
#include "tessara/digitizing_state.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/shell/toolbar.h"
#include "tessara/shell/toolbar_press.h"

namespace tessara {

namespace {

constexpr int kLeftAlone = 1;   // key state: the left button and nothing else
constexpr int kRightAlone = 2;  // the right button and nothing else
constexpr int kPopupShown = -1;
constexpr int kBelowToolbar = 55;  // the toolbar, its band and bottom line end above this y

// Touched only by the message thread.
std::array<int, kToolbarButtons + 1> HOVER_FLAGS{};

void enter_button(int k) {
    draw_button_frame(k, ButtonLook::raised);
    platform::LOADIMAGE(highlighted_icon(k), button_x(k) + 2, 5);
    if (tooltips_on()) DESCRITOR(k);
    HOVER_FLAGS[static_cast<std::size_t>(k)] = 1;
}

void leave_button(int k) {
    draw_button_frame(k, ButtonLook::flat);
    platform::LOADIMAGE(normal_icon(k), button_x(k) + 2, 5);
    if (tooltips_on()) DESCRITOR(0);
    HOVER_FLAGS[static_cast<std::size_t>(k)] = 0;
}

// Every event: highlights follow the pointer (whatever the buttons held); a left press alone on
// a button runs the press to its release.
void toolbar_step(int keystate, int x, int y) {
    for (int k = 1; k <= kToolbarButtons; ++k) {
        if (on_button(k, x, y)) {
            if (hover_flag(k) != 1) enter_button(k);
            if (keystate == kLeftAlone) {
                draw_button_frame(k, ButtonLook::sunken);
                EXECUTA();
            }
        } else if (hover_flag(k) == 1) {
            leave_button(k);
        }
        if (last_button(k)) break;
    }
}

}  // namespace

bool on_button(int k, int x, int y) {
    const int left = button_x(k);
    const int right = left + DIGITIZING_STATE.BUTTON_WIDTH + 30;
    return x > left && x < right && y > 3 && y < 27;
}

int hover_flag(int k) { return HOVER_FLAGS[static_cast<std::size_t>(k)]; }

void reset_hover_flags() { HOVER_FLAGS.fill(0); }

void MOUSE(int&, int&, int& keystate, int& x, int& y) {
    const DigitizingState& s = DIGITIZING_STATE;
    if (s.BUSY_FLAG != kIdle) return;
    toolbar_step(keystate, x, y);
    if (s.BITMAP_LOADED <= 0) return;
    if (y < kBelowToolbar) return;
    // A working copy: the popup path may take the button away from the rest of the event.
    int key = keystate;
    if (key == kRightAlone || (key == kLeftAlone && s.POPUP_STATE == kPopupShown)) {
        if (!action_popup_path(key, x, y)) return;
    }
    if (key == kLeftAlone)
        click_path(x, y);
    else
        scale_box_step();
}

}  // namespace tessara

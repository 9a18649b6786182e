#include "tessara/shell/toolbar_press.h"

#include "platform/gui/drawing.h"
#include "platform/gui/mouse.h"
#include "tessara/shell/command_stubs.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/mouse_handler.h"
#include "tessara/shell/toolbar.h"

namespace tessara {

namespace {

void draw_plain(int k) {
    draw_button_frame(k, ButtonLook::flat);
    platform::LOADIMAGE(normal_icon(k), button_x(k) + 2, 5);
    if (tooltips_on()) DESCRITOR(0);
}

}  // namespace

void EXECUTA() {
    DigitizingState& s = DIGITIZING_STATE;
    // Moves keep arriving during the wait; MOUSE ignores them while the button is held.
    s.BUSY_FLAG = kButtonHeld;
    int keystate = 0;
    int x = 0;
    int y = 0;
    platform::WAITONMOUSEEVENT(platform::MOUSE_LBUTTONUP, keystate, x, y);
    for (int k = 1; k <= kToolbarButtons; ++k) {
        // The stub returns when its command has finished, with the program idle again.
        if (on_button(k, x, y))
            run_command_stub(k);
        else
            draw_plain(k);
        if (last_button(k)) break;
    }
    // A release that ran no command gives the mouse handler back.
    if (s.COMMAND_NUMBER == 0) s.BUSY_FLAG = kIdle;
}

}  // namespace tessara

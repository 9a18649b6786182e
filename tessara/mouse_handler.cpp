#include "tessara/mouse_handler.h"

#include "tessara/digitizing_state.h"

namespace tessara {

// The toolbar's highlights and presses, the marks and the action popup are not part of the
// program yet: the handler only keeps out of a running command.
void MOUSE(int&, int&, int&, int&, int&) {
    if (DIGITIZING_STATE.BUSY_FLAG != kIdle) return;
}

}  // namespace tessara

// Until the popup and the marks are part of the program: no popup, and a click only runs the
// scale box step.
#include "tessara/click_paths.h"
#include "tessara/status_panel.h"

namespace tessara {

bool action_popup_path(int&, int, int) { return true; }

void click_path(int, int) { scale_box_step(); }

}  // namespace tessara

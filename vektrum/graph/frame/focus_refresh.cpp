/*
 * Hands the keyboard focus back to the frame window through the platform call.
 */
#include "vektrum/graph/frame/focus_refresh.h"

#include "platform/gui/window.h"

namespace vektrum {

void focus_refresh() { platform::focus_frame_window(); }

}  // namespace vektrum

#pragma once
// Window facts kept between calls: the child's configuration and the about text.
#include <QSize>
#include <string>

#include "platform/gui/window.h"

namespace platform::detail {

// The canvas size a new program run starts with: the screen's.
QSize screen_size();
// Back to the start-up configuration (GUI thread).
void reset_window_state();
std::string about_text();

}  // namespace platform::detail

#pragma once
// Window facts kept between calls: the child's configuration and the about text.
#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <string>

#include "platform/gui/window.h"

namespace platform::detail {

// The canvas size a new program run starts with: the screen's.
QSize screen_size();
// The screen's size less the desktop's own bars: what a maximised frame may take ...
QSize available_screen_size();
// ... and where on the screen that area lies.
QRect available_screen_area();
// Back to the start-up configuration (GUI thread).
void reset_window_state();
std::string about_text();
// What the program set for the frame, applied when the frame is created (GUI thread).
std::optional<QString> program_frame_title();
QIcon program_frame_icon();
QIcon program_child_icon();

}  // namespace platform::detail

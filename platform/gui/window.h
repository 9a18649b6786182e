#pragma once
// The frame window and its one child window (the canvas the program draws in).
#include <cstdint>
#include <string_view>

#include "platform/runtime/fixed_text.h"

class QWidget;

namespace platform {

// The window configuration record. -1 in a numeric field asks the platform to choose; the granted
// values are written back. The title ends at its first NUL or at its trailing blanks.
struct windowconfig {
    std::int16_t numxpixels = 0;
    std::int16_t numypixels = 0;
    std::int16_t numtextcols = 0;
    std::int16_t numtextrows = 0;
    std::int16_t numcolors = 0;
    std::int32_t fontsize = 0;
    FixedText<80> title;
    // Extended fields: filled by the platform, passed back unchanged by the programs.
    std::int16_t bitsperpixel = 0;
    std::int16_t numvideopages = 0;
    std::int16_t mode = 0;
    std::int16_t adapter = 0;
    std::int16_t monitor = 0;
    std::int16_t memory = 0;
    std::int16_t environment = 0;
    FixedText<32> extendfontname;
    std::int32_t extendfontsize = 0;
    std::int32_t extendfontattributes = 0;
};

// Configures the child window: canvas size (a canvas larger than the view scrolls), text
// geometry, colours and title. Returns true when the configuration was granted as asked.
bool SETWINDOWCONFIG(windowconfig& config);
// The child window's configuration; before any SETWINDOWCONFIG the canvas size is the screen's.
bool GETWINDOWCONFIG(windowconfig& config);

// Frame size record: type (1 minimised, 2 maximised, 3 restored, 4 position and size), position
// and client-area size.
struct qwinfo {
    std::int16_t type = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t h = 0;
    std::int16_t w = 0;
};

constexpr int QWIN_FRAMEWINDOW = static_cast<int>(0x80000000u);  // the frame, for the size calls
constexpr int QWIN_MIN = 1;
constexpr int QWIN_MAX = 2;
constexpr int QWIN_RESTORE = 3;
constexpr int QWIN_SET = 4;
// Requests of GETWSIZEQQ.
constexpr int QWIN_SIZEMAX = 3;   // largest size: the screen's client area for a maximised frame
constexpr int QWIN_SIZECURR = 4;  // current position and client size (type 2 when maximised)

// Return 0 on success, nonzero when the unit is not the frame or the request is unknown.
int GETWSIZEQQ(int unit, int request, qwinfo& info);
int SETWSIZEQQ(int unit, const qwinfo& info);

// The about text shown by the predefined about command (lines separated by '\n').
int ABOUTBOXQQ(std::string_view text);

// Gives the keyboard focus back to the frame window (and its child), as after a dialog or a
// box of another program has taken it. Nothing happens before the frame exists.
void focus_frame_window();

// The frame's title; until a program sets one it is the program's name. May be called in the
// start-up hook, before the frame exists.
void set_frame_title(std::string_view title);
// The frame's and the child window's icons, as XPM pictures (the rows of an XPM file as C
// strings: the values line, the colours, the pixels). nullptr or a picture that cannot be read
// gives back the default icon. May be called in the start-up hook.
void set_frame_icon(const char* const* xpm);
void set_child_icon(const char* const* xpm);

// The frame window, as an owner for the platform's own windows (GETHWNDQQ of the frame).
// Never null once the frame exists; null before.
QWidget* GETHWNDQQ(int unit);

}  // namespace platform

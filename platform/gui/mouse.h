#pragma once
// Mouse events in the child window, in canvas pixels.
#include <functional>

namespace platform {

// Events (a mask is their sum).
constexpr int MOUSE_LBUTTONDOWN = 0x01;
constexpr int MOUSE_LBUTTONUP = 0x02;
constexpr int MOUSE_LBUTTONDBLCLK = 0x04;
constexpr int MOUSE_RBUTTONDOWN = 0x08;
constexpr int MOUSE_RBUTTONUP = 0x10;
constexpr int MOUSE_RBUTTONDBLCLK = 0x20;
constexpr int MOUSE_MOVE = 0x40;  // also with no button held
// Key state bits.
constexpr int MOUSE_KS_LBUTTON = 1;
constexpr int MOUSE_KS_RBUTTON = 2;
constexpr int MOUSE_KS_SHIFT = 4;
constexpr int MOUSE_KS_CONTROL = 8;

// Called on the GUI thread with (unit, event, key state, x, y).
using MouseCallback = std::function<void(int unit, int event, int keystate, int x, int y)>;

// Registers the callback for the events of `mask` in window `unit` (the child window; any unit
// names it). Returns 0.
int REGISTERMOUSEEVENT(int unit, int mask, MouseCallback callback);
int UNREGISTERMOUSEEVENT(int unit, int mask);

// Waits for the next event of `mask` and returns it with its key state and position. On the GUI
// thread it waits in a nested event loop, so other events (and callbacks) still run.
int WAITONMOUSEEVENT(int mask, int& keystate, int& x, int& y);

}  // namespace platform

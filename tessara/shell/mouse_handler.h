#pragma once
// MOUSE, the mouse callback of the child window (left and right button down, moves): first the
// toolbar's highlights and presses, then, over a loaded picture, the action popup, the click path
// or the scale box step.
namespace tessara {

// Returns at once while BUSY_FLAG is not 0.
void MOUSE(int& unit, int& event, int& keystate, int& x, int& y);

// Whether (x, y) lies in the hit area of toolbar button k (borders excluded).
bool on_button(int k, int x, int y);

// HOVER_FLAGS(k): 1 from the highlight of button k until the pointer has left it.
int hover_flag(int k);
// All buttons not hovered (tests start a fresh run).
void reset_hover_flags();

}  // namespace tessara

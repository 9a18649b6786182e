#pragma once
// MOUSE, the mouse callback of the child window (left and right button down, moves).
namespace tessara {

// Returns at once while BUSY_FLAG is not 0.
void MOUSE(int& unit, int& event, int& keystate, int& x, int& y);

}  // namespace tessara

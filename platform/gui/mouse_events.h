#pragma once
// From the canvas widget to the program's mouse callbacks and waits.
namespace platform::detail {

// GUI thread: hands the event to the waits that ask for it, then to the callbacks registered for
// it (a double click counts as a press for a callback that did not ask for double clicks).
void deliver_mouse_event(int event, int keystate, int x, int y);
// Forgets every callback (a new program run).
void reset_mouse_callbacks();

}  // namespace platform::detail

#pragma once
// The two paths of MOUSE below the toolbar, for an event in the work area of a loaded picture.
namespace tessara {

// The action popup path: a right click shows the popup, a left click while it is shown
// (POPUP_STATE -1) chooses from it. Returns false when the event ends here; when it returns true
// MOUSE goes on with the key state as the path leaves it (it may set it to 0).
bool action_popup_path(int& key_state, int x, int y);

// The click path of a left click at (x, y): an axis mark with its value dialog, or a data point
// (refused where its values cannot be computed); it ends with the scale box step.
void click_path(int x, int y);

}  // namespace tessara

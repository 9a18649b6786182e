#pragma once
// DO_WHILE, the command dispatcher: runs the command its caller left in COMMAND_NUMBER (after
// setting BUSY_FLAG to 1), once, with the toolbar feedback and two 100 ms pauses, then enables
// the menus again and sets both fields back to 0. A number outside 1..8 does nothing.
namespace tessara {

void DO_WHILE();

}  // namespace tessara

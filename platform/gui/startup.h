#pragma once
// Start-up of a program: the message thread, the frame, the program thread, the event loop.
#include <functional>

namespace platform {

// INITIALSETTINGS: runs in the message thread before the frame exists; builds menus; its result
// is not used (the original run-time's hook returned a logical).
using StartupHook = std::function<bool()>;
// The main program: runs in the program thread.
using MainProgram = std::function<void()>;

// Runs the program (see gui.h) and ends the process with the program's status. A null hook
// means "no hook": the default menu bar.
[[noreturn]] void run(StartupHook initial_settings, MainProgram main_program);

// True on the message thread (Qt's GUI thread).
bool on_message_thread();

}  // namespace platform

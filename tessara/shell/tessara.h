#pragma once
// QUICKWIN_TOOLBAR_MODERNA, the main program: one instance at a time; the window, language,
// point colour, start folder and edition; the edition's start screen and the toolbar; the mouse
// handler; then the about box (standalone) or Step 1 by itself (hosted editions), and idling.
// Runs in the program thread and never returns.
namespace tessara {

[[noreturn]] void QUICKWIN_TOOLBAR_MODERNA();

// Help "&About" (and the standalone start): the about box with the last about text set.
void WINABOUT_EXT(bool& checked);

// The name of the lock file that keeps a second instance out.
constexpr const char* kInstanceLockFile = "Pixtrel_warning";

}  // namespace tessara

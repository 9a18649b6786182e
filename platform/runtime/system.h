#pragma once
// Files and folders, sleeping and the elapsed-seconds timer.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The current folder, as an absolute path.
std::string GETDRIVEDIRQQ();
// Changes the current folder; false when it cannot.
bool CHANGEDIRQQ(std::string_view folder);
// Deletes the file of this literal name (matched case-insensitively, no wildcards); returns
// the number of files deleted (0 or 1).
int DELFILESQQ(std::string_view name);

// Sleeps this many milliseconds. The GUI layer installs its own sleep (one that keeps events
// flowing on the GUI thread); tests may install one that returns at once.
void SLEEPQQ(int milliseconds);
using SleepHandler = std::function<void(int milliseconds)>;
void set_sleep_handler(SleepHandler handler);  // nullptr restores the plain sleep

// Seconds since an arbitrary start, as the run-time library's timer gives them.
double elapsed_seconds();
using ElapsedClock = std::function<double()>;
void set_elapsed_clock(ElapsedClock clock);  // nullptr restores the real clock

}  // namespace platform

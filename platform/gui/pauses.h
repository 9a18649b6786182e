#pragma once
// The test seam in SLEEPQQ (test_hooks::set_sleep_observer).
namespace platform::detail {

// Tells the observer, if any, of a pause about to start on the calling thread; true when the
// observer asks for the pause to be skipped.
bool observe_sleep(int milliseconds);

}  // namespace platform::detail

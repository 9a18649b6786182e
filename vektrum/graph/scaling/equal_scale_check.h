#pragma once
// The equal-scale check of every drawing, with its beep when the 1:1 question is due.
#include <optional>
#include <string>

namespace vektrum {

// Saves the scales; when the 1:1 question is due, beeps (400 Hz, 100 ms) and returns the start
// of the question ("The x and y scales are:" and the two scales) for the question to complete.
// Nothing when it is not due: the drawing goes on to the equalisation.
std::optional<std::string> equal_scale_check();

}  // namespace vektrum

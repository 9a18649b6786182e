#pragma once
// Whether to ask the user for one scale on both axes, and the start of that question.
#include <string>

namespace vektrum {

// Saves X_SCALE and Y_SCALE (on every drawing) and tells whether the 1:1 question is due: the
// scales differ, the larger is at most 5.0 times the smaller (SCALE_RATIO), the axes 1:1 option
// is 1 and the question has not been asked in this program run.
bool equal_scale_question_due();

// "The x and y scales are:" and the two scales in the free-format form, "and " between them
// (WORK_TEXT holds the scales, its trailing blanks dropped here).
std::string equal_scale_question_start();

// The whole question for the Yes/No box: the start, then the request and the suggestion on lines
// of their own, ending in one NUL byte (the box reads up to it).
std::string equal_scale_question_text(const std::string& question_start);

}  // namespace vektrum

#pragma once
// The curve builder's completion marker avs, which it writes after all the curve files.
namespace vektrum {

// Deletes a marker left behind, so that only a new one counts.
void delete_completion_marker();

// True when avs opens and yields a number. The marker is deleted after it was read; when the
// builder left none, the empty file the open created goes with it.
bool curve_builder_completed();

}  // namespace vektrum

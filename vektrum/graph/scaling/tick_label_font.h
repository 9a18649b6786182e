#pragma once
// The font of the tick labels: large faces in the superzoom window, small ones elsewhere.
namespace vektrum {

// Tries the faces in order while SETFONT answers -1, keeping each answer in FONT_RESULT; when
// none fits, the font in force stays.
void select_tick_label_font();

}  // namespace vektrum

#pragma once
// The marks along the two axes: tick marks, the dotted grid and the tick labels, after the
// scales have been made equal when the user asked for it.
namespace vektrum {

// After a Yes to the 1:1 question, in this drawing or an earlier one of the run, both scales
// become the smaller of the two. The box, the origins and the ticks stay as they are.
void equal_scale_rule();

// The x marks along the bottom of the box and the y marks along its left side, in the colour
// in force (black); an axis whose scale the rule lowered is left bare, since its evenly spread
// ticks would no longer match their values. Black is the colour in force afterwards.
void draw_axis_marks();

}  // namespace vektrum

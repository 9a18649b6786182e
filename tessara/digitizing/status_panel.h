#pragma once
// The four status boxes in the two bands above the work area: the pixel box (last mark), the
// value box (last data point), the angle box (tilt and angle of the axes) and the scale box
// (linear or logarithmic axes). Their x positions follow OFFSET_X, their y positions are fixed.
// Texts are drawn in the font selected at the time (the toolbar's 14-pixel one).
#include <string>

#include "tessara/digitizing/pixel_to_value.h"

namespace tessara {

// The texts of the boxes.
std::string pixel_box_text(int k, int x, int y);         // mark k at window pixel (x, y)
std::string value_box_text(float value_x, float value_y);
std::string angle_box_text(float theta, float phi);      // theta in radians, phi in degrees
std::string scale_box_text(bool log_x, bool log_y);

void draw_pixel_box(int k, int x, int y);
void draw_value_box(int k);  // from VALUE_X(k), VALUE_Y(k)
void draw_angle_box(const AxisAngles& angles);
// From LOG_X, LOG_Y; an opened project writes its text two pixels further left (text_shift -2).
void draw_scale_box(int text_shift = 0);

// Painted over in BAND_COLOR (the value and angle boxes are only ever drawn over).
void erase_pixel_box();
void erase_scale_box();
// The value box's place painted over in the toolbar's grey, as before the first data point.
void clear_value_box();

// The mouse handler's last step on every event it serves: the scale box drawn once when the four
// axis marks are complete, erased whenever fewer marks remain.
void scale_box_step();
bool scale_box_shown();
// Forgets the scale box (tests start a fresh run).
void reset_scale_box();

}  // namespace tessara

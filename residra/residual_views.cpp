/*
 * Defines the two view layouts and the renderers that draw the one residual plot with each.
 */
#include "residra/residual_views.h"

namespace residra {

// Normal view: dots of 3 x 3 pixels and a one-row average line.
const PlotLayout kNormalLayout{
    .label_height = 15,
    .title_height = 20,
    .bold_axis_title = false,
    .predicted_second_x_dx = -25,
    .x_zero_clearance = 61,
    .point_number_title = {60, 25},
    .predicted_title = {50, 25},
    .graph_title_dx = -10,
    .y_label_dx = -60,
    .turned_text_dx = -60,
    .dot_radius = 1,
    .red_line_half_width = 0,
    .average_text_dx = -5,
};

// Enlarged view: larger fonts, a bold x axis title, dots of 5 x 5 pixels and a three-row average
// line.
const PlotLayout kEnlargedLayout{
    .label_height = 20,
    .title_height = 25,
    .bold_axis_title = true,
    .predicted_second_x_dx = -35,
    .x_zero_clearance = 120,
    .point_number_title = {160, 30},
    .predicted_title = {150, 30},
    .graph_title_dx = 40,
    .y_label_dx = -90,
    .turned_text_dx = -65,
    .dot_radius = 2,
    .red_line_half_width = 1,
    .average_text_dx = 40,
};

void RESIDUAL1() { draw_residual_plot(kNormalLayout); }

void RESIDUAL2() { draw_residual_plot(kEnlargedLayout); }

}  // namespace residra

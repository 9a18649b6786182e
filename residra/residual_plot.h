#pragma once
// The residual plot: one drawing algorithm, drawn with the layout of the normal or the enlarged
// view into a window just cleared to white.
namespace residra {

// Offset of a text from a corner of the plot box.
struct TextOffset {
    int dx = 0;
    int dy = 0;
};

// What differs between the two views; positions are relative to the plot box.
struct PlotLayout {
    int label_height = 15;          // label font
    int title_height = 20;          // graph title font
    bool bold_axis_title = false;   // the x axis title in the bold label font
    int predicted_second_x_dx = 0;  // xmax label of RES_Y.DAT, from R
    int x_zero_clearance = 0;       // least room on each side for the "0" of a mixed x axis
    TextOffset point_number_title;  // from (L, B)
    TextOffset predicted_title;     // from (L, B)
    int graph_title_dx = 0;         // from L, in row B + 60
    int y_label_dx = 0;             // from L
    int turned_text_dx = 0;         // "Residuals", from L
    int dot_radius = 1;             // a dot covers 2 r + 1 pixels square
    int red_line_half_width = 0;    // the average line covers 2 h + 1 rows
    int average_text_dx = 0;        // from L, in row B + 85
};

// Reads the residual file named in RESIDUAL_VIEW and draws its plot (ends the program when the
// file is missing). Reads RESIDUAL_VIEW; changes none of it.
void draw_residual_plot(const PlotLayout& layout);

}  // namespace residra

/*
 * Draws one residual plot: the renderer loads and sorts the named file, derives extremes, labels
 * and both axis scales, then draws the frame, x labels, titles, y labels, points, average line and
 * average text in that order. The layout carries every offset, font height and size that differs
 * between views, so both views share this code. Every coordinate goes through pixel16, which keeps
 * an out-of-range pixel at the nearest end of the 16-bit range.
 */
#include "residra/residual_plot.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gui/drawing.h"
#include "residra/font_chain.h"
#include "residra/plot_geometry.h"
#include "residra/plot_labels.h"
#include "residra/residual_data.h"
#include "residra/residual_files.h"
#include "residra/residual_view.h"

namespace residra {

namespace {

constexpr std::int16_t kBlack = 0;
constexpr std::int16_t kLightGrey = 7;
constexpr std::int16_t kRed = 12;
// Alternating set and clear bits give the dotted line style; kSolid sets every bit.
constexpr std::uint16_t kDotted = 0xAAAA;
constexpr std::uint16_t kSolid = 0xFFFF;
// The "0" and "Residuals" of a mixed y axis need this much room above and below the zero line.
constexpr int kYZeroClearance = 17;

void move_to(int x, int y) {
    platform::MOVETO(pixel16(x), pixel16(y));
}

void line(int x1, int y1, int x2, int y2) {
    move_to(x1, y1);
    platform::LINETO(pixel16(x2), pixel16(y2));
}

void text_at(int x, int y, std::string_view text) {
    move_to(x, y);
    platform::OUTGTEXT(text);
}

// The rotation is put back to 0 after the text, so every later text is written level.
void turned_text_at(int x, int y, std::string_view text) {
    platform::SETGTEXTROTATION(900);
    text_at(x, y, text);
    platform::SETGTEXTROTATION(0);
}

// The box outline in light grey and the two axes in black.
void draw_frame(const PlotBox& box, int x0, int y0) {
    // Fonts are initialised here, before any select_font call of the drawing.
    platform::INITIALIZEFONTS();
    platform::SETCOLOR(kLightGrey);
    platform::RECTANGLE(platform::GBORDER, pixel16(box.L), pixel16(box.B), pixel16(box.R),
                        pixel16(box.T));
    platform::SETCOLOR(kBlack);
    line(box.L, y0, box.R, y0);
    line(x0, box.B, x0, box.T);
}

void draw_x_labels(const PlotLayout& layout, const PlotBox& box, const AxisScale& x_axis,
                   const AxisLabels& labels, bool point_numbers) {
    const int row = box.B + 10;
    // Exponent labels are wider, so they start 40 pixels left of the edge instead of 5.
    const int first_at = point_numbers ? box.L - 5 : box.L - 40;
    const int second_at = point_numbers ? box.R - 5 : box.R + layout.predicted_second_x_dx;
    const std::string_view first = labels.first_x.trimmed();
    const std::string_view second = labels.second_x.trimmed();
    // offset_flag 0 means the axis end lies at zero, so a plain "0" stands in for that end's
    // label.
    const bool from_zero = x_axis.offset_flag == 0;
    switch (x_axis.axis_case) {
    case kAxisAtLowEnd:
        if (from_zero)
            text_at(box.L, row, "0");
        else
            text_at(first_at, row, first);
        text_at(second_at, row, second);
        break;
    case kAxisAtHighEnd:
        text_at(first_at, row, first);
        if (from_zero)
            text_at(box.R, row, "0");
        else
            text_at(second_at, row, second);
        break;
    default: {
        text_at(first_at, row, first);
        text_at(second_at, row, second);
        const int x0 = x_axis.origin;
        // The "0" needs room on both sides: with the normal clearance of 61, an axis 50 pixels
        // right of L gets none.
        if (x0 - box.L >= layout.x_zero_clearance && box.R - x0 - 5 >= layout.x_zero_clearance)
            text_at(x0 - 5, row, "0");
    }
    }
}

// The x axis title and the graph title; the label font is in force afterwards.
void draw_titles(const PlotLayout& layout, const PlotBox& box, bool point_numbers) {
    // Only the enlarged layout writes the x axis title in the bold label font.
    if (layout.bold_axis_title) select_font(layout.label_height, true);
    if (point_numbers)
        text_at(box.L + layout.point_number_title.dx, box.B + layout.point_number_title.dy,
                "Number of the point");
    else
        text_at(box.L + layout.predicted_title.dx, box.B + layout.predicted_title.dy,
                "Predicted values");
    select_font(layout.title_height);
    text_at(box.L + layout.graph_title_dx, box.B + 60,
            point_numbers ? "Residuals for the points 1, 2, 3, ..."
                          : "  Residuals versus Predicted values");
    select_font(layout.label_height);
}

// "Residuals" is written only beside a "0", so that it marks the zero line.
void draw_y_labels(const PlotLayout& layout, const PlotBox& box, const AxisScale& y_axis,
                   const AxisLabels& labels) {
    const int label_x = box.L + layout.y_label_dx;
    const int zero_x = box.L - 15;
    const int turned_x = box.L + layout.turned_text_dx;
    const std::string_view first = labels.first_y.trimmed();
    const std::string_view second = labels.second_y.trimmed();
    const bool from_zero = y_axis.offset_flag == 0;
    switch (y_axis.axis_case) {
    case kAxisAtLowEnd:
        if (from_zero) {
            text_at(zero_x, box.B - 8, "0");
            turned_text_at(turned_x, box.B + 30, "Residuals");
        } else {
            text_at(label_x, box.B - 8, first);
        }
        text_at(label_x, box.T - 8, second);
        break;
    case kAxisAtHighEnd:
        if (from_zero) {
            text_at(zero_x, box.T - 8, "0");
            turned_text_at(turned_x, box.T + 30, "Residuals");
        } else {
            text_at(label_x, box.T - 8, second);
        }
        text_at(label_x, box.B - 8, first);
        break;
    default: {
        text_at(label_x, box.B - 8, first);
        const int y0 = y_axis.origin;
        // Both neighbours must be 17 rows or more away: a zero line at B - 10 gets neither "0" nor
        // "Residuals".
        if (box.B - y0 >= kYZeroClearance && y0 - box.T >= kYZeroClearance) {
            text_at(zero_x, y0 - 8, "0");
            turned_text_at(turned_x, y0 + 30, "Residuals");
        }
        text_at(label_x, box.T - 8, second);
    }
    }
}

// Dots, and dotted lines down to the x axis when asked for. Returns the columns of the first
// and the last point.
std::pair<int, int> draw_points(const PlotLayout& layout, const ResidualData& data,
                                const AxisScale& x_axis, const AxisScale& y_axis) {
    // The dotted style covers the lines to the axis; it is set back to solid after the loop so the
    // average line is solid.
    platform::SETLINESTYLE(kDotted);
    int first_px = 0;
    int last_px = 0;
    const int r = layout.dot_radius;
    for (int i = 1; i <= data.N; ++i) {
        const int px = x_pixel(x_axis, data.X(i));
        const int py = y_pixel(y_axis, data.Y(i));
        // Each dot is a filled circle in the box from px - r to px + r, 2 r + 1 pixels across.
        platform::ELLIPSE(platform::GFILLINTERIOR, pixel16(px - r), pixel16(py - r),
                          pixel16(px + r), pixel16(py + r));
        // Read at every point: a click on the lines item takes effect from the next point.
        if (RESIDUAL_VIEW.lines_flag == 1) line(px, py, px, y_axis.origin);
        if (i == 1) first_px = px;
        last_px = px;
    }
    platform::SETLINESTYLE(kSolid);
    return {first_px, last_px};
}

// The average line spans only from the first to the last point's column, one row per offset: half
// width 1 draws rows py - 1, py and py + 1.
void draw_average_line(const PlotLayout& layout, int first_px, int last_px, int py) {
    platform::SETCOLOR(kRed);
    for (int d = -layout.red_line_half_width; d <= layout.red_line_half_width; ++d)
        line(first_px, py + d, last_px, py + d);
}

void draw_average_text(const PlotLayout& layout, const PlotBox& box, float average) {
    platform::SETCOLOR(kBlack);
    text_at(box.L + layout.average_text_dx, box.B + 85,
            "  Red line: average error = " + average_error_text(average));
}

}  // namespace

void draw_residual_plot(const PlotLayout& layout) {
    platform::SETTEXTCOLOR(kBlack);
    // The box depends on the window height as the loop last read it and on the geometry of the
    // view being drawn.
    const PlotBox box = plot_box(RESIDUAL_VIEW.window.numypixels, RESIDUAL_VIEW.geometry);
    const std::string file = RESIDUAL_VIEW.residual_file_name.str();
    // Only RES.DAT gives point-number labels and titles; the loop sets the name from one of the
    // two constants.
    const bool point_numbers = file == kPointNumberFile;

    ResidualData& data = RESIDUAL_DATA;
    if (!load_residual_file(file, data)) stop_for_missing_residuals();
    if (data.more_than_capacity) report_long_file_once();
    // Sorting comes before the extremes, which expect data sorted by x, and makes the first and
    // last dots the leftmost and rightmost.
    sort_by_x(data);

    // Without a point there are no extremes, scales or average: only the empty box and titles.
    if (data.N == 0) {
        // With no scales the axes are drawn along the left and bottom edges.
        draw_frame(box, box.L, box.B);
        select_font(layout.label_height);
        draw_titles(layout, box, point_numbers);
        return;
    }

    const Extremes extremes = find_extremes(data);
    // The labels are made from the extremes before any axis adjustment, so the ymax label shows
    // the value found.
    const AxisLabels labels = make_axis_labels(point_numbers, extremes);
    const AxisScale x_axis = choose_x_axis(data, extremes, box);
    const AxisScale y_axis = choose_y_axis(data, extremes, box);

    draw_frame(box, x_axis.origin, y_axis.origin);
    select_font(layout.label_height);
    draw_x_labels(layout, box, x_axis, labels, point_numbers);
    draw_titles(layout, box, point_numbers);
    draw_y_labels(layout, box, y_axis, labels);
    const auto [first_px, last_px] = draw_points(layout, data, x_axis, y_axis);
    const float average = average_error(data);
    draw_average_line(layout, first_px, last_px, y_pixel(y_axis, average));
    draw_average_text(layout, box, average);
}

}  // namespace residra

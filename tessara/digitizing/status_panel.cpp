/*
 * Draws the four status boxes in the bands above the work area and builds their texts. Each box's
 * x follows OFFSET_X and its y is fixed. A draw builds the text with one of the *_text functions
 * and hands it to draw_box, which paints the fill, the outline and the text. Erasing paints the
 * whole box in BAND_COLOR, while clear_value_box uses the toolbar grey instead. scale_box_step
 * keeps a file-level flag, so the scale box is drawn once when the fourth mark arrives and is
 * erased whenever fewer marks remain; reset_scale_box clears that flag.
 */
#include "tessara/digitizing/status_panel.h"

#include <array>
#include <string_view>

#include "platform/gui/drawing.h"
#include "platform/runtime/number_format.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"

namespace tessara {

using namespace platform;

namespace {

constexpr std::int32_t kBoxFill = 0xDDFFFF;
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kToolbarGrey = 0xC0C0C0;

// A box by its outline rectangle (x relative to OFFSET_X) and its text point.
struct BoxPlace {
    int left;
    int top;
    int right;
    int bottom;
    int text_x;
    int text_y;
};

constexpr BoxPlace kValueBox{2, 5, 155, 25, 10, 8};
constexpr BoxPlace kPixelBox{2, 32, 155, 52, 10, 36};
constexpr BoxPlace kAngleBox{595, 5, 751, 25, 610, 8};
constexpr BoxPlace kScaleBox{595, 32, 751, 52, 625, 35};

// Fill, outline one pixel outside it, then the black text.
void draw_box(const BoxPlace& box, std::string_view text, int text_shift = 0) {
    const int ox = DIGITIZING_STATE.OFFSET_X;
    SETCOLORRGB(kBoxFill);
    // The fill stops one pixel inside the outline. For the value box it covers ox+3..ox+154 by
    // 6..24, and the outline then lands on ox+2..ox+155 by 5..25.
    fill_rectangle(ox + box.left + 1, box.top + 1, ox + box.right - 1, box.bottom - 1);
    SETCOLORRGB(kBlack);
    outline_rectangle(ox + box.left, box.top, ox + box.right, box.bottom);
    text_at(ox + box.text_x + text_shift, box.text_y, text);
}

void erase_box(const BoxPlace& box) {
    const int ox = DIGITIZING_STATE.OFFSET_X;
    SETCOLORRGB(DIGITIZING_STATE.BAND_COLOR);
    // Unlike the fill in draw_box, this covers the outline pixels too, so nothing of the box is
    // left.
    fill_rectangle(ox + box.left, box.top, ox + box.right, box.bottom);
}

std::string_view trim_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // The text is cut at the first and last non-blank characters. For "  12.5" that gives first =
    // 2 and last = 5, so substr(2, 4) is "12.5". Text that is all blanks or empty gives an empty
    // view.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Only scale_box_step and reset_scale_box change this flag.
bool scale_box_on_screen = false;

}  // namespace

std::string pixel_box_text(int k, int x, int y) {
    static constexpr std::array<std::string_view, 4> kAxisLabels{
        "Xmin (pix):  ", "Xmax (pix):  ", "Ymin (pix):  ", "Ymax (pix):  "};
    std::string label;
    // Marks 1 to 4 are the axis marks and get fixed labels. Marks above 4 are data points numbered
    // from 1, so k = 5 gives "P" followed by format_I(1, 4).
    if (k >= 1 && k <= 4)
        label = kAxisLabels[static_cast<std::size_t>(k - 1)];
    else
        label = "P" + format_I(k - 4, 4) + " (pix):  ";
    return label + format_I(x, 4) + "  " + format_I(y, 4);
}

std::string value_box_text(float value_x, float value_y) {
    return "(" + format_E(value_x, 9, 3) + " ; " + format_E(value_y, 9, 3) + ")";
}

std::string angle_box_text(float theta, float phi) {
    const std::string tilt = format_F(tilt_in_degrees(theta), 5, 1);
    const std::string angle = format_F(phi, 4, 0);
    return "H-X: " + std::string(trim_blanks(tilt)) + " °    X-Y: " +
           std::string(trim_blanks(angle)) + " °";
}

std::string scale_box_text(bool log_x, bool log_y) {
    return std::string("X: ") + (log_x ? "Log" : "Lin") + "        Y: " + (log_y ? "Log" : "Lin");
}

void draw_pixel_box(int k, int x, int y) { draw_box(kPixelBox, pixel_box_text(k, x, y)); }

void draw_value_box(int k) {
    draw_box(kValueBox, value_box_text(DIGITIZING_STATE.VALUE_X(k), DIGITIZING_STATE.VALUE_Y(k)));
}

void draw_angle_box(const AxisAngles& angles) {
    draw_box(kAngleBox, angle_box_text(angles.theta, angles.phi));
}

void draw_scale_box(int text_shift) {
    draw_box(kScaleBox, scale_box_text(DIGITIZING_STATE.LOG_X, DIGITIZING_STATE.LOG_Y),
             text_shift);
}

void erase_pixel_box() { erase_box(kPixelBox); }

void clear_value_box() {
    const int ox = DIGITIZING_STATE.OFFSET_X;
    SETCOLORRGB(kToolbarGrey);
    // The whole rectangle, outline included, goes back to grey.
    fill_rectangle(ox + kValueBox.left, kValueBox.top, ox + kValueBox.right, kValueBox.bottom);
}
void erase_scale_box() { erase_box(kScaleBox); }

void scale_box_step() {
    const int n = DIGITIZING_STATE.MARK_COUNT;
    // The box is drawn only when the flag changes state, so later events with four marks do not
    // redraw it.
    if (n == 4 && !scale_box_on_screen) {
        draw_scale_box();
        scale_box_on_screen = true;
    }
    // Also when no box is on screen: one left behind by an event that skipped this step goes.
    if (n < 4) {
        erase_scale_box();
        scale_box_on_screen = false;
    }
}

bool scale_box_shown() { return scale_box_on_screen; }
void reset_scale_box() { scale_box_on_screen = false; }

}  // namespace tessara

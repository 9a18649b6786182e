/*
 * Draws the suite edition's start screen, a picture of the suite's main window, from geometry
 * computed in screen_geometry. KVN3 fixes the order: clamp the screen size, draw the surroundings
 * on wide screens, then the window frame, the central panel, the logo, the title band, the button
 * column, and finally New pressed. A width of exactly 640 picks the compact variant everywhere.
 * Missing panel or logo pictures are replaced by drawn text. palette_step runs after each picture
 * load and resets four palette indexes.
 */
#include "tessara/shell/start_screens.h"

#include <array>
#include <string_view>

#include "platform/gui/drawing.h"
#include "platform/gui/font_chain.h"
#include "platform/runtime/system.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"
#include "tessara/shell/screen_geometry.h"

namespace tessara {

using namespace platform;

namespace {

// Palette colours of the picture beside the standard ones.
constexpr std::int16_t p0 = 0;
// palette_step gives p27, p25, p39 and p14 fixed RGB values. p0, p1, p7 and p15 keep whatever the
// palette holds.
constexpr std::int16_t p1 = 1;
constexpr std::int16_t p7 = 7;
constexpr std::int16_t p14 = 14;
constexpr std::int16_t p15 = 15;
constexpr std::int16_t p25 = 25;
constexpr std::int16_t p27 = 27;
constexpr std::int16_t p39 = 39;

void palette_step() {
    // The four remaps come after REMAPEAMENTO, so these are the values those indexes keep.
    REMAPEAMENTO();
    REMAPPALETTERGB(p27, 0x707070);
    REMAPPALETTERGB(p25, 0x505050);
    REMAPPALETTERGB(p39, 0xB0B0B0);
    REMAPPALETTERGB(p14, 0xCCFFFF);
}

// The colour stays selected after the draw. Later fill_rectangle and line_on calls rely on it, as
// at the fill right after the first light-grey band.
void index_line(std::int16_t colour, int x1, int y1, int x2, int y2) {
    SETCOLOR(colour);
    draw_line(x1, y1, x2, y2);
}

void rgb_fill(std::int32_t rgb, int x1, int y1, int x2, int y2) {
    SETCOLORRGB(rgb);
    fill_rectangle(x1, y1, x2, y2);
}

void draw_surroundings(int first_width) {
    SETCOLOR(p39);
    // Grey covers everything right of x 845 and below y 601. Doubled black lines at 601 to 602 and
    // 846 to 847 then frame the 800 x 600 picture.
    fill_rectangle(845, 0, 1600, 1200);
    fill_rectangle(0, 601, 1600, 1200);
    SETCOLORRGB(0x000000);
    draw_line(0, 601, 847, 601);
    draw_line(0, 602, 847, 602);
    draw_line(846, 0, 846, 602);
    draw_line(847, 0, 847, 602);
    constexpr std::array<int, 4> kRows{0, 157, 329, 482};
    // The second column appears only when the screen was wider than 1024, and then the first
    // column moves right to 876. The load results are not checked.
    const bool two_columns = first_width > 1024;
    const int first_column = two_columns ? 876 : 851;
    constexpr std::array<const char*, 4> kFirst{"F2D.bmp", "G2D.bmp", "F3D.bmp", "G3D.bmp"};
    constexpr std::array<const char*, 4> kSecond{"F2DD.bmp", "G2DD.bmp", "F3DD.bmp", "G3DD.bmp"};
    for (std::size_t i = 0; i < kRows.size(); ++i) LOADIMAGE(kFirst[i], first_column, kRows[i]);
    if (two_columns)
        for (std::size_t i = 0; i < kRows.size(); ++i) LOADIMAGE(kSecond[i], 1071, kRows[i]);
}

void draw_window_frame(int width, int height) {
    // At 800 x 600: r 665, s 640, c 360, d 82, e 420.
    const SuiteFrame f = suite_frame(width, height);
    const bool compact = width == 640;
    const int r = f.r, s = f.s, c = f.c, d = f.d, e = f.e;
    rgb_fill(0xA0A0A0, r + 3, 0, r + 180, c + 240);
    rgb_fill(0x909090, r - 1, 0, r + 9, d);
    // Lines alternating between colours 7 and 0, one pixel apart, form a four-line border under
    // the top band at d - 1 to d + 2. The next four draw the same border up its right side at r +
    // 8 to r + 11.
    index_line(p7, 0, d - 1, r + 8, d - 1);
    index_line(p0, 0, d, r + 9, d);
    index_line(p7, 0, d + 1, r + 10, d + 1);
    index_line(p0, 0, d + 2, r + 11, d + 2);
    index_line(p7, r + 8, d - 1, r + 8, 0);
    index_line(p0, r + 9, d, r + 9, 0);
    index_line(p7, r + 10, d + 1, r + 10, 0);
    index_line(p0, r + 11, d + 2, r + 11, 0);
    rgb_fill(0xBBBBBB, 0, d + 3, r + 16, d + 7);
    // The fill reuses the 0xBBBBBB left selected by rgb_fill.
    fill_rectangle(r + 12, 0, r + 16, d + 7);
    // Only the full layout gets the colour-15 highlight edges and the grey column from s - 1 to s
    // + 36.
    if (!compact) {
        index_line(p15, r + 17, 0, r + 17, d + 7);
        line_on(r - 18, d + 7);
        index_line(p0, r + 18, 0, r + 18, d + 8);
        line_on(r - 18, d + 8);
        rgb_fill(0xA0A0A0, s - 1, d + 9, s + 36, c + 59);
    }
    index_line(p0, 0, d + 8, s - 1, d + 8);
    index_line(p7, 0, d + 9, s, d + 9);
    index_line(p0, 0, d + 10, s + 1, d + 10);
    if (!compact) {
        rgb_fill(0xBBBBBB, s + 2, d + 8, s + 6, c + 62);
        index_line(p15, s + 7, d + 8, s + 7, c + 62);
        index_line(p0, s + 8, d + 9, s + 8, c + 61);
    }
    index_line(p0, s + 1, d + 8, s + 1, c + 62);
    index_line(p7, s, d + 9, s, c + 61);
    index_line(p0, s - 1, d + 10, s - 1, c + 60);
    // Only the compact layout gets this grey strip just inside s.
    if (compact) rgb_fill(0x909090, s - 16, d + 11, s - 2, c + 59);
    // The lower band repeats the upper band's pattern around e instead of d.
    rgb_fill(0x909090, r - 1, e + 10, r + 9, e + 180);
    index_line(p0, 0, e, s - 1, e);
    index_line(p7, 0, e + 1, s, e + 1);
    index_line(p0, 0, e + 2, s + 1, e + 2);
    rgb_fill(0xBBBBBB, 0, e + 3, r + 16, e + 7);
    fill_rectangle(r + 12, e + 3, r + 16, e + 180);
    if (!compact) {
        index_line(p15, r - 18, e + 2, r + 17, e + 2);
        line_on(r + 17, e + 180);
        index_line(p0, r - 17, e + 1, r + 18, e + 1);
        line_on(r + 18, e + 180);
    }
    index_line(p0, 0, e + 8, r + 11, e + 8);
    index_line(p7, 0, e + 9, r + 10, e + 9);
    index_line(p7, 0, e + 11, r + 8, e + 11);
    index_line(p0, 0, e + 10, r + 9, e + 10);
    index_line(p7, r + 8, e + 11, r + 8, e + 180);
    index_line(p0, r + 11, e + 8, r + 11, e + 180);
    index_line(p7, r + 10, e + 9, r + 10, e + 180);
    index_line(p0, r + 9, e + 10, r + 9, e + 180);
}

// A text in three copies, light to dark, each shifted by `step` pixels right and down.
void text_in_relief(int x, int y, std::string_view text, int step_x, int step_y) {
    SETCOLOR(p27);
    text_at(x, y, text);
    SETCOLOR(p25);
    text_at(x + step_x, y + step_y, text);
    SETCOLOR(p1);
    text_at(x + 2 * step_x, y + 2 * step_y, text);
}

// Returns whether the panel picture was drawn.
bool draw_panel(int width, int height) {
    // At height 600 the outer panel field spans (66, 97) to (570, 416).
    const SuitePanel p = suite_panel(height);
    const int pl = p.left, pr = p.right, pb = p.bottom, pt = p.top;
    rgb_fill(0x909090, pl - 74, pt - 30, pr + 30, pb + 44);
    SETCOLOR(p7);
    outline_rectangle(pl - 69, pt - 25, pr + 25, pb + 39);
    SETCOLOR(p0);
    outline_rectangle(pl - 68, pt - 24, pr + 24, pb + 38);
    draw_line(pl - 74, pb + 44, pr + 30, pb + 44);
    line_on(pr + 30, pt - 30);
    draw_line(pl - 73, pb + 43, pr + 29, pb + 43);
    line_on(pr + 29, pt - 29);
    index_line(p7, pl - 73, pb + 43, pl - 73, pt - 29);
    line_on(pr + 29, pt - 29);
    index_line(p15, pl - 74, pb + 44, pl - 74, pt - 30);
    line_on(pr + 30, pt - 30);
    rgb_fill(0x808080, pl - 25, pb + 62, pr - 20, pb + 66);
    index_line(p0, pl - 26, pb + 67, pr - 19, pb + 67);
    line_on(pr - 19, pb + 62);
    SETCOLOR(p15);
    line_on(pl - 26, pb + 62);
    line_on(pl - 26, pb + 67);

    INITIALIZEFONTS();
    set_font_chain({"t'times new roman'h13e", "t'Arial'h13e", "t'courier new'h13e", "t'Tahoma'h13e",
                    "t'CAC FUTURA CASUAL'h13e"});
    SETCOLORRGB(0x606060);
    text_at(pl - 80, pb + 58, "Korvane");
    text_at(pr - 5, pb + 58, "Software");
    // A 640-wide screen loads ctt1.bmp, any other ctt.bmp, and a zero result counts as drawn. The
    // pauses and palette_step run either way before the check.
    const bool drawn = LOADIMAGE(width == 640 ? "ctt1.bmp" : "ctt.bmp", pl - 67, pt - 23) == 0;
    SLEEPQQ(100);
    palette_step();
    SLEEPQQ(100);
    if (drawn) return true;

    // Without the picture, its area is filled and three text lines are drawn in its place.
    rgb_fill(0xEDCBA9, pl - 67, pt - 23, pr + 23, pb + 37);
    INITIALIZEFONTS();
    set_font_chain({"t'times new roman'h55", "t'Arial'h50", "t'courier new'h40", "t'Tahoma'h50",
                    "t'CAC FUTURA CASUAL'h60"});
    const int x = pl - 65;
    // With top 127 and bottom 372 the three lines fall at y 143, 219 and 295.
    text_in_relief(x, pt + (pb - pt - 180) / 4, "Curve fitting", 2, 1);
    text_in_relief(x, pt + (pb - pt - 180) / 2 + 60, "Treatment of data", 2, 1);
    text_in_relief(x, pt + (3 * (pb - pt) - 540) / 4 + 120, "Tools", 2, 1);
    return false;
}

// The suite's name as a column of capitals, when its logo picture is missing.
void draw_letter_column(int width, int y0) {
    INITIALIZEFONTS();
    set_font_chain({"t'Arial'h65w41i", "t'times new roman'h65w41i", "t'courier new'h65w41i",
                    "t'Tahoma'h65w41i", "t'CAC FUTURA CASUAL'h65w41i"});
    struct Letter {
        std::string_view text;
        int dx;  // narrow letters a little to the right
    };
    constexpr std::array<Letter, 7> kLetters{
        {{"K", 0}, {"O", 0}, {"R", 0}, {"V", 0}, {"A", 0}, {"N", 0}, {"E", 4}}};
    // Letters start 5 above y0 and step 55 down, so with y0 at 70 they run from 65 to 395. Each
    // letter's three copies sit 4 pixels apart.
    int y = y0 - 5;
    for (const Letter& letter : kLetters) {
        SLEEPQQ(30);
        // At width 800 the column stands at x 690. E moves 4 further right.
        const int x = width - 110 + letter.dx;
        SETCOLOR(p27);
        text_at(x, y, letter.text);
        SLEEPQQ(10);
        SETCOLOR(p25);
        text_at(x + 4, y + 4, letter.text);
        SLEEPQQ(10);
        SETCOLOR(p1);
        text_at(x + 8, y + 8, letter.text);
        y += 55;
    }
}

void draw_logo(int width) {
    // The logo sits at the top in the compact layout and 70 down in the full one. The picture's x,
    // width - 100, is 10 right of the letter column.
    const int y0 = width == 640 ? 0 : 70;
    SLEEPQQ(50);
    const bool drawn = LOADIMAGE("Korvane.bmp", width - 100, y0 - 5) == 0;
    SLEEPQQ(100);
    palette_step();
    SLEEPQQ(100);
    if (!drawn) draw_letter_column(width, y0);
}

// The first pictured button, New, drawn pressed with its label in blue.
void press_first_button(int width) {
    const bool compact = width == 640;
    const int bx = compact ? 5 : 18;
    // In the full layout this is (18, 118), the first entry pictured_buttons places.
    const int by = compact ? 65 : 118;
    // Dark lines on the upper and left inner edges and light ones on the lower and right are the
    // reverse of the raised edges.
    SETCOLORRGB(0x505050);
    draw_line(bx + 1, by + 15, bx + 1, by + 4);
    line_on(bx + 28, by + 4);
    SETCOLORRGB(0xD0D0D0);
    draw_line(bx + 1, by + 16, bx + 29, by + 16);
    line_on(bx + 29, by + 4);
    SETCOLORRGB(0x000000);
    draw_line(bx, by + 3, bx + 30, by + 3);
    draw_line(bx, by + 3, bx, by + 17);
    SETCOLORRGB(0xFFFFFF);
    line_on(bx + 30, by + 17);
    line_on(bx + 30, by + 3);
    // The buttons are drawn again after the edges, and New's blue label after them, so it lies
    // over the one KVN_BUTTONS draws.
    KVN_BUTTONS(0, 5, 0);
    SETCOLORRGB(0xFF0000);
    text_at(bx + 3, by + 4, "New");
    SETCOLOR(p14);
    // A two-pixel bar in palette colour 14 just right of the button, spanning its height.
    fill_rectangle(bx + 33, by + 3, bx + 34, by + 16);
}

}  // namespace

void KVN3() {
    DigitizingState& state = DIGITIZING_STATE;
    // The width from before clamping; only the surroundings depend on it.
    const int first_width = state.SCREEN_WIDTH;
    // Only the width is tested: any screen wider than 800 gets height 600 whatever it was.
    // Narrower screens such as 640 are left as they are.
    if (state.SCREEN_WIDTH > 800) {
        state.SCREEN_WIDTH = 800;
        state.SCREEN_HEIGHT = 600;
    }
    const int width = state.SCREEN_WIDTH;
    const int height = state.SCREEN_HEIGHT;
    // p39 is set before the surroundings so their grey fill uses it, and palette_step sets it
    // again after.
    REMAPPALETTERGB(p39, 0xB0B0B0);
    SLEEPQQ(100);
    if (first_width > 800) draw_surroundings(first_width);
    palette_step();
    SLEEPQQ(100);
    draw_window_frame(width, height);
    draw_panel(width, height);
    draw_logo(width);
    // The title band follows the logo, and the raised edges follow the button faces. New is
    // pressed last, over both.
    KVN3_APAGA_SUP();
    KVN_BUTTONS(0, 5, 0);
    KVN_BUTTONUP(0, 5);
    press_first_button(width);
}

void KVN3_APAGA_SUP() {
    // This reads the clamped width, so after KVN3 a wide screen gives 800 and the origin (58, 15).
    const Offsets o = suite_title_origin(DIGITIZING_STATE.SCREEN_WIDTH);
    const int xo = o.x;
    const int yo = o.y;
    // A light band with a one-pixel frame: colour 0 along its left and top, colour 15 along its
    // right and bottom.
    rgb_fill(0xC0C0C0, xo + 43, yo + 3, xo + 472, yo + 47);
    index_line(p0, xo + 42, yo + 48, xo + 42, yo + 2);
    line_on(xo + 473, yo + 2);
    SETCOLOR(p15);
    line_on(xo + 473, yo + 48);
    line_on(xo + 42, yo + 48);
    INITIALIZEFONTS();
    set_font_chain({"t'Arial'h20e", "t'times new roman'h20e", "t'courier new'h20e", "t'Tahoma'h20e",
                    "t'CAC FUTURA CASUAL'h20e"});
    SETCOLORRGB(0xA0A0A0);
    text_at(xo + 125, yo + 17, "Korvane Curve Fitting Software");
}

}  // namespace tessara

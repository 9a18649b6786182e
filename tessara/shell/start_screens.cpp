/*
 * Draws the standalone edition's and the Tesslo edition's start screens straight onto the current
 * window. Positions are shifted by the OFFSET_X and OFFSET_Y that start-up stores in
 * DIGITIZING_STATE. Order matters: later fills and texts cover earlier ones. SLEEPQQ pauses pace
 * how the logo screen appears.
 */
#include "tessara/shell/start_screens.h"

#include <array>

#include "platform/gui/drawing.h"
#include "platform/gui/font_chain.h"
#include "platform/gui/window.h"
#include "platform/runtime/system.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"
#include "tessara/shell/screen_geometry.h"

namespace tessara {

using namespace platform;

namespace {
constexpr const char* kTitle = "Pixtrel Graph Digitizer";
}

void draw_logo_screen() {
    const int ox = DIGITIZING_STATE.OFFSET_X;
    const int oy = DIGITIZING_STATE.OFFSET_Y;
    int status = 0;
    // The load status is not checked, so a missing Logo.bmp still leaves the title drawn.
    LOAD_BMP(tb_file("Logo.bmp"), ox + 310, oy + 200, status);
    SLEEPQQ(100);
    SETCOLOR(15);
    text_at(ox + 100, oy + 410, kTitle);
    SLEEPQQ(100);
    // A dark copy two pixels lower right: the title shows in relief.
    SETCOLORRGB(0x505050);
    text_at(ox + 102, oy + 412, kTitle);
    SLEEPQQ(50);
}

void draw_empty_logo_screen() {
    const int ox = DIGITIZING_STATE.OFFSET_X;
    const int oy = DIGITIZING_STATE.OFFSET_Y;
    SETCOLORRGB(0x909090);
    // The fills run out to 2000 x 1500, so they cover any screen up to that size whatever the
    // offsets.
    fill_rectangle(0, 55, 2000, 1500);
    SETCOLORRGB(DIGITIZING_STATE.BAND_COLOR);
    // The band fills rows 31 to 53 and the black line at 54 closes it. The grey field starts at
    // 55.
    fill_rectangle(0, 31, 2000, 53);
    SETCOLORRGB(0x000000);
    draw_line(0, 54, 2000, 54);
    int status = 0;
    LOAD_BMP(tb_file("Logo.bmp"), ox + 310, oy + 200, status);
    set_font_chain({"t'Arial'h30w20i", "t'times new roman'h30", "t'courier new'h30", "t'tahoma'h30",
                    "t'cac futura casual'h30"});
    SETCOLOR(15);
    text_at(ox + 100, oy + 410, kTitle);
    SETCOLORRGB(0x505050);
    text_at(ox + 102, oy + 412, kTitle);
}

void TESSLO() {
    const int ox = DIGITIZING_STATE.OFFSET_X;
    const int oy = DIGITIZING_STATE.OFFSET_Y;
    windowconfig config;
    GETWINDOWCONFIG(config);
    // The stripe width comes from the window's pixel width. At 800 it is 28, so the eight stripes
    // span x 0 to 225.
    const int w = tesslo_stripes(config.numxpixels).width;

    SETCOLORRGB(0xF5F5F5);
    fill_rectangle(0, 55, 2000, 1500);
    SETCOLORRGB(DIGITIZING_STATE.BAND_COLOR);
    fill_rectangle(0, 31, 2000, 53);
    SETCOLORRGB(0x000000);
    draw_line(0, 54, 2000, 54);

    SETCOLORRGB(0x777777);
    // The first stripe runs from 0 to w. Each stripe j then runs from j * w + 1 to (j + 1) * w,
    // one shade lighter each step, so with w 28 the last grey ends at 196.
    fill_rectangle(0, 31, w, 2000);
    constexpr std::array<std::int32_t, 6> kStripeGreys{0x888888, 0x999999, 0xAAAAAA,
                                                       0xBBBBBB, 0xCCCCCC, 0xDDDDDD};
    for (int j = 1; j <= 6; ++j) {
        SETCOLORRGB(kStripeGreys[static_cast<std::size_t>(j - 1)]);
        fill_rectangle(j * w + 1, 31, (j + 1) * w, 2000);
    }
    SETCOLORRGB(0xEEEEEE);
    // The last stripe reaches 8 * w + 1, one pixel past the others' pattern: 197 to 225 for w 28.
    fill_rectangle(7 * w + 1, 31, 8 * w + 1, 2000);

    INITIALIZEFONTS();
    set_font_chain({"t'Arial'h55i", "t'times new roman'h55i", "t'courier new'h55i", "t'tahoma'h55i",
                    "t'cac futura casual'h55i"});
    // Colour 8 first and colour 7 two pixels lower right give the word the same relief as the
    // title.
    SETCOLOR(8);
    text_at(ox + 360, oy + 400, "Pixtrel");
    SETCOLOR(7);
    text_at(ox + 362, oy + 402, "Pixtrel");

    int status = 0;
    // Points.bmp is loaded by its bare name, unlike Logo.bmp, and its status is not checked.
    LOAD_BMP("Points.bmp", ox + 255, oy + 130, status);
    constexpr std::array<std::int32_t, 10> kFrameGreys{0x777777, 0x777777, 0x888888, 0x999999,
                                                       0xAAAAAA, 0xBBBBBB, 0xCCCCCC, 0xDDDDDD,
                                                       0xEEEEEE, 0xFFFFFF};
    // Ten outlines, each one pixel inside the last, run from 0x777777 outside to white inside. k 0
    // spans (245, 120) to (704, 389) and k 9 spans (254, 129) to (695, 380), around the picture at
    // (255, 130).
    for (int k = 0; k <= 9; ++k) {
        SETCOLORRGB(kFrameGreys[static_cast<std::size_t>(k)]);
        outline_rectangle(ox + 245 + k, oy + 120 + k, ox + 704 - k, oy + 389 - k);
    }
}

}  // namespace tessara

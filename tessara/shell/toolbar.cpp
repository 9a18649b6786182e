/*
 * Draws the toolbar from DIGITIZING_STATE: button positions come from TOOLBAR_X0 and BUTTON_WIDTH,
 * each button gets a label, an icon and a frame in one of three looks, and a tooltip box sits in
 * the lower band. draw_toolbar_band paints both bands, calls BUTTONS(1) and cuts grooves between
 * buttons. It also sets BAND_COLOR, which DESCRITOR(0) later uses to paint over the tooltip box.
 * Icons are loaded only once per run, guarded by a flag that reset_buttons clears.
 */
#include "tessara/shell/toolbar.h"

#include <atomic>

#include "platform/gui/drawing.h"
#include "platform/gui/font_chain.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"

namespace tessara {

using namespace platform;

namespace {

constexpr std::int32_t kLightGrey = 0xC0C0C0;
constexpr std::int32_t kShadowGrey = 0x505050;
constexpr std::int32_t kHighlightGrey = 0xD0D0D0;
constexpr std::int32_t kGrooveGrey = 0x707070;
constexpr std::int32_t kDisabledGrey = 0x808080;
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kTooltipFill = 0xDDFFFF;

// BUTTONS both tests and sets this with exchange, so only its first call after start or
// reset_buttons loads the icons.
std::atomic<bool> icons_drawn{false};

// The raised look, or with its two pairs of colours swapped the sunken one.
void draw_relief(int x, int w, bool sunken) {
    SETCOLORRGB(sunken ? kShadowGrey : kHighlightGrey);
    draw_line(x + 1, 25, x + 1, 4);
    line_on(x + w + 28, 4);
    SETCOLORRGB(sunken ? kHighlightGrey : kShadowGrey);
    draw_line(x + 1, 26, x + w + 29, 26);
    line_on(x + w + 29, 4);
    SETCOLORRGB(sunken ? kBlack : kWhite);
    draw_line(x, 3, x + w + 30, 3);
    draw_line(x, 3, x, 27);
    SETCOLORRGB(sunken ? kWhite : kBlack);
    draw_line(x, 27, x + w + 30, 27);
    line_on(x + w + 30, 3);
}

// The shadow is written first, one pixel right and down, so the label text lands on top of it.
void write_label(int x, std::string_view label, std::int32_t shadow, std::int32_t text) {
    SETCOLORRGB(shadow);
    text_at(x + 24, 8, label);
    SETCOLORRGB(text);
    text_at(x + 23, 7, label);
}

}  // namespace

// Each button takes BUTTON_WIDTH+35 pixels; with TOOLBAR_X0 10 and width 40, button 3 sits at 10 +
// 2*75 = 160.
int button_x(int k) {
    return DIGITIZING_STATE.TOOLBAR_X0 + (k - 1) * (DIGITIZING_STATE.BUTTON_WIDTH + 35);
}

// A BUTTON_COUNT outside 4..6 never stops a walk, so all kToolbarButtons buttons are drawn.
bool last_button(int k) {
    return k >= 4 && k <= 6 && DIGITIZING_STATE.BUTTON_COUNT == k;
}

std::string normal_icon(int k) { return tb_file("Fig" + std::to_string(k) + ".bmp"); }
std::string highlighted_icon(int k) { return tb_file("Fig" + std::to_string(k) + "_color.bmp"); }

void select_toolbar_font() {
    set_font_chain({"t'Arial'h14", "t'times new roman'h14", "t'courier new'h14", "t'tahoma'h14",
                    "t'cac futura casual'h14"});
}

void BUTTONS(int state) {
    INITIALIZEFONTS();
    select_toolbar_font();
    const DigitizingState& s = DIGITIZING_STATE;
    for (int k = 1; k <= kToolbarButtons; ++k) {
        const std::string_view label = s.BUTTON_TEXTS(k).trimmed();
        if (state == 1 || s.COMMAND_NUMBER == k)
            write_label(button_x(k), label, kLightGrey, kBlack);
        else
            write_label(button_x(k), label, kWhite, kDisabledGrey);
        if (last_button(k)) break;
    }
    // Returns at once when the flag was already set, skipping the icon loads.
    if (icons_drawn.exchange(true)) return;
    for (int k = 1; k <= kToolbarButtons; ++k) {
        LOADIMAGE(normal_icon(k), button_x(k) + 2, 5);
        if (last_button(k)) break;
    }
}

void reset_buttons() { icons_drawn = false; }

bool tooltips_on() {
    const std::string_view value = DIGITIZING_STATE.DESCRIPTION_SWITCH.view();
    // Only these three spellings count, so "sIm" leaves tooltips off.
    return value == "Sim" || value == "SIM" || value == "sim";
}

void DESCRITOR(int k) {
    const int ox = DIGITIZING_STATE.OFFSET_X;
    if (k == 0) {
        SETCOLORRGB(DIGITIZING_STATE.BAND_COLOR);
        fill_rectangle(ox + 297, 32, ox + 440, 52);
        return;
    }
    // Any k outside 0..kToolbarButtons draws nothing.
    if (k < 1 || k > kToolbarButtons) return;
    SETCOLORRGB(kTooltipFill);
    fill_rectangle(ox + 298, 33, ox + 439, 51);
    SETCOLOR(0);
    outline_rectangle(ox + 297, 32, ox + 440, 52);
    select_toolbar_font();
    text_at(ox + 330, 35, DIGITIZING_STATE.TOOLTIP_TEXTS(k).view());
}

void draw_button_frame(int k, ButtonLook look) {
    const int x = button_x(k);
    const int w = DIGITIZING_STATE.BUTTON_WIDTH;
    if (look == ButtonLook::flat) {
        SETCOLORRGB(kLightGrey);
        outline_rectangle(x, 3, x + w + 30, 27);
        outline_rectangle(x + 1, 4, x + w + 29, 26);
        return;
    }
    draw_relief(x, w, look == ButtonLook::sunken);
}

void draw_toolbar_band() {
    SETCOLORRGB(kLightGrey);
    fill_rectangle(0, 0, 2000, 30);
    DIGITIZING_STATE.BAND_COLOR = 0xB0B0B0;
    SETCOLORRGB(DIGITIZING_STATE.BAND_COLOR);
    fill_rectangle(0, 31, 2000, 53);
    SETCOLORRGB(kBlack);
    draw_line(0, 54, 2000, 54);
    SETCOLORRGB(kWhite);
    draw_line(0, 0, 2000, 0);
    SETCOLORRGB(kBlack);
    draw_line(0, 30, 2000, 30);
    BUTTONS(1);
    const auto groove = [](int x) {
        SETCOLORRGB(kGrooveGrey);
        draw_line(x, 3, x, 27);
        SETCOLORRGB(kWhite);
        draw_line(x + 1, 3, x + 1, 27);
    };
    // One groove sits left of the first button; the loop puts one at x+w+32, just past each
    // frame's right edge at x+w+30.
    groove(button_x(1) - 2);
    for (int k = 1; k <= kToolbarButtons; ++k) {
        groove(button_x(k) + DIGITIZING_STATE.BUTTON_WIDTH + 32);
        if (last_button(k)) break;
    }
}

}  // namespace tessara

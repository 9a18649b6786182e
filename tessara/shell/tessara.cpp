/*
 * Runs the program's start-up in QUICKWIN_TOOLBAR_MODERNA. It takes a single-instance lock, then
 * measures the screen, configures and clears the child window, and sizes the frame. Next it reads
 * the language and sets the About text, finds the start folder, and draws the edition's start
 * screen. It then fills the toolbar texts, reads the point colour, draws the toolbar band and
 * registers the mouse handler. The helpers run once each, in order, writing DIGITIZING_STATE
 * fields that later steps read, such as the offsets used by the start screens and the toolbar
 * origin.
 */
#include "tessara/shell/tessara.h"

#include "platform/gui/desktop.h"
#include "platform/gui/drawing.h"
#include "platform/gui/font_chain.h"
#include "platform/gui/menus.h"
#include "platform/gui/mouse.h"
#include "platform/gui/window.h"
#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/system.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/shell/command_stubs.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/dispatcher.h"
#include "tessara/shell/editions.h"
#include "tessara/shell/menus.h"
#include "tessara/shell/mouse_handler.h"
#include "tessara/shell/preferences.h"
#include "tessara/shell/program_texts.h"
#include "tessara/shell/screen_geometry.h"
#include "tessara/shell/settings_files.h"
#include "tessara/shell/start_screens.h"
#include "tessara/shell/toolbar.h"

namespace tessara {

using namespace platform;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kStandaloneBackground = 0x909090;

void measure_screen() {
    windowconfig config;
    GETWINDOWCONFIG(config);
    DigitizingState& s = DIGITIZING_STATE;
    // This must run before the start screens and before TOOLBAR_X0 is set, as both read the
    // offsets stored here.
    s.SCREEN_WIDTH = config.numxpixels;
    s.SCREEN_HEIGHT = config.numypixels;
    const Offsets offsets = drawing_offsets(s.SCREEN_WIDTH, s.SCREEN_HEIGHT);
    s.OFFSET_X = offsets.x;
    s.OFFSET_Y = offsets.y;
}

void configure_child_window() {
    windowconfig config;
    config.numxpixels = -1;
    config.numypixels = -1;
    config.numtextcols = -1;
    config.numtextrows = -1;
    config.numcolors = -1;
    config.fontsize = -1;
    config.title = "BITMAP";
    SETWINDOWCONFIG(config);
}

void clear_background() {
    // The background choice rests on the Tesslo.bmp marker: white when present, grey otherwise.
    SETBKCOLORRGB(marker_present("Tesslo.bmp") ? kWhite : kStandaloneBackground);
    CLEARSCREEN(GCLEARSCREEN);
    CLICKMENUQQ(QWIN_STATUS);
}

// The frame at 98 % x 89 % of its largest size, then maximised when it is smaller. Returns the
// record as the last step left it.
qwinfo size_frame() {
    qwinfo frame;
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZEMAX, frame);
    // A largest size of 1280 x 1024 gives 1254 x 911 (1024 * 0.89f is 911.36).
    frame.w = static_cast<std::int16_t>(scaled_frame_dimension(frame.w, 0.98f));
    frame.h = static_cast<std::int16_t>(scaled_frame_dimension(frame.h, 0.89f));
    frame.type = QWIN_SET;
    SETWSIZEQQ(QWIN_FRAMEWINDOW, frame);
    CLICKMENUQQ(QWIN_TILE);
    SLEEPQQ(50);
    qwinfo largest;
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZEMAX, largest);
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZECURR, frame);
    // After tiling, a frame still smaller than the largest in either dimension is maximised. The
    // returned record then carries the current size with type QWIN_MAX.
    if (frame.w < largest.w || frame.h < largest.h) {
        frame.type = QWIN_MAX;
        SETWSIZEQQ(QWIN_FRAMEWINDOW, frame);
    }
    SLEEPQQ(10);
    CLICKMENUQQ(QWIN_TILE);
    SLEEPQQ(200);
    return frame;
}

void select_title_font() {
    INITIALIZEFONTS();
    set_font_chain({"t'Arial'h30w20i", "t'times new roman'h30", "t'courier new'h30", "t'tahoma'h30",
                    "t'cac futura casual'h30"});
}

void find_start_folder() {
    std::string folder = GETDRIVEDIRQQ();
    // An empty folder counts as failure: the program warns and ends with code 0.
    if (!folder.empty()) {
        DIGITIZING_STATE.START_DIRECTORY = folder;
        return;
    }
    warn(kFolderFailure);
    EXIT(0);
}

void draw_start_screen(const qwinfo& frame) {
    switch (current_edition()) {
        case Edition::standalone:
            // The standalone edition sets unit 0 to the frame record and returns before the
            // trailing pause and font reset. Its logo screen draws in the title font selected
            // before this call.
            SETWSIZEQQ(0, frame);
            SLEEPQQ(100);
            draw_logo_screen();
            return;
        case Edition::suite:
            SLEEPQQ(50);
            KVN3();
            break;
        case Edition::tesslo:
            SLEEPQQ(50);
            TESSLO();
            break;
    }
    SLEEPQQ(50);
    select_title_font();  // the start screens leave fonts of their own selected
}

void fill_toolbar_texts() {
    DigitizingState& s = DIGITIZING_STATE;
    // The count is always the full kToolbarButtons, even when a loop below stops early at
    // last_button.
    s.BUTTON_COUNT = kToolbarButtons;
    for (int k = 1; k <= kToolbarButtons; ++k) {
        s.BUTTON_TEXTS(k) = "";
        if (last_button(k)) break;
    }
    s.DESCRIPTION_SWITCH = "SIM";
    for (int k = 1; k <= kToolbarButtons; ++k) {
        // Only button 5's tooltip depends on the edition; the rest take the standalone one.
        const Edition edition = k == 5 ? current_edition() : Edition::standalone;
        // When in_language yields nothing, the tooltip keeps its earlier text.
        if (const auto text = in_language(start_up_tooltip(k, edition), s.LANGUAGE_CODE))
            s.TOOLTIP_TEXTS(k) = *text;
        if (last_button(k)) break;
    }
}

void register_mouse_handler() {
    REGISTERMOUSEEVENT(0, MOUSE_LBUTTONDOWN | MOUSE_RBUTTONDOWN | MOUSE_MOVE,
                       [](int unit, int event, int keystate, int x, int y) {
                           // The handler passes every argument on to MOUSE unchanged.
                           MOUSE(unit, event, keystate, x, y);
                       });
}

void start_up_done() {
    DIGITIZING_STATE.BUSY_FLAG = kIdle;
    DIGITIZING_STATE.POPUP_STATE = 0;
    // DT_temp is deleted on every start.
    DELFILESQQ("DT_temp");
    release_menu_callbacks();
    // The standalone edition enables File and Preferences itself and opens About. The hosted
    // editions run command 1 through DO_WHILE.
    if (current_edition() == Edition::standalone) {
        MODIFYMENUFLAGSQQ(kFileMenu, 0, MENU_ENABLED);
        MODIFYMENUFLAGSQQ(kPreferencesMenu, 0, MENU_ENABLED);
        bool checked = false;
        WINABOUT_EXT(checked);
        return;
    }
    // Hosted editions: Step 1 by itself; the dispatcher enables File and Preferences after it.
    DIGITIZING_STATE.BUSY_FLAG = kCommandRunning;
    DIGITIZING_STATE.COMMAND_NUMBER = 1;
    DO_WHILE();
}

}  // namespace

void WINABOUT_EXT(bool&) {
    SOM(" ");
    CLICKMENUQQ(WINABOUT);
}

void QUICKWIN_TOOLBAR_MODERNA() {
    DigitizingState& s = DIGITIZING_STATE;
    SLEEPQQ(50);
    // Held for the whole run: the idle loop below never returns. The file is left behind and
    // never deleted, so a running instance's lock cannot be lost.
    SingleInstanceLock instance_lock(kInstanceLockFile);
    // A second instance warns, turns off the persist-on-exit behaviour and ends before changing
    // any state.
    if (instance_lock.held_elsewhere()) {
        MESSAGEBOXQQ(kAlreadyRunning, "Attention", MB_ICONEXCLAMATION);
        SETEXITQQ(QWIN_EXITNOPERSIST);
        EXIT(0);
    }
    s.COMMAND_NUMBER = 0;
    s.BITMAP_LOADED = 0;
    SLEEPQQ(50);
    measure_screen();
    SLEEPQQ(50);
    configure_child_window();
    SLEEPQQ(50);
    clear_background();
    SLEEPQQ(50);
    const qwinfo frame = size_frame();
    // The language is read before the About text, which is chosen in it.
    s.LANGUAGE_CODE = read_language_file();
    if (const auto text = in_language(about_text(), s.LANGUAGE_CODE)) ABOUTBOXQQ(*text);
    select_title_font();
    find_start_folder();
    draw_start_screen(frame);
    fill_toolbar_texts();
    // The colour value goes to colour_of_choice as read, without a range check.
    colour_of_choice(read_colour_file(), s.POINT_COLOR);
    s.BUTTON_WIDTH = -4;
    // The toolbar origin sits 263 right of the drawing offset and must be set before
    // draw_toolbar_band.
    s.TOOLBAR_X0 = s.OFFSET_X + 263;
    draw_toolbar_band();
    register_mouse_handler();
    start_up_done();
    // Start-up never returns. Work from here on comes through the mouse handler registered above.
    for (;;) SLEEPQQ(500);
}

}  // namespace tessara

/*
 * Implements a minimal program on the platform GUI layer: INITIALSETTINGS registers the options
 * dialog and builds two menus, and TINY_MAIN sets up the window, draws once, then polls every 50
 * ms for a redraw request. Menu callbacks reach the program thread only through TINY_STATE.
 * MENU_DRAW and a dialog closed with OK set redraw, and draw_picture counts each finished picture
 * in drawings, which the tests wait on.
 */
#include "tests/gui/tiny_program.h"

#include "platform/gui/gui.h"

namespace tiny_program {

using namespace platform;

// Shared by the menu callbacks and the program thread; only redraw and drawings are atomic.
TinyState TINY_STATE;

namespace {

// Resource number 201 must match DLGINIT(201) and the test's answers().dialog(201); OK and Cancel
// use control numbers 1 and 2.
const DialogResource options_dialog{
    201,
    "Tiny - Options",
    180,
    96,
    "MS Sans Serif",
    8,
    {{1000, ControlKind::edit, "", 50, 8, 120, 12},
     {IDC_STATIC, ControlKind::static_text, "&Title:", 8, 10, 40, 8},
     {1001, ControlKind::check_box, "Show &grid", 8, 28, 80, 10},
     {IDC_STATIC, ControlKind::group_box, "Shape", 8, 42, 164, 30},
     {1002, ControlKind::radio_button, "&Box", 16, 54, 60, 10},
     {1003, ControlKind::radio_button, "&Round", 90, 54, 60, 10},
     {1, ControlKind::push_button, "&OK", 66, 78, 50, 14, control_style::default_button},
     {2, ControlKind::push_button, "&Cancel", 122, 78, 50, 14}}};

void draw_picture() {
    SETBKCOLORRGB(0xFFFFFF);
    CLEARSCREEN(GCLEARSCREEN);
    SETCOLORRGB(0xFF0000);  // blue
    RECTANGLE(GBORDER, 20, 20, 300, 200);
    SETCOLOR(12);  // red
    ELLIPSE(GFILLINTERIOR, 40, 40, 120, 100);
    SETCOLOR(2);  // green
    // This pattern draws every other pixel, as the test checks at (20,220) and (21,220).
    SETLINESTYLE(0xAAAA);
    MOVETO(20, 220);
    LINETO(300, 220);
    // Restored before the grid, so its lines are not dotted.
    SETLINESTYLE(0xFFFF);
    if (TINY_STATE.grid) {
        SETCOLOR(8);
        // Draws seven grid lines, at x = 40, 80, …, 280.
        for (int x = 40; x < 300; x += 40) {
            MOVETO(static_cast<std::int16_t>(x), 20);
            LINETO(static_cast<std::int16_t>(x), 200);
        }
    }
    // Each face is tried only if the one before it returned a negative result.
    if (SETFONT("t'Arial'h24") < 0 && SETFONT("t'times new roman'h24") < 0) SETFONT("t'courier new'h24");
    SETCOLOR(0);
    MOVETO(140, 60);
    OUTGTEXT(TINY_STATE.title);
    // The rotation is set back to 0 right after, so the next drawing's title is horizontal again.
    SETGTEXTROTATION(900);
    MOVETO(320, 200);
    OUTGTEXT("upwards");
    SETGTEXTROTATION(0);
    // Counted last, so a waiting test sees a complete picture.
    ++TINY_STATE.drawings;
}

void MENU_DRAW(bool& /*checked*/) {
    // Only raises the flag; the loop in TINY_MAIN does the drawing on the program thread.
    TINY_STATE.redraw = 1;
}

void MENU_OPTIONS(bool& /*checked*/) {
    Dialog dlg;
    DLGINIT(201, dlg);
    DLGSET(dlg, 1000, TINY_STATE.title);
    DLGSET(dlg, 1001, TINY_STATE.grid);
    // Kept so the tests can see which control closed the dialog.
    TINY_STATE.closed_with = DLGMODAL(dlg);
    if (TINY_STATE.closed_with == IDOK) {
        // Read into a fixed 40-character buffer, then copied into the string.
        FixedText<40> title;
        DLGGET(dlg, 1000, title);
        TINY_STATE.title = title.str();
        DLGGET(dlg, 1001, TINY_STATE.grid);
        TINY_STATE.redraw = 1;
    }
    // Runs on both the OK and the Cancel path.
    DLGUNINIT(dlg);
}

void MENU_END(bool& /*checked*/) {
    // Only a Yes answer ends the program, with status 3.
    if (MESSAGEBOXQQ("End the program?", "Tiny", MB_YESNO | MB_ICONQUESTION) == MB_RESULT_YES) EXIT(3);
}

}  // namespace

bool INITIALSETTINGS() {
    // Must come before any menu can open the dialog, or DLGINIT(201) finds nothing.
    register_dialog_resources({&options_dialog, 1});
    // Items under menu 1 are numbered from 1 after the title: Draw again is 1, Options is 2, the
    // separator is 3, Save is 4 and End is 5.
    APPENDMENUQQ(1, MENU_ENABLED, "&Picture", WINNONE);
    APPENDMENUQQ(1, MENU_ENABLED, "&Draw again", MENU_DRAW);
    APPENDMENUQQ(1, MENU_ENABLED, "&Options...", MENU_OPTIONS);
    APPENDMENUQQ(1, MENU_SEPARATOR, "", WINNONE);
    APPENDMENUQQ(1, MENU_ENABLED, "&Save...", WINSAVE);
    APPENDMENUQQ(1, MENU_ENABLED, "E&nd\tCtrl+E", MENU_END);
    APPENDMENUQQ(2, MENU_ENABLED, "&Help", WINNONE);
    APPENDMENUQQ(2, MENU_ENABLED, "&About", WINABOUT);
    return true;
}

void TINY_MAIN() {
    windowconfig config;
    config.numxpixels = 400;
    config.numypixels = 260;
    config.numtextcols = -1;
    config.numtextrows = -1;
    config.numcolors = -1;
    config.fontsize = -1;
    config.title = "TINY";
    SETWINDOWCONFIG(config);
    // Set before the first drawing.
    SETEXITQQ(QWIN_EXITNOPERSIST);
    ABOUTBOXQQ("A tiny program.\n  Second line.");
    draw_picture();
    for (;;) {
        SLEEPQQ(50);
        // exchange(0) reads and clears the flag in one step, so a request is never lost between
        // the check and the reset. Several requests within one 50 ms wait lead to a single
        // drawing.
        if (TINY_STATE.redraw.exchange(0) == 1) draw_picture();
    }
}

}  // namespace tiny_program

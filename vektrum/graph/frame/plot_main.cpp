#include "vektrum/graph/frame/plot_main.h"

#include "platform/gui/drawing.h"
#include "platform/gui/menus.h"
#include "platform/gui/window.h"
#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/system.h"
#include "vektrum/graph/frame/graph_menu.h"
#include "vektrum/graph/frame/prompt_font.h"
#include "vektrum/graph/scaling/startup_range_check.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/expressions/math_error_handler.h"
#include "vektrum/resources/resources.h"

namespace vektrum {

using namespace platform;

namespace {

// The texts file lies in the start folder. Without a readable folder there is no place for it:
// the program says so and ends.
void take_start_folder() {
    WINDOW_STATE.start_folder = GETDRIVEDIRQQ();
    if (WINDOW_STATE.start_folder.empty()) {
        MESSAGEBOXQQ("Failed to get current directory", "Attention", MB_ICONEXCLAMATION);
        SETEXITQQ(QWIN_EXITNOPERSIST);
        EXIT(1);
    }
    WINDOW_STATE.texts_file_path = WINDOW_STATE.start_folder + "/NOMES";
    SLEEPQQ(100);
}

// The platform's choice of size, but no wider than 800 x 600.
void set_up_plot_window() {
    windowconfig& config = WINDOW_STATE.plot_window;
    request_plot_window(config, -1, -1);
    SETWINDOWCONFIG(config);
    SLEEPQQ(100);
    if (config.numxpixels > kNormalWidth) {
        // The second request keeps the other fields as the first one granted them.
        config.numxpixels = kNormalWidth;
        config.numypixels = 600;
        SETWINDOWCONFIG(config);
    }
    SETBKCOLORRGB(0xFFFFFF);
    CLEARSCREEN(GCLEARSCREEN);
    WINDOW_STATE.graph_mode = kFullRun;
    WINDOW_STATE.redraw_busy_flag = 0;
    CLICKMENUQQ(QWIN_STATUS);
    SETEXITQQ(QWIN_EXITNOPERSIST);
}

// The platform's default bar edited, by position, into the graph menu bar.
void build_graph_menu_bar() {
    DELETEMENUQQ(6, 0);
    DELETEMENUQQ(5, 0);
    DELETEMENUQQ(4, 0);
    APPENDMENUQQ(kFileMenu, MENU_ENABLED, "&Print graph (superzoom)...", MENU_PRINT_SUPERZOOM);
    APPENDMENUQQ(kFileMenu, MENU_ENABLED, "Print &window", MENU_PRINT_WINDOW);
    APPENDMENUQQ(kFileMenu, MENU_ENABLED, "&Save...", WINSAVE);
    APPENDMENUQQ(kFileMenu, MENU_ENABLED, "&Main menu", WINEXIT);
    for (int i = 0; i < 3; ++i) DELETEMENUQQ(kFileMenu, 1);
    DELETEMENUQQ(kEditMenu, 1);
    DELETEMENUQQ(kEditMenu, 1);
    DELETEMENUQQ(kEditMenu, 3);
    APPENDMENUQQ(kEditMenu, MENU_ENABLED, "&Pause", WINSTATE);
    MODIFYMENUSTRINGQQ(kGraphMenu, 0, "&Graph");
    APPENDMENUQQ(kGraphMenu, MENU_ENABLED, "&Graph 2D", MENU_GRAPH2D);
    DELETEMENUQQ(kGraphMenu, 1);
    DELETEMENUQQ(kGraphMenu, 1);
    APPENDMENUQQ(kGraphMenu, MENU_ENABLED, "&Zoom", MENU_ZOOM);
    APPENDMENUQQ(kGraphMenu, MENU_ENABLED, "&Superzoom", MENU_SUPERZOOM);
    for (int item : {1, 2, 3}) MODIFYMENUFLAGSQQ(kFileMenu, item, MENU_GREYED);
    MODIFYMENUFLAGSQQ(kEditMenu, 0, MENU_GREYED);
    for (int item : {2, 3}) MODIFYMENUFLAGSQQ(kGraphMenu, item, MENU_GREYED);
}

// The frame at 98 % x 89 % of its largest size at the top left, then maximised.
void size_frame() {
    qwinfo info;
    CLICKMENUQQ(QWIN_TILE);
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZEMAX, info);
    SETWSIZEQQ(QWIN_FRAMEWINDOW, reduced_frame_size(info));
    CLICKMENUQQ(QWIN_TILE);
    qwinfo largest;
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZEMAX, largest);
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZECURR, info);
    if (info.w < largest.w || info.h < largest.h) {
        info.type = QWIN_MAX;
        SETWSIZEQQ(QWIN_FRAMEWINDOW, info);
    }
    CLICKMENUQQ(QWIN_TILE);
}

void draw_prompt() {
    select_prompt_font();
    SETCOLOR(0);
    MOVETO(100, 100);
    OUTGTEXT("Please, click on \"Graph menu\"!");
}

}  // namespace

void PLOT_MAIN() {
    install_math_error_handler();
    // A command picked before start-up is done waits for it: start-up writes the state the
    // commands read, and would clear a 1:1 option just ticked.
    hold_menu_callbacks();
    register_vektrum_resources();
    set_frame_icon(frame_icon());
    set_child_icon(child_icon());
    take_start_folder();
    set_up_plot_window();
    build_graph_menu_bar();
    INITIALIZEFONTS();
    size_frame();
    check_curve_files_at_start();
    draw_prompt();
    AXES_1TO1_OPTION = 0;
    QUESTION_1TO1_ASKED = 0;
    release_menu_callbacks();
    for (;;) SLEEPQQ(100);
}

}  // namespace vektrum

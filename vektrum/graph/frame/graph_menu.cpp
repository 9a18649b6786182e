/*
 * Holds the Graph menu commands: draw, zoom, superzoom and the two print commands. The zoom
 * commands grey the File, Edit and Graph menus and request a new window size from the current
 * width. They apply the size, then clear the window and call GRAPH_2D in redraw mode.
 * redraw_busy_flag is set around every GRAPH_2D call and cleared after it. The bool parameter is
 * not used.
 */
#include "vektrum/graph/frame/graph_menu.h"

#include "platform/gui/drawing.h"
#include "platform/gui/menus.h"
#include "platform/gui/window.h"
#include "platform/runtime/host.h"
#include "platform/runtime/system.h"
#include "vektrum/graph/frame/focus_refresh.h"
#include "vektrum/graph/frame/graph_2d.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/graph/frame/zoom_sizes.h"

namespace vektrum {

using platform::MODIFYMENUFLAGSQQ;

namespace {

constexpr const char* kSuperzoomRefused =
    "Please: \n"
    " \n"
    "On the \"Video Properties\" dialog box choose the \"Configurations\" item and \n"
    "change the color option. Then repeat the \"Superzoom in\" operation.";

void set_main_menus(int flags) {
    MODIFYMENUFLAGSQQ(kFileMenu, 0, flags);
    MODIFYMENUFLAGSQQ(kEditMenu, 0, flags);
    MODIFYMENUFLAGSQQ(kGraphMenu, 0, flags);
}

// Clears the resized window and has the graph routine draw it again.
void redraw_in_new_size() {
    // The redraw mode makes GRAPH_2D skip the settings stages and keep the current options.
    platform::SETBKCOLORRGB(0xFFFFFF);
    platform::CLEARSCREEN(platform::GCLEARSCREEN);
    WINDOW_STATE.graph_mode = kRedraw;
    WINDOW_STATE.redraw_busy_flag = 1;
    GRAPH_2D();
    // The text colour is set to black after the graph has been drawn.
    platform::SETTEXTCOLOR(0);
    WINDOW_STATE.redraw_busy_flag = 0;
    platform::SLEEPQQ(100);
}

}  // namespace

void MENU_GRAPH2D(bool&) {
    WINDOW_STATE.redraw_busy_flag = 1;
    GRAPH_2D();
    WINDOW_STATE.redraw_busy_flag = 0;
    platform::SLEEPQQ(100);
}

void MENU_ZOOM(bool&) {
    set_main_menus(platform::MENU_GREYED);
    auto& config = WINDOW_STATE.plot_window;
    const PlotSize size = zoom_size(config.numxpixels);
    request_plot_window(config, size.width, size.height);
    // The result is not checked, so the redraw runs in either case.
    platform::SETWINDOWCONFIG(config);  // a size not granted is redrawn as the record holds it
    redraw_in_new_size();
}

void MENU_SUPERZOOM(bool&) {
    set_main_menus(platform::MENU_GREYED);
    auto& config = WINDOW_STATE.plot_window;
    const PlotSize previous{config.numxpixels, config.numypixels};
    const PlotSize size = superzoom_size(config.numxpixels);
    request_plot_window(config, size.width, size.height);
    // When the size is refused no redraw follows, so this path itself restores the record,
    // re-enables the menus, marks the graph drawn and clears the busy flag.
    if (!platform::SETWINDOWCONFIG(config)) {
        // The window keeps its size and drawing; the record says so again.
        config.numxpixels = previous.width;
        config.numypixels = previous.height;
        platform::MESSAGEBOXQQ(kSuperzoomRefused, "Attention", platform::MB_ICONEXCLAMATION);
        focus_refresh();
        set_main_menus(platform::MENU_ENABLED);
        WINDOW_STATE.graph_mode = kGraphDrawn;
        WINDOW_STATE.redraw_busy_flag = 0;
        return;
    }
    redraw_in_new_size();
}

void MENU_PRINT_SUPERZOOM(bool&) {
    // Printing the superzoom graph works only in the superzoom width. Otherwise the user is warned
    // and item 1 of the File menu is greyed.
    if (WINDOW_STATE.plot_window.numxpixels == kSuperzoomWidth) {
        platform::MESSAGEBOXQQ("The printing process is slow. Please: click OK and wait.",
                               "Attention", platform::MB_ICONEXCLAMATION);
        platform::CLICKMENUQQ(platform::WINPRINT);
        return;
    }
    platform::MESSAGEBOXQQ("First, on the \"Graph\" menu, click on \"Superzoom in (+)\" item! ",
                           "Attention", platform::MB_ICONEXCLAMATION);
    MODIFYMENUFLAGSQQ(kFileMenu, 1, platform::MENU_GREYED);
}

void MENU_PRINT_WINDOW(bool&) {
    // The print always goes ahead after the warning.
    platform::MESSAGEBOXQQ(
        "This printing is a sketch. A printing with quality is obtained in the item \"Print graph "
        "(superzoom)...\"",
        "Attention", platform::MB_ICONEXCLAMATION);
    platform::CLICKMENUQQ(platform::WINPRINT);
}

}  // namespace vektrum

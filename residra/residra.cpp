#include "residra/residra.h"

#include "platform/gui/drawing.h"
#include "platform/gui/menus.h"
#include "platform/gui/window.h"
#include "platform/runtime/host.h"
#include "platform/runtime/system.h"
#include "residra/residual_files.h"
#include "residra/residual_view.h"
#include "residra/residual_views.h"

namespace residra {

using namespace platform;

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;

void clear_to_white() {
    SETBKCOLORRGB(kWhite);
    CLEARSCREEN(GCLEARSCREEN);
}

// The graphics window at the size the platform grants, but no wider than 800 x 600.
void configure_graphics_window() {
    windowconfig& config = RESIDUAL_VIEW.window;
    config = windowconfig{};
    config.numxpixels = -1;
    config.numypixels = -1;
    config.numtextcols = -1;
    config.numtextrows = -1;
    config.numcolors = -1;
    config.fontsize = -1;
    config.title = "PLOT";
    SETWINDOWCONFIG(config);
    SLEEPQQ(100);
    if (config.numxpixels > 800) {
        config.numxpixels = 800;
        config.numypixels = 600;
        SETWINDOWCONFIG(config);
    }
}

// The frame at 98 % x 89 % of its largest size, then maximised when it is not already.
void size_frame() {
    qwinfo info;
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZEMAX, info);
    info.w = static_cast<std::int16_t>(info.w * double{0.98f});
    info.h = static_cast<std::int16_t>(info.h * double{0.89f});
    info.type = QWIN_SET;
    SETWSIZEQQ(QWIN_FRAMEWINDOW, info);
    CLICKMENUQQ(QWIN_TILE);
    SLEEPQQ(50);

    qwinfo largest;
    qwinfo current;
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZEMAX, largest);
    GETWSIZEQQ(QWIN_FRAMEWINDOW, QWIN_SIZECURR, current);
    if (current.w < largest.w || current.h < largest.h) {
        current.type = QWIN_MAX;
        SETWSIZEQQ(QWIN_FRAMEWINDOW, current);
    }
}

void start_up() {
    reset_residual_view();
    CLICKMENUQQ(QWIN_STATUS);
    SLEEPQQ(100);
    configure_graphics_window();
    clear_to_white();
    CLICKMENUQQ(QWIN_STATUS);
    SLEEPQQ(50);
    SETEXITQQ(QWIN_EXITNOPERSIST);
    size_frame();
    CLICKMENUQQ(QWIN_STATUS);
    CLICKMENUQQ(QWIN_TILE);
    SLEEPQQ(50);
    GETWINDOWCONFIG(RESIDUAL_VIEW.window);
    SLEEPQQ(100);
    SETTEXTCOLOR(0);
    // Both files must be there; the second is looked at only when the first is.
    if (!residual_file_exists("Res.dat") || !residual_file_exists("Res_y.dat"))
        stop_for_missing_residuals();
}

void draw_view(int view) {
    // The view counts as shown from the moment its drawing starts, so that a menu click during
    // the drawing already acts on it.
    RESIDUAL_VIEW.last_view = view;
    RESIDUAL_VIEW.geometry = view == kNormalView ? kNormalGeometry : kEnlargedGeometry;
    clear_to_white();
    if (view == kNormalView)
        RESIDUAL1();
    else
        RESIDUAL2();
}

void poll_once() {
    SLEEPQQ(100);
    if (RESIDUAL_VIEW.redraw_flag.exchange(0) == kRedrawRequested) {
        RESIDUAL_VIEW.residual_file_name =
            RESIDUAL_VIEW.type_flag ? kPredictedValueFile : kPointNumberFile;
        // A zoom asked for in the same turn is kept; it draws the new file too.
        int no_request = kNoView;
        RESIDUAL_VIEW.view_request.compare_exchange_strong(no_request,
                                                           RESIDUAL_VIEW.last_view.load());
    }
    // Taken before the drawing: a request made while it runs is served on the next turn.
    const int request = RESIDUAL_VIEW.view_request.exchange(kNoView);
    if (request == kNormalView || request == kEnlargedView) draw_view(request);
}

}  // namespace

void RESIDRA() {
    start_up();
    for (;;) poll_once();
}

}  // namespace residra

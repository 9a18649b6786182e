/*
 * GRAPH_2D chooses its work by the graph mode. In drawn mode it only runs the caption stage. A
 * redraw runs scaling, drawing, texts and caption while keeping the earlier options. Any other
 * mode is a full run: it resets the options and runs the settings stage, which can end the call,
 * then the legend and extrapolation stages and the rest. entry_stage prepares each run: it resets
 * the options, shows the wait text in the superzoom canvas and renames the zoom items. The grey
 * palette entries are set again on every call.
 */
#include "vektrum/graph/frame/graph_2d.h"

#include "platform/gui/drawing.h"
#include "platform/gui/menus.h"
#include "vektrum/graph/frame/graph_menu.h"
#include "vektrum/graph/graph_stages.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/frame/prompt_font.h"
#include "vektrum/graph/frame/settings_stage.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

namespace {

// Palette entries the drawing of the graph uses for its greys.
void set_graph_greys() {
    platform::REMAPPALETTERGB(27, 0x707070);
    platform::REMAPPALETTERGB(25, 0x505050);
}

// Every choice of the previous graph is switched off, and the new x range is marked missing. A
// redraw skips this call so that it rebuilds the same graph.
void clear_options_for_full_run() {
    auto& o = GRAPH_OPTIONS;
    o.ERROR_BAR_OPTION = 0;
    o.UPPER_BAND_FLAG = 0;
    o.LOWER_BAND_FLAG = 0;
    o.GRID_FLAG = 0;
    o.EXTRAPOLATE_OPTION = 0;
    o.COLOUR_LINES_FLAG = 0;
    o.OPTIONS_COLOUR_LINES_FLAG = 0;
    o.NEW_INITIAL_X = MISSING_X_VALUE;
    o.NEW_FINAL_X = MISSING_X_VALUE;
    o.NEW_POINT_COUNT = kFullRunPointCount;
}

// The Zoom and Superzoom items say what they will do in a window of this width.
void name_zoom_items(std::int16_t width) {
    // Only the superzoom width turns this item into "out"; the Zoom item below says "out" in any
    // of the three zoomed widths.
    platform::MODIFYMENUSTRINGQQ(kGraphMenu, 3,
                                 width == kSuperzoomWidth ? "&Superzoom out ( - )"
                                                          : "&Superzoom in ( + )");
    const bool zoomed =
        width == kZoomFromSmallWidth || width == kZoomWidth || width == kSuperzoomWidth;
    platform::MODIFYMENUSTRINGQQ(kGraphMenu, 2, zoomed ? "&Zoom out ( - )" : "&Zoom in ( + )");
}

// Returns the graph mode the call runs in; 1 goes straight to the caption stage.
std::int32_t entry_stage() {
    const std::int32_t mode = WINDOW_STATE.graph_mode;
    if (mode == kGraphDrawn) return mode;
    if (mode != kRedraw) clear_options_for_full_run();
    const std::int16_t width = WINDOW_STATE.plot_window.numxpixels;
    // Only the superzoom canvas shows the wait text, in black at (10, 10) in the prompt font.
    if (width == kSuperzoomWidth) {
        select_prompt_font();
        platform::SETCOLOR(0);
        platform::MOVETO(10, 10);
        platform::OUTGTEXT("Wait. Building graph!");
    }
    name_zoom_items(width);
    return mode;
}

}  // namespace

void GRAPH_2D() {
    set_graph_greys();
    const std::int32_t mode = entry_stage();
    if (mode != kGraphDrawn) {
        if (mode != kRedraw) {
            // A false result from the settings stage ends the call before anything is drawn and
            // before the caption stage.
            if (!settings_stage()) return;
            fit_results_legend_stage();
            extrapolation_stage();
        }
        scaling_stage();
        drawing_stage();
        texts_stage();
    }
    caption_stage();
}

}  // namespace vektrum

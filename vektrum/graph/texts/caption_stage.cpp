// The end of every call of the graph routine: the texts reloaded, the Caption dialog, and on
// OK the texts file rewritten and the new texts drawn in place of the old.
#include <array>
#include <string>

#include "platform/gui/dialogs.h"
#include "platform/gui/drawing.h"
#include "platform/gui/menus.h"
#include "platform/runtime/host.h"
#include "platform/runtime/system.h"
#include "vektrum/graph/frame/graph_menu.h"
#include "vektrum/graph/graph_stages.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/texts/graph_texts_drawing.h"
#include "vektrum/graph/texts/texts_file.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/resources/caption_dialog.h"

namespace vektrum {

namespace {

// In the superzoom window the wait messages stand in the top-left corner.
void caption_entry() {
    platform::CHANGEDIRQQ(WINDOW_STATE.start_folder);
    if (WINDOW_STATE.plot_window.numxpixels == kSuperzoomWidth) {
        platform::SETCOLORRGB(0xFFFFFF);
        platform::RECTANGLE(platform::GFILLINTERIOR, 0, 0, 600, 110);
    }
    read_texts_file_with_fallback();
}

template <std::size_t N>
void put_text(platform::Dialog& dlg, int id, const platform::FixedText<N>& text) {
    platform::DLGSET(dlg, id, text.trimmed());
}

void fill_dialog(platform::Dialog& dlg) {
    const auto& t = GRAPH_TEXTS;
    put_text(dlg, IDC_TITLE_LINE_1, t.TITLE_LINE_1);
    put_text(dlg, IDC_TITLE_LINE_2, t.TITLE_LINE_2);
    put_text(dlg, IDC_LEGEND_LINE_1, t.LEGEND_LINE_1);
    put_text(dlg, IDC_LEGEND_LINE_2, t.LEGEND_LINE_2);
    put_text(dlg, IDC_X_AXIS_LABEL, t.X_AXIS_LABEL);
    put_text(dlg, IDC_Y_AXIS_LABEL, t.Y_AXIS_LABEL);
    put_text(dlg, IDC_FUNCTION_LINE, t.FUNCTION_LINE);
}

void take_texts(platform::Dialog& dlg) {
    auto& t = GRAPH_TEXTS;
    platform::DLGGET(dlg, IDC_TITLE_LINE_1, t.TITLE_LINE_1);
    platform::DLGGET(dlg, IDC_TITLE_LINE_2, t.TITLE_LINE_2);
    platform::DLGGET(dlg, IDC_LEGEND_LINE_1, t.LEGEND_LINE_1);
    platform::DLGGET(dlg, IDC_LEGEND_LINE_2, t.LEGEND_LINE_2);
    platform::DLGGET(dlg, IDC_X_AXIS_LABEL, t.X_AXIS_LABEL);
    platform::DLGGET(dlg, IDC_Y_AXIS_LABEL, t.Y_AXIS_LABEL);
    platform::DLGGET(dlg, IDC_FUNCTION_LINE, t.FUNCTION_LINE);
}

// The superzoom window prints the graph; the others print the window, save and copy.
void set_menus_after_dialog() {
    using platform::MENU_ENABLED;
    using platform::MENU_GREYED;
    using platform::MODIFYMENUFLAGSQQ;
    const bool superzoom = WINDOW_STATE.plot_window.numxpixels == kSuperzoomWidth;
    const int others = superzoom ? MENU_GREYED : MENU_ENABLED;
    MODIFYMENUFLAGSQQ(1, 2, others);  // "Print &window"
    MODIFYMENUFLAGSQQ(1, 3, others);  // "&Save..."
    MODIFYMENUFLAGSQQ(2, 0, others);  // Edit
    MODIFYMENUFLAGSQQ(1, 1, superzoom ? MENU_ENABLED : MENU_GREYED);
}

void name_zoom_item() {
    const std::int16_t width = WINDOW_STATE.plot_window.numxpixels;
    const bool zoomed =
        width == kZoomFromSmallWidth || width == kZoomWidth || width == kSuperzoomWidth;
    platform::MODIFYMENUSTRINGQQ(kGraphMenu, 2, zoomed ? "&Zoom out ( - )" : "&Zoom in ( + )");
}

}  // namespace

void caption_stage() {
    caption_entry();
    platform::SLEEPQQ(100);
    platform::Dialog dlg;
    // A dialog that cannot be set up is taken as cancelled: nothing typed, nothing to save.
    const bool ready = platform::DLGINIT(IDD_CAPTION, dlg);
    if (ready) fill_dialog(dlg);
    if (!ready || platform::DLGMODAL(dlg) == platform::IDCANCEL) {
        set_menus_after_dialog();
        platform::DLGUNINIT(dlg);
        return;
    }
    take_texts(dlg);
    platform::DLGUNINIT(dlg);
    set_menus_after_dialog();
    name_zoom_item();
    // The typed texts stay and are drawn; the user is told that the file still holds old ones.
    const FileWrite saved = rewrite_texts_file();
    redraw_graph_texts();
    if (!saved.written) warn_texts_not_saved(saved.reason);
}

}  // namespace vektrum

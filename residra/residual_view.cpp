/*
 * Holds the shared RESIDUAL_VIEW and its start-up values.
 */
#include "residra/residual_view.h"

namespace residra {

ResidualView RESIDUAL_VIEW;

void reset_residual_view() {
    RESIDUAL_VIEW.type_flag = true;
    RESIDUAL_VIEW.window = platform::windowconfig{};
    RESIDUAL_VIEW.geometry = ViewGeometry{};
    RESIDUAL_VIEW.view_request = kNormalView;
    RESIDUAL_VIEW.last_view = kNormalView;
    RESIDUAL_VIEW.lines_flag = 0;
    // With the normal view requested, the first loop turn picks the file from type_flag, here
    // RES_Y.DAT, and draws it.
    RESIDUAL_VIEW.redraw_flag = kRedrawRequested;
    RESIDUAL_VIEW.residual_file_name = "";
    RESIDUAL_VIEW.long_file_reported = false;
}

}  // namespace residra

// The end of every drawing of the graph.
#include "platform/gui/menus.h"
#include "vektrum/graph/graph_stages.h"
#include "vektrum/graph/texts/texts_file.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

void finish_drawing() {
    using platform::MENU_ENABLED;
    using platform::MODIFYMENUFLAGSQQ;
    // The only place where the graph routine writes the graph mode.
    WINDOW_STATE.graph_mode = kGraphDrawn;
    MODIFYMENUFLAGSQQ(1, 0, MENU_ENABLED);
    MODIFYMENUFLAGSQQ(3, 0, MENU_ENABLED);
    MODIFYMENUFLAGSQQ(3, 2, MENU_ENABLED);
    MODIFYMENUFLAGSQQ(3, 3, MENU_ENABLED);
    MODIFYMENUFLAGSQQ(1, 1, MENU_ENABLED);
    MODIFYMENUFLAGSQQ(1, 2, MENU_ENABLED);
    MODIFYMENUFLAGSQQ(1, 3, MENU_ENABLED);
    MODIFYMENUFLAGSQQ(2, 0, MENU_ENABLED);
    MODIFYMENUFLAGSQQ(2, 3, platform::MENU_GREYED);  // "&Pause"
    platform::MODIFYMENUSTRINGQQ(3, 1, "&Text");
    read_texts_file();
}

}  // namespace vektrum

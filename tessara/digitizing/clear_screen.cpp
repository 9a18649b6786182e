// Command 6, Clear the Screen: the picture and every mark dropped after a question, back to the
// window before Step 1. Nothing on disk changes.
#include "tessara/bilingual.h"
#include "tessara/command_routines.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/editions.h"
#include "tessara/digitizing/mark_table.h"
#include "tessara/digitizing/screen_rebuild.h"
#include "tessara/shell/start_screens.h"
#include "tessara/digitizing/step_texts.h"

namespace tessara {

namespace {

constexpr Bilingual kClearEverything{"Você tem certeza que deseja limpar tudo?",
                                     "Are you sure that you want to clear everything?"};

}  // namespace

void PP2_DLG() {
    DigitizingState& s = DIGITIZING_STATE;
    if (s.BITMAP_LOADED == 0) {
        warn(kGoToStep1);
        return;
    }
    if (!ask_yes(kClearEverything)) return;
    s.MARK_COUNT = 0;
    clear_mark_table(s);
    s.BITMAP_PATH.clear();
    REFAZ_TELA(0);
    s.BITMAP_LOADED = 0;
    // A popup panel went with the window: it must not take a click.
    s.POPUP_STATE = 0;
    if (current_edition() == Edition::standalone) draw_empty_logo_screen();
}

}  // namespace tessara

// Command 6, Clear the Screen: the picture and every mark dropped after a question, back to the
// window before Step 1. Nothing on disk changes.
#include <optional>

#include "platform/runtime/host.h"
#include "tessara/bilingual.h"
#include "tessara/command_routines.h"
#include "tessara/digitizing_state.h"
#include "tessara/editions.h"
#include "tessara/mark_table.h"
#include "tessara/screen_rebuild.h"
#include "tessara/start_screens.h"
#include "tessara/step_texts.h"

namespace tessara {

namespace {

constexpr Bilingual kAttention{"Atenção", "Attention"};
constexpr Bilingual kClearEverything{"Você tem certeza que deseja limpar tudo?",
                                     "Are you sure that you want to clear everything?"};

// The Yes/No question without icon; with a language code other than 1 or 2 none is asked and
// the answer is No.
bool confirmed() {
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    const auto text = in_language(kClearEverything, language);
    if (!text) return false;
    return platform::MESSAGEBOXQQ(*text, *in_language(kAttention, language),
                                  platform::MB_YESNO) == platform::MB_RESULT_YES;
}

}  // namespace

void PP2_DLG() {
    DigitizingState& s = DIGITIZING_STATE;
    if (s.BITMAP_LOADED == 0) {
        warn(kGoToStep1);
        return;
    }
    if (!confirmed()) return;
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

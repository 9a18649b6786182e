/*
 * Runs the Adjustment command. After checking that a picture and at least one mark exist, it
 * highlights the last mark and opens the modal Pixel dialog, whose arrow buttons call the mark
 * movers. When the dialog closes, it erases the highlight where the mark now stands and redraws
 * the work area and the marks. The movers change MARK_X and MARK_Y of that same mark through the
 * shared state, which is why the position is read again after the dialog.
 */
#include "tessara/digitizing/mark_adjustment.h"

#include <string>

#include "platform/gui/dialogs.h"
#include "tessara/bilingual.h"
#include "tessara/digitizing_state.h"
#include "tessara/digitizing/mark_highlight.h"
#include "tessara/digitizing/mark_movers.h"
#include "tessara/resources/resources.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/digitizing/work_area.h"

namespace tessara {

namespace {

constexpr Bilingual kGoToStep1{"Vá para o \"Passo 1: Bitmap\"!", "Go to the \"Step 1: Bitmap\"!"};
constexpr Bilingual kGoToStep2{"Vá para o \"Passo 2: Eixos\"!", "Go to the \"Step 2: Axes\"!"};
constexpr Bilingual kClose{"&Fechar", "&Close"};

// The group box's name of mark n: an axis mark, or the data point's number.
std::string mark_name(int n, int language) {
    static constexpr const char* kPortugueseAxes[] = {"Mover marca de Xmin", "Mover marca de Xmax",
                                                      "Mover marca de Ymin", "Mover marca de Ymax"};
    static constexpr const char* kEnglishAxes[] = {"Move mark on Xmin", "Move mark on Xmax",
                                                   "Move mark on Ymin", "Move mark on Ymax"};
    const bool portuguese = language == kPortuguese;
    // Marks 1 to 4 index the axis names; n = 6 gives data point 2, as in "Move mark on P 2".
    if (n <= 4) return (portuguese ? kPortugueseAxes : kEnglishAxes)[n - 1];
    return (portuguese ? "Mover marca de P " : "Move mark on P ") + std::to_string(n - 4);
}

void set_texts(platform::Dialog& dlg, int n) {
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    // Any other language code leaves the dialog's texts as the resource has them.
    if (language != kPortuguese && language != kEnglish) return;
    platform::DLGSET(dlg, platform::IDCANCEL, *in_language(kClose, language));
    platform::DLGSET(dlg, IDC_PIXEL_GROUP, mark_name(n, language));
}

// The dialog's arrow buttons move the mark while it stays open; any way out ends it.
void run_pixel_dialog(int n) {
    platform::Dialog dlg;
    // If the dialog cannot be initialised, the command still goes on to remove the highlight
    // afterwards.
    if (!platform::DLGINIT(IDD_PIXEL, dlg)) return;
    set_texts(dlg, n);
    platform::DLGSETSUB(dlg, IDC_MOVE_RIGHT, DIREITA);
    platform::DLGSETSUB(dlg, IDC_MOVE_LEFT, ESQUERDA);
    platform::DLGSETSUB(dlg, IDC_MOVE_UP, ACIMA);
    platform::DLGSETSUB(dlg, IDC_MOVE_DOWN, ABAIXO);
    platform::DLGMODAL(dlg);
    platform::DLGUNINIT(dlg);
}

}  // namespace

void PP3_DLG() {
    DigitizingState& s = DIGITIZING_STATE;
    if (s.BITMAP_LOADED == 0) {
        warn(kGoToStep1);
        return;
    }
    const int n = s.MARK_COUNT;
    if (n == 0) {
        warn(kGoToStep2);
        return;
    }
    // The highlight comes first, then the dot, so the circle and cross do not cover the mark
    // itself.
    draw_mark_highlight(s.MARK_X(n), s.MARK_Y(n), kHighlightColour);
    draw_mark_dot(s.MARK_X(n), s.MARK_Y(n));
    touch_up_frame(s.MARK_X(n), s.MARK_Y(n));
    draw_pixel_box(n, s.MARK_X(n), s.MARK_Y(n));

    run_pixel_dialog(n);

    // The mark may have moved: the highlight goes at its present place.
    const int x = s.MARK_X(n);
    const int y = s.MARK_Y(n);
    draw_mark_highlight(x, y, kWindowBackground);
    touch_up_frame(x, y);
    draw_pixel_box(n, x, y);
    repaint_work_area();
    draw_all_marks();
}

}  // namespace tessara

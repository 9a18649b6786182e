/*
 * Runs the xy Data dialog, which shows the converted data points and the saved text's options
 * before a save. run_xy_data_dialog builds each page afresh with build_page and reads the four
 * boxes with boxes_of. On a page turn or OK, keep_options stores the boxes in EXPORT_OPTIONS, and
 * build_page reads them back, so the checks follow the user from page to page and from one save to
 * the next. Pages split the data marks, which start at mark 5, into blocks of 250.
 */
#include "tessara/export/xy_data_dialog.h"

#include <algorithm>
#include <array>

#include "platform/gui/dialogs.h"
#include "platform/runtime/number_format.h"
#include "tessara/bilingual.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/export_dialogs.h"
#include "tessara/export/export_options.h"

namespace tessara {

using namespace platform;

namespace {

constexpr int kPointsPerPage = 250;
constexpr int kFirstDataMark = 5;
constexpr int kLastPage = 6;

constexpr Bilingual kSave{"&Salvar", "&Save"};
constexpr Bilingual kCancel{"&Cancelar", "&Cancel"};
// The check boxes of the saved text's options.
constexpr std::array<ControlText, 4> kOptionBoxes{
    {{IDC_TAB, {"Mude o delimitador 'Space' para 'Tab'", "Change the delimiter 'Space' for 'Tab'"}},
     {IDC_COMMA,
      {"Mude o 'Ponto' flutuante para 'Vírgula'", "Change the floating 'Point' for 'Comma'"}},
     {IDC_LOG_X, {"Ao salvar, substitua X por Log(X)", "When saving, substitute X for Log(X)"}},
     {IDC_LOG_Y, {"Ao salvar, substitua Y por Log(Y)", "When saving, substitute Y for Log(Y)"}}}};

void set_text(Dialog& dlg, int id, const Bilingual& text) {
    if (const auto shown = in_language(text, DIGITIZING_STATE.LANGUAGE_CODE))
        DLGSET(dlg, id, *shown);
}

void build_page(Dialog& dlg, int page, bool hosted) {
    const int n = DIGITIZING_STATE.MARK_COUNT;
    const PageMarks marks = page_marks(page, n);
    DLGINIT(xy_data_dialog_for(n), dlg);
    // Only the paged dialog has Previous and Next: Previous is disabled on page 1, and Next once
    // the page reaches the last mark.
    if (xy_data_dialog_for(n) == IDD_XY_DATA_PAGES) {
        if (page == 1) DLGSET(dlg, IDC_PREVIOUS_PAGE, false, DLG_ENABLE);
        if (marks.last == n) DLGSET(dlg, IDC_NEXT_PAGE, false, DLG_ENABLE);
    }
    DLGSET(dlg, IDC_XY_VALUES, page_values_text(marks));

    // Kept choices show only after a page turn or an OK has set XY_OPTIONS_KEPT; a Cancel clears
    // it, so the boxes start unchecked.
    const bool kept = DIGITIZING_STATE.XY_OPTIONS_KEPT != 0;
    DLGSET(dlg, IDC_TAB, kept && EXPORT_OPTIONS.TAB_KEPT);
    DLGSET(dlg, IDC_COMMA, kept && EXPORT_OPTIONS.COMMA_KEPT);
    DLGSET(dlg, IDC_LOG_X, kept && EXPORT_OPTIONS.LOG_X_KEPT);
    DLGSET(dlg, IDC_LOG_Y, kept && EXPORT_OPTIONS.LOG_Y_KEPT);

    for (const ControlText& box : kOptionBoxes) set_text(dlg, box.control, box.text);
    // A Log box can be ticked only when the axis's LOG_X or LOG_Y flag is set.
    if (!DIGITIZING_STATE.LOG_X) DLGSET(dlg, IDC_LOG_X, false, DLG_ENABLE);
    if (!DIGITIZING_STATE.LOG_Y) DLGSET(dlg, IDC_LOG_Y, false, DLG_ENABLE);

    if (hosted)
        DLGSET(dlg, IDOK, "&OK");
    else
        set_text(dlg, IDOK, kSave);
    set_text(dlg, IDCANCEL, kCancel);
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    if (language == kPortuguese || language == kEnglish)
        DLGSET(dlg, IDC_XY_GROUP, page_title(marks, n, language));
    // Disabling comes after the kept state was set, so a hosted Tab or Comma box may still show a
    // check.
    if (hosted) {
        DLGSET(dlg, IDC_TAB, false, DLG_ENABLE);
        DLGSET(dlg, IDC_COMMA, false, DLG_ENABLE);
    }
}

XyDataChoice boxes_of(Dialog& dlg) {
    XyDataChoice choice;
    DLGGET(dlg, IDC_TAB, choice.tab);
    DLGGET(dlg, IDC_COMMA, choice.comma);
    DLGGET(dlg, IDC_LOG_X, choice.log_x);
    DLGGET(dlg, IDC_LOG_Y, choice.log_y);
    return choice;
}

void keep_options(const XyDataChoice& boxes) {
    EXPORT_OPTIONS.TAB_KEPT = boxes.tab;
    EXPORT_OPTIONS.COMMA_KEPT = boxes.comma;
    EXPORT_OPTIONS.LOG_X_KEPT = boxes.log_x;
    EXPORT_OPTIONS.LOG_Y_KEPT = boxes.log_y;
    DIGITIZING_STATE.XY_OPTIONS_KEPT = 1;
}

}  // namespace

std::span<const ControlText> xy_data_dialog_labels() {
    return kOptionBoxes;
}

PageMarks page_marks(int page, int mark_count) {
    // Page 2 with 300 marks: first = 5 + 250 = 255, last = min(300, 504) = 300.
    const int first = kFirstDataMark + kPointsPerPage * (page - 1);
    return {first, std::min(mark_count, first + kPointsPerPage - 1)};
}

int xy_data_dialog_for(int mark_count) {
    // 254 marks (4 axis marks and 250 points) still fit the single-page dialog; 255 need pages.
    return mark_count <= kFirstDataMark - 1 + kPointsPerPage ? IDD_XY_DATA : IDD_XY_DATA_PAGES;
}

std::string page_values_text(PageMarks marks) {
    // One point to a line: wrapped at the edit's width alone, a line would hold as many
    // values as the dialog font lets fit, and a point's x and y could fall on two lines.
    std::string text;
    for (int i = marks.first; i <= marks.last; ++i) {
        if (i > marks.first) text += '\n';
        text += list_single(DIGITIZING_STATE.VALUE_X(i)) + list_single(DIGITIZING_STATE.VALUE_Y(i));
    }
    // Trailing spaces after the last value are cut; if the text holds only spaces or nothing, npos
    // erases from 0 and the text is empty.
    const std::size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string page_title(PageMarks marks, int mark_count, int language_code) {
    const bool portuguese = language_code == kPortuguese;
    // 300 marks on page 2 give "296 points. (Showing: 251 up to 296)".
    const int offset = kFirstDataMark - 1;
    return std::to_string(mark_count - offset) +
           (portuguese ? " pontos. (Mostrando: " : " points. (Showing: ") +
           std::to_string(marks.first - offset) + (portuguese ? " a " : " up to ") +
           std::to_string(marks.last - offset) + ")";
}

XyDataChoice run_xy_data_dialog(bool hosted) {
    int page = 1;
    for (;;) {
        Dialog dlg;
        build_page(dlg, page, hosted);
        const int closed_by = DLGMODAL(dlg);
        // The boxes are read before DLGUNINIT releases the dialog, whichever button closed it.
        XyDataChoice boxes = boxes_of(dlg);
        DLGUNINIT(dlg);
        if (closed_by == IDC_NEXT_PAGE || closed_by == IDC_PREVIOUS_PAGE) {
            keep_options(boxes);
            page = std::clamp(page + (closed_by == IDC_NEXT_PAGE ? 1 : -1), 1, kLastPage);
            continue;
        }
        if (closed_by == IDOK) {
            keep_options(boxes);
            boxes.save = true;
            return boxes;
        }
        // Any other close counts as Cancel: the kept options are dropped and a default-built
        // choice is returned, whose save flag the caller tests.
        DIGITIZING_STATE.XY_OPTIONS_KEPT = 0;
        return {};
    }
}

}  // namespace tessara

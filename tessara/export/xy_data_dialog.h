#pragma once
// The xy Data dialog: the converted values of the data points, 250 to a page, with the options
// of the saved text (Tab, Comma, Log(X), Log(Y)). Dialog 105 holds up to 250 points; beyond
// that dialog 111 shows pages of 250 with "<<" and ">>".
#include <span>
#include <string>

#include "tessara/bilingual.h"

namespace tessara {

// The marks a page shows (marks 5 to N are the data points).
struct PageMarks {
    int first = 0;
    int last = 0;
};
PageMarks page_marks(int page, int mark_count);
int xy_data_dialog_for(int mark_count);  // 105 or 111

// The edit's text: x, y of each mark of the page written free-format, one mark to a line,
// trailing blanks removed.
std::string page_values_text(PageMarks marks);
// The group box: "N points. (Showing: first up to last)" in LANGUAGE_CODE.
std::string page_title(PageMarks marks, int mark_count, int language_code);

struct XyDataChoice {
    bool save = false;  // false: Cancel
    bool tab = false;
    bool comma = false;
    bool log_x = false;
    bool log_y = false;
};

// The labels the dialog puts on its option boxes, on one page or several.
std::span<const ControlText> xy_data_dialog_labels();

// Runs the dialog from page 1. A page change and Save keep the box states (XY_OPTIONS_KEPT := 1);
// Cancel sets XY_OPTIONS_KEPT := 0. Hosted editions disable Tab and Comma and name button 1 "&OK".
XyDataChoice run_xy_data_dialog(bool hosted);

}  // namespace tessara

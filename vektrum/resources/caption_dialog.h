#pragma once
// Dialog resource 101, the Caption dialog: the seven graph texts in seven edits.
#include "platform/gui/dialogs.h"

namespace vektrum {

constexpr int IDD_CAPTION = 101;

// Its edits, in the order of the graph texts.
constexpr int IDC_TITLE_LINE_1 = 1000;
constexpr int IDC_TITLE_LINE_2 = 1001;
constexpr int IDC_LEGEND_LINE_1 = 1002;
constexpr int IDC_LEGEND_LINE_2 = 1005;
constexpr int IDC_X_AXIS_LABEL = 1009;
constexpr int IDC_Y_AXIS_LABEL = 1010;
constexpr int IDC_FUNCTION_LINE = 1011;

platform::DialogResource caption_dialog();

}  // namespace vektrum

#pragma once
// The four value dialogs of the axis marks: Xmin alone (109), Xmin and Xmax with the X Log box
// (101), Ymin alone (110), Ymin and Ymax with the Y Log box (102).
#include "platform/gui/dialogs.h"

namespace tessara {

constexpr int IDD_X_LIMITS = 101;
constexpr int IDD_Y_LIMITS = 102;
constexpr int IDD_XMIN = 109;
constexpr int IDD_YMIN = 110;

constexpr int IDC_LOW_VALUE = 1000;   // Xmin or Ymin
constexpr int IDC_HIGH_VALUE = 1001;  // Xmax or Ymax
constexpr int IDC_LOG_SCALE = 1002;
constexpr int IDC_SCALE_GROUP = 1007;

const platform::DialogResource& x_limits_dialog();
const platform::DialogResource& y_limits_dialog();
const platform::DialogResource& xmin_dialog();
const platform::DialogResource& ymin_dialog();

void register_axis_value_dialogs();

}  // namespace tessara

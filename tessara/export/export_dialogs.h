#pragma once
// The dialogs of Save Data File: Check (the axis values) and xy Data (the converted points, one
// page for up to 250 points, pages with "<<" and ">>" beyond).
#include "platform/gui/dialogs.h"

namespace tessara {

constexpr int IDD_XY_DATA = 105;
constexpr int IDD_CHECK = 107;
constexpr int IDD_XY_DATA_PAGES = 111;

// Check (107).
constexpr int IDC_XMIN = 1000;
constexpr int IDC_XMAX = 1001;
constexpr int IDC_X_LOG = 1002;
constexpr int IDC_CHECK_GROUP = 1007;
constexpr int IDC_Y_LOG = 1008;
constexpr int IDC_YMIN = 1009;
constexpr int IDC_YMAX = 1010;

// xy Data (105 and 111).
constexpr int IDC_XY_VALUES = 1000;
constexpr int IDC_TAB = 1002;
constexpr int IDC_XY_GROUP = 1007;
constexpr int IDC_COMMA = 1008;
constexpr int IDC_LOG_X = 1011;
constexpr int IDC_LOG_Y = 1012;
constexpr int IDC_NEXT_PAGE = 1013;
constexpr int IDC_PREVIOUS_PAGE = 1014;

const platform::DialogResource& check_dialog();
const platform::DialogResource& xy_data_dialog();
const platform::DialogResource& xy_data_pages_dialog();

void register_export_dialogs();

}  // namespace tessara

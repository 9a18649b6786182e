#pragma once
// Vektrum's dialog resources 102 (Settings), 106 (Extrapolation) and 107 (Options) and its two
// icons; the Caption dialog 101 has a file of its own.
namespace vektrum {

constexpr int IDD_SETTINGS = 102;
constexpr int IDD_EXTRAPOLATION = 106;
constexpr int IDD_OPTIONS = 107;

// Settings dialog check boxes.
constexpr int IDC_ERROR_BAR = 1006;
constexpr int IDC_BANDS = 1012;
constexpr int IDC_GRID = 1014;
constexpr int IDC_EXTRAPOLATE = 1015;
constexpr int IDC_COLOUR_LINES = 1016;
constexpr int IDC_AXES_1TO1 = 1017;
// Extrapolation dialog fields: the old interval (shown only), the new one and the points.
constexpr int IDC_OLD_INITIAL_X = 1000;
constexpr int IDC_OLD_FINAL_X = 1002;
constexpr int IDC_NEW_INITIAL_X = 1001;
constexpr int IDC_NEW_FINAL_X = 1005;
constexpr int IDC_POINT_COUNT = 1009;
// Options dialog check boxes.
constexpr int IDC_OPTIONS_GRID = 1006;
constexpr int IDC_OPTIONS_COLOUR_LINES = 1012;
constexpr int IDC_OPTIONS_AXES_1TO1 = 1014;

// The icons as XPM pictures (rows as C strings).
const char* const* child_icon();
const char* const* frame_icon();

// Makes the dialogs and the icons named by them (CHILDICON, FRAMEICON) known to the platform.
void register_vektrum_resources();

}  // namespace vektrum

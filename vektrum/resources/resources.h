#pragma once
// Vektrum's dialog resources 102 (Settings) and 107 (Options) and its two icons; the Caption
// dialog 101 has a file of its own.
namespace vektrum {

constexpr int IDD_SETTINGS = 102;
constexpr int IDD_OPTIONS = 107;

// Settings dialog check boxes.
constexpr int IDC_ERROR_BAR = 1006;
constexpr int IDC_BANDS = 1012;
constexpr int IDC_GRID = 1014;
constexpr int IDC_EXTRAPOLATE = 1015;
constexpr int IDC_COLOUR_LINES = 1016;
constexpr int IDC_AXES_1TO1 = 1017;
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

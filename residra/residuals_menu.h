#pragma once
// The Residuals Graph menu and its callbacks. All run in the message thread; the callbacks only
// rename items and write words of RESIDUAL_VIEW, the main loop does the drawing.
namespace residra {

// Menu 1 and the numbers of the items that change at run time.
constexpr int kResidualsMenu = 1;
constexpr int kZoomItem = 8;
constexpr int kLinesItem = 10;

inline constexpr const char* kZoomInText = "&Zoom (+)";
inline constexpr const char* kZoomOutText = "&Zoom (-)";
inline constexpr const char* kWithLinesText = "&With lines \"x axis-points\"";
inline constexpr const char* kWithNoLinesText = "&With no lines \"x axis-points\"";

// The start-up hook: registers the dialog resources and builds the menu.
bool INITIALSETTINGS();

void ZOOM(bool& checked);
void LINE(bool& checked);
void TIPO_DE_DADOS(bool& checked);

}  // namespace residra

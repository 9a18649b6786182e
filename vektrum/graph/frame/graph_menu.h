#pragma once
// The Graph menu's commands and the File menu's print commands. All run in the message thread.
namespace vektrum {

constexpr int kFileMenu = 1;
constexpr int kEditMenu = 2;
constexpr int kGraphMenu = 3;

// "&Graph 2D" (later "&Text"): the graph routine in the graph mode it finds.
void MENU_GRAPH2D(bool& checked);
// "&Zoom": the next size of the zoom cycle, then a redraw.
void MENU_ZOOM(bool& checked);
// "&Superzoom": 2401 x 1801 or back to 800 x 600; when the platform refuses the size, a
// warning and the graph left as it was.
void MENU_SUPERZOOM(bool& checked);

// "&Print graph (superzoom)...": prints only the superzoom window.
void MENU_PRINT_SUPERZOOM(bool& checked);
// "Print &window": prints the window as it is.
void MENU_PRINT_WINDOW(bool& checked);

}  // namespace vektrum

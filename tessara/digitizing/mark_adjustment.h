#pragma once
// Command 7, Adjustment: the last mark highlighted and moved one pixel at a time with the four
// arrow buttons of the Pixel dialog; closing the dialog removes the highlight.
namespace tessara {

void PP3_DLG();

}  // namespace tessara

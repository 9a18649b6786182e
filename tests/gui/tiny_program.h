#pragma once
// A tiny program on the platform layer, used only by the tests: it builds menus in its hook,
// draws from the program thread, opens a dialog from a menu callback and ends through EXIT.
#include <atomic>
#include <string>

namespace tiny_program {

struct TinyState {
    std::atomic<int> drawings{0};    // pictures finished by the program thread
    std::atomic<int> redraw{0};      // 1: the program thread draws again
    std::string title = "Tiny";     // from the dialog
    bool grid = false;               // from the dialog
    int closed_with = 0;             // the dialog's closing control
};
extern TinyState TINY_STATE;

bool INITIALSETTINGS();
void TINY_MAIN();

}  // namespace tiny_program

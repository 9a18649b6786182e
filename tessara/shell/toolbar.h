#pragma once
// The toolbar: seven command buttons on a light grey band (y 0 to 30) with the tooltip box in
// the band below it (y 31 to 53). BUTTONS writes the labels (and on its first call only the
// icons); the routines that change a button's state draw its frame and icon in one of the three
// looks.
#include <string>

namespace tessara {

enum class ButtonLook { flat, raised, sunken };

// x of toolbar button k (1..7).
int button_x(int k);
// Whether the routines that walk the buttons stop after button k (BUTTON_COUNT 4, 5 or 6).
bool last_button(int k);

// "Fig<k>.bmp" or "Fig<k>_color.bmp" under START_DIRECTORY\TB.
std::string normal_icon(int k);
std::string highlighted_icon(int k);

// State 1: every label idle; any other: the label of COMMAND_NUMBER idle, the others disabled.
// The first call of a run also draws the normal icons. Leaves the 14-pixel font selected.
void BUTTONS(int state);
// Forgets that the icons were drawn (tests start a fresh run).
void reset_buttons();

// k 1..7: the tooltip box naming command k; 0: the box painted over in BAND_COLOR.
void DESCRITOR(int k);
// Whether tooltips are on: DESCRIPTION_SWITCH reads exactly "Sim", "SIM" or "sim".
bool tooltips_on();

// The frame of button k in a look (the flat look covers the others' lines).
void draw_button_frame(int k, ButtonLook look);

// The 14-pixel font chain of the toolbar and the tooltip box.
void select_toolbar_font();

// The two bands, their lines, BUTTONS(1) and the grooves between the buttons.
void draw_toolbar_band();

}  // namespace tessara

#pragma once
// The start screens: the standalone edition's logo screen, the Tesslo edition's and the suite
// edition's, and the suite screen's pictured button column.
namespace tessara {

// The standalone start screen: the logo and the title with its dark relief.
void draw_logo_screen();
// The standalone edition's work area with no picture (after a failed load and after Clear):
// a grey field under the band, the logo and the title in relief in its own font, left selected.
void draw_empty_logo_screen();

// The Tesslo edition's screen: grey stripes, the title and Points.bmp in a graded frame.
void TESSLO();

// The suite edition's screen: a picture of the suite's main window. Clamps SCREEN_WIDTH and
// SCREEN_HEIGHT to 800 x 600 when the screen is wider.
void KVN3();
// The suite's title band.
void KVN3_APAGA_SUP();

// The 28 pictured buttons: frames, faces, labels (black with label style 1, else grey) and
// indicators; the extra width widens faces and frames. `second` is not used.
void KVN_BUTTONS(int extra_width, int second, int label_style);
// Their raised edges.
void KVN_BUTTONUP(int extra_width, int second);

}  // namespace tessara

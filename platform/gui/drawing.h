#pragma once
// Drawing in the child window's retained canvas, in canvas pixels (0, 0 at the top left).
// Coordinates are 16-bit as the programs pass them; what lies outside the canvas is clipped.
// Colours by RGB value are 0xBBGGRR. Each routine is atomic on its own; a sequence of them
// (colour, move, line) is not atomic across the two threads (gui.h).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct xycoord {
    std::int16_t xcoord = 0;
    std::int16_t ycoord = 0;
};

// Graphics colour by RGB value or by palette index (256 entries; the first 16 hold the standard
// colours at start). A palette change applies to later drawing. Each returns the previous value.
std::int32_t SETCOLORRGB(std::int32_t rgb);
std::int16_t SETCOLOR(std::int16_t index);
// Sets one palette entry, or entries 0.. from the array. Return the previous value / 0.
std::int32_t REMAPPALETTERGB(std::int32_t index, std::int32_t rgb);
std::int32_t REMAPALLPALETTERGB(std::span<const std::int32_t> colours);
// Background colour for CLEARSCREEN; text colour (kept for text output, not used by OUTGTEXT).
std::int32_t SETBKCOLORRGB(std::int32_t rgb);
std::int16_t SETTEXTCOLOR(std::int16_t index);

constexpr int GCLEARSCREEN = 0;
// Erases the whole canvas to the background colour.
void CLEARSCREEN(int area);

// Moves the graphics position; the previous one goes into `previous`.
void MOVETO(std::int16_t x, std::int16_t y, xycoord& previous);
void MOVETO(std::int16_t x, std::int16_t y);
// A line from the graphics position to (x, y), both end points included, in the graphics colour
// and line pattern; (x, y) becomes the graphics position. Returns nonzero when drawn.
std::int16_t LINETO(std::int16_t x, std::int16_t y);
// 16-bit line pattern, most significant bit first: 0xFFFF solid (the default), 0xAAAA dotted.
void SETLINESTYLE(std::uint16_t mask);
std::uint16_t GETLINESTYLE();

// Rectangles and ellipses by two corners in either order, both included.
constexpr std::int16_t GBORDER = 2;        // outline
constexpr std::int16_t GFILLINTERIOR = 3;  // filled
std::int16_t RECTANGLE(std::int16_t control, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                       std::int16_t y2);
std::int16_t ELLIPSE(std::int16_t control, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                     std::int16_t y2);

// Makes the installed fonts available to SETFONT; returns how many there are.
std::int16_t INITIALIZEFONTS();
// Selects a font by option text: t'face' (compared without regard to case; an installed
// metric-compatible face counts as a fit), hN height in pixels, wN width, i italic, e bold,
// u underline. Returns the font's index, or -1 when no installed face fits (the font stays).
std::int16_t SETFONT(std::string_view options);
// Draws the text with its top-left corner at the graphics position, in the graphics colour and
// the current font and rotation, on a transparent background; the position moves past it.
void OUTGTEXT(std::string_view text);
// Text rotation in tenths of a degree, counter-clockwise (900 runs upwards).
void SETGTEXTROTATION(std::int32_t tenths_of_degree);
std::int32_t GETGTEXTROTATION();
// Width in pixels of the text in the current font, unrotated.
std::int16_t GETGTEXTEXTENT(std::string_view text);

// Draws a BMP file, whatever its name, with its top-left corner at (x, y), clipped, in the
// bitmap's own colours; the palette is left as it is. Any other content is refused before it is
// decoded. Returns 0, or -1 on any failure.
std::int32_t LOADIMAGE(std::string_view file, std::int32_t x, std::int32_t y);

// Why a picture was refused, for a message that tells the user what to do about it.
enum class PictureRefusal {
    none,           // drawn
    cannot_open,    // missing, not permitted, not a regular file: `reason` says which
    not_bmp,        // the content is not a BMP file
    not_a_picture,  // a BMP of a kind that is not read (compression, depth)
    damaged,        // cut off, or its content contradicts its header
    too_large,      // larger than can be shown
};
struct PictureLoadResult {
    PictureRefusal refusal = PictureRefusal::none;
    std::string reason;  // the system's reason when the file could not be opened, else ""
};
// The outcome of this thread's last LOADIMAGE.
PictureLoadResult last_picture_load();
// What LOADIMAGE of the file at (x, y) would give, found by reading and decoding it the same way
// but drawing nothing and leaving last_picture_load alone: a program can refuse a file before it
// changes anything of its own. The picture read is kept, so a LOADIMAGE that follows reads it
// only when the file changed meanwhile.
PictureLoadResult check_picture_load(std::string_view file, std::int32_t x, std::int32_t y);
// Writes the rectangle with the corners (x1, y1) and (x2, y2), both included, as a BMP file
// whatever the extension. Returns 0, or -1 on failure.
std::int32_t SAVEIMAGE(std::string_view file, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2);
// The system's reason ("No space left on device") when the last SAVEIMAGE of this thread
// failed, "" after one that succeeded or failed without one (nothing of the window to save).
std::string last_save_image_failure_reason();
// The rectangle with the corners (x1, y1) and (x2, y2), both included, as the bytes of the BMP
// file SAVEIMAGE writes; empty when no part of it lies in the window. For a writer that puts
// the file in place itself.
std::string image_as_bitmap(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
// A picture file the program has put in place or renamed without SAVEIMAGE: the next LOADIMAGE
// reads it again (a file replaced within the file system's timestamp granularity by one of the
// same size would otherwise show the picture read before).
void picture_file_changed(std::string_view file);

// The colour of one canvas pixel (0xBBGGRR), -1 outside the canvas.
std::int32_t GETPIXELRGB(std::int16_t x, std::int16_t y);

}  // namespace platform

#pragma once
// A PNG file's chunks, walked before its decoder is given the file. The decoder takes a chunk's
// declared length at its word: it allocates that much before reading the chunk, however soon
// the file ends. Walked first, a chunk that runs past the end of the file refuses the file at
// the cost of a few reads.
#include <QSize>

#include "platform/gui/picture_file.h"

namespace platform::detail {

// Whether the PNG that starts at `start` (its signature) and ends at `end` at the latest is
// whole: its header chunk first, declaring a picture that can be shown, and every chunk up to
// the end chunk within `end`. Refused as damaged or too large; `size` receives the picture's
// size.
PictureRefusal check_png_chunks(const PictureFile& file, qint64 start, qint64 end, QSize& size);

}  // namespace platform::detail

#pragma once
// A whole BMP file decoded, at any depth, uncompressed or run-length encoded. Every pixel comes
// from the file: a picture whose pixels stop short of what its header declares is refused, and
// run-length pixels that the stream skips take the colour table's first colour.
#include <QImage>

#include "platform/gui/picture_file.h"

namespace platform::detail {

// Whether the file starts like a BMP ("BM").
bool looks_like_bmp(const PictureFile& file);

// The picture in `image` (any format), or why it is refused.
PictureLoadResult read_bmp(const PictureFile& file, QImage& image);

}  // namespace platform::detail

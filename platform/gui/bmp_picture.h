#pragma once
// A whole BMP file decoded, at any depth, uncompressed or run-length encoded. Every pixel comes
// from the file: a picture whose pixels stop short of what its header declares is refused, and
// run-length pixels that the stream skips take the colour table's first colour. A run that
// passes its row's end is cut there; one above the picture's last row refuses the file.
#include <QImage>

#include "platform/gui/picture_file.h"

namespace platform::detail {

// Whether the file starts like a BMP ("BM").
bool looks_like_bmp(const PictureFile& file);

// The picture in `image` (any format), or why it is refused.
PictureLoadResult read_bmp(const PictureFile& file, QImage& image);

}  // namespace platform::detail

#pragma once
// Reading only part of a large uncompressed bitmap. A graph's scanned picture may be far larger
// than the canvas; reading and decoding all of it would make its first showing slow, while the
// rows and columns that land on the canvas are read in a few milliseconds.
#include <QImage>
#include <QRect>

#include "platform/gui/picture_file.h"

namespace platform::detail {

struct PicturePart {
    QSize picture_size;  // of the whole picture
    QRect rect;          // the part read, in the picture's own coordinates (may be empty)
    QImage image;        // that part, Format_RGB32
};

enum class PlainBmp {
    read,       // the part is in `part`
    cut_off,    // a plain bitmap whose pixels stop short: refused, its missing rows unknown
    not_plain,  // for the reader of whole bitmaps
};

// The part of `wanted` (picture coordinates) inside the picture, when the file is a plain
// bitmap: "BM", a 40-byte header, BI_RGB, 24 or 32 bits, no colour table, pixels right after
// the header.
PlainBmp read_plain_bmp_part(const PictureFile& file, QRect wanted, PicturePart& part);

}  // namespace platform::detail

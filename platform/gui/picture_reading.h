#pragma once
// A BMP file read and decoded, whatever its name: the part of a plain bitmap that is wanted, any
// other bitmap whole. Any other content is refused as not a BMP. Refusals say why.
#include <QRect>
#include <filesystem>

#include "platform/gui/drawing.h"
#include "platform/gui/plain_bmp.h"

namespace platform::detail {

// The picture in `part` (at least the part of it inside `wanted`, picture coordinates), or why
// it is refused.
PictureLoadResult read_picture(const std::filesystem::path& file, QRect wanted, PicturePart& part);

}  // namespace platform::detail

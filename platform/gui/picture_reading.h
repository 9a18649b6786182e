#pragma once
// A picture file read and decoded: the part of a plain bitmap that is wanted, any other bitmap
// or picture whole. Refusals say why.
#include <QRect>
#include <filesystem>

#include "platform/gui/drawing.h"
#include "platform/gui/plain_bmp.h"

namespace platform::detail {

// The picture in `part` (at least the part of it inside `wanted`, picture coordinates), or why
// it is refused.
PictureLoadResult read_picture(const std::filesystem::path& file, QRect wanted, PicturePart& part);

}  // namespace platform::detail

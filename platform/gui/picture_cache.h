#pragma once
// The pictures last decoded from files. Tessara draws its graph's bitmap again after every
// change to the marks, with toolbar icons drawn in between; decoding a large bitmap each time
// would make each click slow.
#include <QImage>
#include <filesystem>
#include <optional>

#include "platform/gui/drawing.h"
#include "platform/gui/plain_bmp.h"

namespace platform::detail {

// The file's picture, at least the part of it inside `wanted` (picture coordinates); nothing
// when the file cannot be read or decoded, and `result` says why. A plain bitmap gives only that
// part, any other bitmap the whole picture. The last few pictures are kept, each given again while
// its file keeps its name, size and modification time and the kept part covers what is wanted.
std::optional<PicturePart> picture_part(const std::filesystem::path& file, QRect wanted,
                                        PictureLoadResult& result);

// The kept picture of this file is dropped: the program itself has just rewritten it, maybe
// within the file system's timestamp granularity.
void forget_picture(const std::filesystem::path& file);

}  // namespace platform::detail

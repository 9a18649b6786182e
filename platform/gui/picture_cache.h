#pragma once
// The last picture decoded from a file. Tessara draws its graph's bitmap again after every
// change to the marks; decoding a large bitmap each time would make each click slow.
#include <QImage>
#include <filesystem>

namespace platform::detail {

// The file's picture (null when it cannot be read or decoded). The last one decoded is kept and
// given again while the file keeps its name, size and modification time.
QImage decoded_picture(const std::filesystem::path& file);

// The kept picture of this file is dropped: the program itself has just rewritten it, maybe
// within the file system's timestamp granularity.
void forget_picture(const std::filesystem::path& file);

}  // namespace platform::detail

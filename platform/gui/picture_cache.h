#pragma once
// The pictures last decoded from files. Tessara draws its graph's bitmap again after every
// change to the marks, with toolbar icons drawn in between; decoding a large bitmap each time
// would make each click slow.
#include <QImage>
#include <filesystem>

namespace platform::detail {

// The file's picture (null when it cannot be read or decoded). The last few pictures decoded
// are kept, each given again while its file keeps its name, size and modification time.
QImage decoded_picture(const std::filesystem::path& file);

// The kept picture of this file is dropped: the program itself has just rewritten it, maybe
// within the file system's timestamp granularity.
void forget_picture(const std::filesystem::path& file);

}  // namespace platform::detail

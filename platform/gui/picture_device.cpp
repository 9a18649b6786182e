#include "platform/gui/picture_device.h"

#include <algorithm>
#include <cstring>

namespace platform::detail {

PictureDevice::PictureDevice(const PictureFile& file) : file_(file) {
    // Unbuffered, as QBuffer is: pos() is then where the next read starts, and a decoder's small
    // reads are not rounded up to Qt's buffer.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void PictureDevice::end_at(qint64 end) { end_ = std::clamp<qint64>(end, 0, kLargestPictureFile); }

qint64 PictureDevice::size() const { return std::min(file_.size(), end_); }

qint64 PictureDevice::readData(char* data, qint64 most) {
    const qint64 length = std::min(most, size() - pos());
    if (length <= 0) return 0;
    return file_.read_some(pos(), data, length);
}

// Qt's own line reading takes an unbuffered device one byte per read: a text format's decoder
// would make a system call for each byte of a long file. Read a block and keep the first line.
qint64 PictureDevice::readLineData(char* data, qint64 most) {
    const qint64 got = readData(data, most);
    if (got <= 0) return got;
    const void* newline = std::memchr(data, '\n', static_cast<size_t>(got));
    return newline ? static_cast<const char*>(newline) - data + 1 : got;
}

}  // namespace platform::detail

#include "platform/gui/picture_file.h"

#include <QImageReader>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/runtime/system.h"

namespace platform::detail {

bool fits_in_memory(qint64 width, qint64 height) {
    constexpr qint64 kLargestSide = 32767;  // QImage's own limit
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;
    const qint64 limit_mb = QImageReader::allocationLimit();
    return limit_mb <= 0 || width * height * 4 <= limit_mb * 1024 * 1024;
}

PictureFile::PictureFile(const std::filesystem::path& path) {
    OpenedDescriptor opened = open_file_descriptor(path, O_RDONLY);
    fd_ = opened.fd;
    size_ = static_cast<qint64>(opened.size);
    reason_ = std::move(opened.reason);
}

PictureFile::~PictureFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool PictureFile::read_at(qint64 offset, void* into, qint64 length) const {
    if (fd_ < 0 || offset < 0 || length < 0) return false;
    auto* out = static_cast<char*>(into);
    while (length > 0) {
        const ssize_t got = ::pread(fd_, out, static_cast<size_t>(length), static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;  // an error, or the file ends first
        out += got;
        offset += got;
        length -= got;
    }
    return true;
}

PictureLoadResult refused(PictureRefusal refusal) { return PictureLoadResult{refusal, {}}; }

}  // namespace platform::detail

#include "platform/gui/picture_file.h"

#include <QImageReader>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform::detail {

bool fits_in_memory(qint64 width, qint64 height) {
    constexpr qint64 kLargestSide = 32767;  // QImage's own limit
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;
    const qint64 limit_mb = QImageReader::allocationLimit();
    return limit_mb <= 0 || width * height * 4 <= limit_mb * 1024 * 1024;
}

PictureFile::PictureFile(const std::filesystem::path& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        reason_ = std::generic_category().message(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        reason_ = std::generic_category().message(errno);
    else if (S_ISDIR(info.st_mode))
        reason_ = std::generic_category().message(EISDIR);
    else if (!S_ISREG(info.st_mode))
        reason_ = "not a regular file";
    if (!reason_.empty()) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    size_ = static_cast<qint64>(info.st_size);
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

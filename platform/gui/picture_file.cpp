/*
 * Opens a picture file once and reads from it by offset, and checks whether decoded dimensions can
 * be held in memory. The descriptor, size and failure reason come from open_file_descriptor. Reads
 * use pread, so they keep no file position and may come in any order.
 */
#include "platform/gui/picture_file.h"

#include <QImageReader>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/runtime/system.h"

namespace platform::detail {

// Each side must be 1 to 32767, and width × height × 4 bytes must fit the limit in megabytes, e.g.
// 8192 × 8192 × 4 is 256 MB; a limit of zero or less means none.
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
    return length >= 0 && read_some(offset, into, length) == length;
}

// pread may return fewer bytes than asked, so it loops; an interrupted call is retried, and a zero
// read means the file ended.
qint64 PictureFile::read_some(qint64 offset, void* into, qint64 length) const {
    if (fd_ < 0 || offset < 0 || length < 0) return -1;
    auto* out = static_cast<char*>(into);
    qint64 done = 0;
    while (done < length) {
        const ssize_t got =
            ::pread(fd_, out + done, static_cast<size_t>(length - done), static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;  // the file ends here
        done += got;
    }
    return done;
}

PictureLoadResult refused(PictureRefusal refusal) { return PictureLoadResult{refusal, {}}; }

}  // namespace platform::detail

#pragma once
// A picture file opened for reading. It is opened without blocking (a named pipe would hold the
// program until a writer came) and only a regular file is read (a device may never end). Readers
// take the bytes their format's header declares, never more than the largest picture file.
#include <QtGlobal>
#include <filesystem>
#include <string>

#include "platform/gui/drawing.h"

namespace platform::detail {

// The largest decoded picture is Qt's allocation limit (256 MB by default: 67 million pixels of
// four bytes, e.g. 8192 x 8192). The densest file of such a picture the programs read is an
// uncompressed 32-bit bitmap: that many bytes of pixels, plus headers and a colour table.
constexpr qint64 kLargestPictureFile = 256LL * 1024 * 1024 + 64 * 1024;

// Whether a picture of these dimensions can be decoded and shown.
bool fits_in_memory(qint64 width, qint64 height);

class PictureFile {
public:
    explicit PictureFile(const std::filesystem::path& path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    bool is_open() const { return fd_ >= 0; }
    const std::string& failure_reason() const { return reason_; }  // when not open
    qint64 size() const { return size_; }
    // `length` bytes from `offset`; false when the file holds fewer.
    bool read_at(qint64 offset, void* into, qint64 length) const;
    // Up to `length` bytes from `offset`: how many were read (fewer only where the file ends),
    // or -1 on an error.
    qint64 read_some(qint64 offset, void* into, qint64 length) const;

private:
    int fd_ = -1;
    qint64 size_ = 0;
    std::string reason_;
};

// A refusal of this kind, without a reason.
PictureLoadResult refused(PictureRefusal refusal);

}  // namespace platform::detail

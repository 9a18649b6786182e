#include "platform/gui/png_layout.h"

#include <cstdint>
#include <cstring>

namespace platform::detail {
namespace {

constexpr qint64 kSignatureBytes = 8;
constexpr qint64 kChunkStartBytes = 8;  // its length, then its type
constexpr qint64 kCrcBytes = 4;
constexpr qint64 kHeaderDataBytes = 13;

// Numbers in a PNG file are stored most significant byte first.
std::uint32_t big_endian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

bool is_chunk_type(const unsigned char* type) {
    for (int i = 0; i < 4; ++i)
        if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) return false;
    return true;
}

// The header chunk, right after the signature.
PictureRefusal check_header(const PictureFile& file, qint64 at, QSize& size) {
    unsigned char header[kChunkStartBytes + kHeaderDataBytes];
    if (!file.read_at(at, header, sizeof header)) return PictureRefusal::damaged;
    if (big_endian32(header) != kHeaderDataBytes || std::memcmp(header + 4, "IHDR", 4) != 0)
        return PictureRefusal::damaged;
    const qint64 width = big_endian32(header + 8);
    const qint64 height = big_endian32(header + 12);
    if (width == 0 || height == 0) return PictureRefusal::damaged;
    if (!fits_in_memory(width, height)) return PictureRefusal::too_large;
    size = QSize(static_cast<int>(width), static_cast<int>(height));
    return PictureRefusal::none;
}

}  // namespace

PictureRefusal check_png_chunks(const PictureFile& file, qint64 start, qint64 end, QSize& size) {
    qint64 at = start + kSignatureBytes;
    if (at + kChunkStartBytes + kHeaderDataBytes + kCrcBytes > end) return PictureRefusal::damaged;
    const PictureRefusal header = check_header(file, at, size);
    if (header != PictureRefusal::none) return header;
    at += kChunkStartBytes + kHeaderDataBytes + kCrcBytes;
    // A file that ends between two chunks is left to the decoder to judge.
    while (at < end) {
        unsigned char chunk[kChunkStartBytes];
        if (at + kChunkStartBytes > end || !file.read_at(at, chunk, kChunkStartBytes))
            return PictureRefusal::damaged;
        if (!is_chunk_type(chunk + 4)) return PictureRefusal::damaged;
        const qint64 data_end = at + kChunkStartBytes + big_endian32(chunk);
        // The decoder reads nothing after the end chunk, and supplies its check sum if the
        // file stops short of it.
        if (std::memcmp(chunk + 4, "IEND", 4) == 0)
            return data_end <= end ? PictureRefusal::none : PictureRefusal::damaged;
        if (data_end + kCrcBytes > end) return PictureRefusal::damaged;
        at = data_end + kCrcBytes;
    }
    return PictureRefusal::none;
}

}  // namespace platform::detail

#include "platform/gui/bmp_picture.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/gui/little_endian.h"
#include "platform/gui/sixteen_bit_pixels.h"

namespace platform::detail {
namespace {

constexpr qint64 kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;  // the oldest header: 16-bit sizes
constexpr std::uint32_t kLargestHeaderBytes = 124;
enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

struct BmpHeader {
    qint64 pixel_offset = 0;
    std::uint32_t header_bytes = 0;
    qint64 width = 0;
    qint64 height = 0;  // rows, whichever way they are stored
    bool top_down = false;
    unsigned bits = 0;
    std::uint32_t compression = kRgb;
    qint64 data_bytes = 0;  // as declared; 0 lets an uncompressed picture's size speak
    int colours = 0;        // entries in the colour table
};

bool depth_is_valid(const BmpHeader& h) {
    switch (h.compression) {
        case kRgb: return h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 || h.bits == 24 || h.bits == 32;
        case kRle8: return h.bits == 8 && !h.top_down;
        case kRle4: return h.bits == 4 && !h.top_down;
        case kBitFields:
        case kAlphaBitFields: return h.bits == 16 || h.bits == 32;
        default: return false;  // embedded JPEG or PNG, and unknown schemes
    }
}

// Where the colour table (or the colour masks that follow a 40-byte header) ends.
qint64 colour_table_end(const BmpHeader& h) {
    qint64 end = kFileHeaderBytes + h.header_bytes;
    if (h.header_bytes == 40 && h.compression == kBitFields) end += 12;
    if (h.header_bytes == 40 && h.compression == kAlphaBitFields) end += 16;
    return end + qint64(h.colours) * (h.header_bytes == kCoreHeaderBytes ? 3 : 4);
}

// The header, or a refusal in `result`.
std::optional<BmpHeader> read_header(const PictureFile& file, PictureLoadResult& result) {
    std::array<unsigned char, kFileHeaderBytes + kLargestHeaderBytes> bytes{};
    result = refused(PictureRefusal::damaged);
    if (!file.read_at(0, bytes.data(), kFileHeaderBytes + 4)) return std::nullopt;
    BmpHeader h;
    h.pixel_offset = u32(&bytes[10]);
    h.header_bytes = u32(&bytes[14]);
    if (h.header_bytes != kCoreHeaderBytes && (h.header_bytes < 40 || h.header_bytes > kLargestHeaderBytes)) {
        result = refused(PictureRefusal::not_a_picture);
        return std::nullopt;
    }
    if (!file.read_at(0, bytes.data(), kFileHeaderBytes + h.header_bytes)) return std::nullopt;
    const unsigned char* info = &bytes[kFileHeaderBytes];
    unsigned planes = 0;
    if (h.header_bytes == kCoreHeaderBytes) {
        h.width = u16(info + 4);
        h.height = u16(info + 6);
        planes = u16(info + 8);
        h.bits = u16(info + 10);
    } else {
        h.width = i32(info + 4);
        const std::int32_t height = i32(info + 8);
        h.top_down = height < 0;
        h.height = std::llabs(static_cast<long long>(height));
        planes = u16(info + 12);
        h.bits = u16(info + 14);
        h.compression = u32(info + 16);
        h.data_bytes = u32(info + 20);
        h.colours = static_cast<int>(std::min<std::uint32_t>(u32(info + 32), 1 << 16));
    }
    if (planes != 1 || h.width <= 0 || h.height <= 0 || !depth_is_valid(h)) {
        result = refused(PictureRefusal::not_a_picture);
        return std::nullopt;
    }
    if (!fits_in_memory(h.width, h.height)) {
        result = refused(PictureRefusal::too_large);
        return std::nullopt;
    }
    if (h.bits > 8)
        h.colours = 0;
    else if (h.colours == 0)
        h.colours = 1 << h.bits;
    else if (h.colours > (1 << h.bits))
        return std::nullopt;
    // The pixels follow the colour table: any other layout would have a reader take its pixels
    // from elsewhere than the header says.
    if (h.pixel_offset < colour_table_end(h)) return std::nullopt;
    result = {};
    return h;
}

// The bytes from the start of the file to `end`, or a refusal.
PictureLoadResult read_up_to(const PictureFile& file, qint64 end, QByteArray& bytes) {
    if (end > file.size()) return refused(PictureRefusal::damaged);
    if (end > kLargestPictureFile) return refused(PictureRefusal::too_large);
    bytes.resize(static_cast<qsizetype>(end));
    if (!file.read_at(0, bytes.data(), end)) return refused(PictureRefusal::damaged);
    return {};
}

// The masks of a 16-bit picture: those the file gives right after the 40 bytes of the header
// (behind it, or as its next fields in a longer header), else five bits each. None when the
// pixels start before the masks end, as a header of an odd size may have them.
std::optional<ChannelMasks> sixteen_bit_masks(const QByteArray& bytes, const BmpHeader& h) {
    if (h.compression != kBitFields && h.compression != kAlphaBitFields) return ChannelMasks{};
    const qint64 at = kFileHeaderBytes + 40;
    if (at + 12 > h.pixel_offset) return std::nullopt;
    const auto* masks = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return ChannelMasks{u32(masks), u32(masks + 4), u32(masks + 8)};
}

PictureLoadResult decode_sixteen_bits(const QByteArray& bytes, const BmpHeader& h, QImage& image) {
    const std::optional<ChannelMasks> masks = sixteen_bit_masks(bytes, h);
    if (!masks) return refused(PictureRefusal::damaged);
    const auto* rows = reinterpret_cast<const unsigned char*>(bytes.constData()) + h.pixel_offset;
    image = decode_sixteen_bit_pixels(rows, static_cast<int>(h.width), static_cast<int>(h.height), h.top_down,
                                      *masks);
    return image.isNull() ? refused(PictureRefusal::too_large) : PictureLoadResult{};
}

// An uncompressed picture is complete when its rows are all in the file; Qt's reader, which
// would fill missing rows from uninitialised memory, gets only a complete one. Its 16-bit
// pixels are decoded here: Qt's reader scales a five-bit 31 to 248, not to 255.
PictureLoadResult read_uncompressed(const PictureFile& file, const BmpHeader& h, QImage& image) {
    const qint64 row_bytes = (h.width * h.bits + 31) / 32 * 4;
    QByteArray bytes;
    const PictureLoadResult result = read_up_to(file, h.pixel_offset + row_bytes * h.height, bytes);
    if (result.refusal != PictureRefusal::none) return result;
    if (h.bits == 16) return decode_sixteen_bits(bytes, h, image);
    image = QImage::fromData(bytes, "BMP");
    return image.isNull() ? refused(PictureRefusal::damaged) : PictureLoadResult{};
}

// The colour table as 256 colours; entries the file does not give are black.
QList<QRgb> colour_table(const QByteArray& bytes, const BmpHeader& h) {
    QList<QRgb> table(256, qRgb(0, 0, 0));
    const qint64 first = kFileHeaderBytes + h.header_bytes;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (int i = 0; i < h.colours; ++i) {
        const unsigned char* entry = p + first + i * 4;
        table[i] = qRgb(entry[2], entry[1], entry[0]);  // stored blue, green, red, unused
    }
    return table;
}

// Decodes a run-length stream into `image` (indexed, filled with index 0, rows top first).
// False when the stream ends before the picture does, writes above its last row or moves
// outside it. Pixels that pass a row's end are dropped up to the row's end mark: writers pad
// odd rows to whole bytes or words and encode the padding with the row's last run.
bool decode_run_lengths(const unsigned char* data, qint64 length, bool four_bits, QImage& image) {
    const qint64 width = image.width();
    const qint64 rows = image.height();
    qint64 x = 0;  // never beyond `width`
    qint64 row = 0;  // counted from the bottom, as stored
    qint64 at = 0;
    const auto put = [&](qint64 count, const auto& index_of) {
        if (row >= rows) return false;
        const qint64 inside = std::min(count, width - x);
        uchar* line = image.scanLine(static_cast<int>(rows - 1 - row));
        for (qint64 k = 0; k < inside; ++k) line[x + k] = index_of(k);
        x += inside;
        return true;
    };
    while (at + 2 <= length) {
        const unsigned count = data[at];
        const unsigned code = data[at + 1];
        at += 2;
        if (count > 0) {  // one index, or two alternating at four bits, repeated
            if (!put(count, [&](qint64 k) { return uchar(four_bits ? (k % 2 ? code & 0x0F : code >> 4) : code); }))
                return false;
        } else if (code == 0) {  // end of line
            x = 0;
            if (++row > rows) return false;
        } else if (code == 1) {  // end of picture
            return true;
        } else if (code == 2) {  // move right and up
            if (at + 2 > length) return false;
            x += data[at];
            row += data[at + 1];
            at += 2;
            if (x > width || row >= rows) return false;
        } else {  // `code` indices stored as they are, padded to an even number of bytes
            const qint64 bytes = four_bits ? (code + 1) / 2 : code;
            if (at + bytes > length) return false;
            const unsigned char* stored = data + at;
            if (!put(code, [&](qint64 k) {
                    return uchar(four_bits ? (k % 2 ? stored[k / 2] & 0x0F : stored[k / 2] >> 4) : stored[k]);
                }))
                return false;
            at += (bytes + 1) / 2 * 2;
        }
    }
    // Without its end mark, complete only when every row was ended.
    return row == rows && x == 0;
}

PictureLoadResult read_run_lengths(const PictureFile& file, const BmpHeader& h, QImage& image) {
    // The declared length of the stream; without one, the rest of the file.
    const qint64 length = h.data_bytes > 0 ? h.data_bytes : file.size() - h.pixel_offset;
    if (length <= 0) return refused(PictureRefusal::damaged);
    QByteArray bytes;
    const PictureLoadResult result = read_up_to(file, h.pixel_offset + length, bytes);
    if (result.refusal != PictureRefusal::none) return result;
    QImage indexed(static_cast<int>(h.width), static_cast<int>(h.height), QImage::Format_Indexed8);
    if (indexed.isNull()) return refused(PictureRefusal::too_large);
    indexed.setColorTable(colour_table(bytes, h));
    indexed.fill(0);
    const auto* stream = reinterpret_cast<const unsigned char*>(bytes.constData()) + h.pixel_offset;
    if (!decode_run_lengths(stream, length, h.compression == kRle4, indexed))
        return refused(PictureRefusal::damaged);
    image = indexed;
    return {};
}

}  // namespace

bool looks_like_bmp(const PictureFile& file) {
    char magic[2] = {};
    return file.read_at(0, magic, 2) && magic[0] == 'B' && magic[1] == 'M';
}

PictureLoadResult read_bmp(const PictureFile& file, QImage& image) {
    PictureLoadResult result;
    const std::optional<BmpHeader> header = read_header(file, result);
    if (!header) return result;
    if (header->compression == kRle8 || header->compression == kRle4)
        return read_run_lengths(file, *header, image);
    return read_uncompressed(file, *header, image);
}

}  // namespace platform::detail

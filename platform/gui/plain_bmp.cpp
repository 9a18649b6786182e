/*
 * Reads the requested rectangle of an uncompressed 24- or 32-bit bitmap straight from the file,
 * instead of decoding the whole picture. plain_layout accepts only the simplest header form and
 * derives the row geometry. read_plain_bmp_part checks that the file holds every row and clips the
 * wanted rectangle to the picture. read_rows then reads only the wanted columns of each wanted
 * row. Any other form is reported as not plain.
 */
#include "platform/gui/plain_bmp.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/gui/little_endian.h"

namespace platform::detail {
namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
// Pixels must start at byte 54, right after both headers, so a row's offset needs no other field.
constexpr int kPixelOffset = kFileHeaderBytes + kInfoHeaderBytes;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB

struct Layout {
    int width = 0;
    int height = 0;
    bool top_down = false;
    int bytes_per_pixel = 0;
    qint64 row_bytes = 0;  // rows are padded to four bytes
};

// Fields at fixed offsets: pixel offset at 10, info size 14, width 18, height 22, planes 26, bits
// 28, compression 30, colours used 46; a negative height means rows stored top first.
std::optional<Layout> plain_layout(const std::array<unsigned char, kPixelOffset>& h) {
    if (h[0] != 'B' || h[1] != 'M') return std::nullopt;
    if (u32(&h[10]) != kPixelOffset || u32(&h[14]) != kInfoHeaderBytes) return std::nullopt;
    const std::int32_t width = i32(&h[18]);
    const std::int32_t height = i32(&h[22]);
    const unsigned planes = u16(&h[26]);
    const unsigned bits = u16(&h[28]);
    if (planes != 1 || (bits != 24 && bits != 32)) return std::nullopt;
    if (u32(&h[30]) != kUncompressed || u32(&h[46]) != 0) return std::nullopt;  // no colour table
    const qint64 rows = std::llabs(static_cast<long long>(height));
    if (width <= 0 || rows == 0 || !fits_in_memory(width, rows)) return std::nullopt;
    Layout layout;
    layout.width = width;
    layout.height = static_cast<int>(rows);
    layout.top_down = height < 0;
    layout.bytes_per_pixel = static_cast<int>(bits / 8);
    // A width of 3 at 24 bits is 72 bits: (72 + 31) / 32 * 4 = 12 bytes, not 9.
    layout.row_bytes = (qint64(width) * bits + 31) / 32 * 4;
    return layout;
}

bool read_rows(const PictureFile& input, const Layout& layout, const QRect& part, QImage& image) {
    const int step = layout.bytes_per_pixel;
    std::vector<unsigned char> row(static_cast<std::size_t>(part.width() * step));
    for (int y = part.top(); y <= part.bottom(); ++y) {
        // In a bottom-up file of 100 rows, picture row 0 is stored row 99.
        const qint64 stored_row = layout.top_down ? y : layout.height - 1 - y;
        // Only this row's wanted columns are read, starting left × bytes per pixel into the stored
        // row.
        const qint64 at = kPixelOffset + stored_row * layout.row_bytes + qint64(part.left()) * step;
        if (!input.read_at(at, row.data(), static_cast<qint64>(row.size()))) return false;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y - part.top()));
        // Stored blue, green, red; a fourth byte is unused in an uncompressed bitmap.
        for (int x = 0; x < part.width(); ++x) {
            const unsigned char* p = &row[static_cast<std::size_t>(x * step)];
            out[x] = qRgb(p[2], p[1], p[0]);
        }
    }
    return true;
}

}  // namespace

PlainBmp read_plain_bmp_part(const PictureFile& input, QRect wanted, PicturePart& part) {
    std::array<unsigned char, kPixelOffset> header{};
    if (!input.read_at(0, header.data(), kPixelOffset)) return PlainBmp::not_plain;
    const auto layout = plain_layout(header);
    if (!layout) return PlainBmp::not_plain;
    // Checked whatever part shows: the general decoder would draw missing rows from
    // uninitialised memory.
    if (input.size() < kPixelOffset + layout->row_bytes * layout->height) return PlainBmp::cut_off;
    part.picture_size = QSize(layout->width, layout->height);
    part.rect = wanted.intersected(QRect(QPoint(0, 0), part.picture_size));
    part.image = QImage();
    // A rectangle wholly outside still succeeds, with an empty part and null image, so the caller
    // learns the picture's size.
    if (part.rect.isEmpty()) {
        part.rect = QRect();
        return PlainBmp::read;
    }
    part.image = QImage(part.rect.size(), QImage::Format_RGB32);
    // Allocation failed; reported as not plain, so the caller falls back to its general reader.
    if (part.image.isNull()) return PlainBmp::not_plain;
    // A file shortened while being read.
    if (!read_rows(input, *layout, part.rect, part.image)) return PlainBmp::cut_off;
    return PlainBmp::read;
}

}  // namespace platform::detail

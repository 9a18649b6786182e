#include "platform/gui/sixteen_bit_pixels.h"

#include <bit>

#include "platform/gui/little_endian.h"

namespace platform::detail {
namespace {

// The channel's field of the pixel as 0-255: its bits repeated from the top down (five bits
// abcde give abcdeabc), the top eight of a field wider than a byte; 0 without a field.
int channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::bit_width(mask >> shift);
    const std::uint32_t value = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<int>(value >> (bits - 8));
    std::uint32_t repeated = 0;
    int filled = 0;
    for (; filled < 8; filled += bits) repeated = repeated << bits | value;
    return static_cast<int>(repeated >> (filled - 8));
}

}  // namespace

QImage decode_sixteen_bit_pixels(const unsigned char* rows, int width, int height, bool top_down,
                                 ChannelMasks masks) {
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    const qint64 row_bytes = (qint64(width) * 16 + 31) / 32 * 4;
    for (int y = 0; y < height; ++y) {
        const unsigned char* stored = rows + (top_down ? y : height - 1 - y) * row_bytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = u16(stored + 2 * x);
            out[x] = qRgb(channel(pixel, masks.red), channel(pixel, masks.green),
                          channel(pixel, masks.blue));
        }
    }
    return image;
}

}  // namespace platform::detail

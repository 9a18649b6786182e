#pragma once
// Pixels of 16 bits, each channel a field of the pixel's bits (five each of red, green and blue
// unless the bitmap gives its masks, commonly five, six and five). A field is scaled to the
// full 0-255 range by repeating its bits, so that its largest value is 255: white stays white,
// as it is at the depths whose channels are whole bytes.
#include <QImage>
#include <cstdint>

namespace platform::detail {

struct ChannelMasks {
    std::uint32_t red = 0x7C00;  // without masks in the file: five bits each
    std::uint32_t green = 0x03E0;
    std::uint32_t blue = 0x001F;
};

// The picture of `width` x `height` pixels whose rows, padded to four bytes, start at `rows`,
// the bottom row first unless `top_down`: Format_RGB32, or a null image when it does not fit
// in memory.
QImage decode_sixteen_bit_pixels(const unsigned char* rows, int width, int height, bool top_down,
                                 ChannelMasks masks);

}  // namespace platform::detail

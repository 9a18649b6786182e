// LOADIMAGE and SAVEIMAGE with bitmaps of 1, 4, 8 and 24 bits per pixel, written here byte by
// byte so that the platform's reader is checked against the file format, not against itself.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;
using platform::testing::ProgramDriver;

void put16(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A bottom-up BMP of `bits` per pixel; pixel(x, y) gives a palette index (or 0xBBGGRR at 24).
std::vector<unsigned char> make_bmp(int width, int height, int bits,
                                    const std::vector<std::int32_t>& palette,
                                    const std::function<std::uint32_t(int, int)>& pixel) {
    const int row_bytes = ((width * bits + 31) / 32) * 4;
    const int palette_bytes = bits <= 8 ? (1 << bits) * 4 : 0;
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette_bytes);
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + static_cast<std::uint32_t>(row_bytes * height));
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits));
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(row_bytes * height));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, bits <= 8 ? (1u << bits) : 0);
    put32(out, 0);
    for (int i = 0; i < palette_bytes / 4; ++i) {
        const std::int32_t bgr = i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : 0;
        out.push_back(static_cast<unsigned char>((bgr >> 16) & 0xFF));  // blue
        out.push_back(static_cast<unsigned char>((bgr >> 8) & 0xFF));   // green
        out.push_back(static_cast<unsigned char>(bgr & 0xFF));          // red
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<unsigned char> row(static_cast<std::size_t>(row_bytes), 0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = pixel(x, y);
            if (bits == 24) {
                row[static_cast<std::size_t>(x * 3)] = static_cast<unsigned char>((value >> 16) & 0xFF);
                row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<unsigned char>((value >> 8) & 0xFF);
                row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<unsigned char>(value & 0xFF);
            } else {
                const int bit = x * bits;
                const int shift = 8 - bits - (bit % 8);
                row[static_cast<std::size_t>(bit / 8)] |= static_cast<unsigned char>(value << shift);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void write_file(const QString& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class Bitmaps : public IdleProgram {
protected:
    void SetUp() override {
        IdleProgram::SetUp();
        white_canvas(100, 80);
    }
    QString file(const char* name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

// The palette as SETCOLOR draws it: index i filled into pixel (i mod 100, 79 - i / 100).
std::vector<std::int32_t> palette_as_drawn(const ProgramDriver& driver) {
    for (int i = 0; i < 256; ++i) {
        SETCOLOR(static_cast<std::int16_t>(i));
        RECTANGLE(GFILLINTERIOR, static_cast<std::int16_t>(i % 100), static_cast<std::int16_t>(79 - i / 100),
                  static_cast<std::int16_t>(i % 100), static_cast<std::int16_t>(79 - i / 100));
    }
    std::vector<std::int32_t> drawn;
    for (int i = 0; i < 256; ++i) drawn.push_back(driver.pixel(i % 100, 79 - i / 100));
    return drawn;
}

TEST_F(Bitmaps, LoadsEachDepthInItsOwnColoursAndLeavesThePalette) {
    // Red first: after loading, SETCOLOR(0) must still draw black.
    const std::vector<std::int32_t> colours = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                               0x123456, 0x654321, 0xABCDEF, 0x0F0F0F};
    // A program's own palette entry, beyond the standard sixteen.
    REMAPPALETTERGB(20, 0x336699);
    const std::vector<std::int32_t> before = palette_as_drawn(driver);
    ASSERT_EQ(before[0], 0x000000);
    ASSERT_EQ(before[12], 0x0000FF);  // standard colour 12 is bright red
    ASSERT_EQ(before[20], 0x336699);
    struct Case {
        int bits;
        int colours_used;
    };
    for (const Case c : {Case{1, 2}, Case{4, 8}, Case{8, 8}, Case{24, 0}}) {
        CLEARSCREEN(GCLEARSCREEN);
        // A 6 x 5 picture: pixel (x, y) takes colour (x + y) mod n.
        const int n = c.bits == 24 ? 8 : c.colours_used;
        const auto bmp = make_bmp(6, 5, c.bits, colours, [&](int x, int y) -> std::uint32_t {
            const int index = (x + y) % n;
            return c.bits == 24 ? static_cast<std::uint32_t>(colours[static_cast<std::size_t>(index)])
                                : static_cast<std::uint32_t>(index);
        });
        const QString path = file("picture.png");  // the content decides, not the name
        write_file(path, bmp);
        ASSERT_EQ(LOADIMAGE(path.toStdString(), 10, 20), 0) << c.bits;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(driver.pixel(10 + x, 20 + y), colours[static_cast<std::size_t>((x + y) % n)])
                    << c.bits << " bits at " << x << "," << y;
        EXPECT_EQ(driver.pixel(9, 20), 0xFFFFFF);
        EXPECT_EQ(driver.pixel(16, 25), 0xFFFFFF);
        EXPECT_EQ(palette_as_drawn(driver), before) << c.bits << " bits";
    }
}

TEST_F(Bitmaps, LoadingIsClippedAndFailuresGiveMinusOne) {
    const auto bmp = make_bmp(4, 4, 24, {}, [](int, int) { return 0x0000FFu; });
    write_file(file("red.bmp"), bmp);
    EXPECT_EQ(LOADIMAGE(file("red.bmp").toStdString(), -2, 78), 0);
    EXPECT_EQ(count_pixels(0x0000FF), 2 * 2);
    EXPECT_EQ(LOADIMAGE(file("missing.bmp").toStdString(), 0, 0), -1);
    write_file(file("garbage.bmp"), {'B', 'M', 1, 2, 3});
    EXPECT_EQ(LOADIMAGE(file("garbage.bmp").toStdString(), 0, 0), -1);
}

TEST_F(Bitmaps, SavedRectangleIncludesBothCornersAndIsABmpWhateverTheName) {
    SETCOLORRGB(0xFF0000);
    RECTANGLE(GFILLINTERIOR, 20, 10, 29, 14);
    SETCOLORRGB(0x0000FF);
    RECTANGLE(GFILLINTERIOR, 20, 10, 20, 10);
    const QString path = file("part.jpg");
    ASSERT_EQ(SAVEIMAGE(path.toStdString(), 29, 14, 20, 10), 0);  // corners in either order
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray header = saved.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_EQ(header.left(2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 24);  // bits per pixel
    EXPECT_EQ(static_cast<unsigned char>(header[18]), 10);  // width
    EXPECT_EQ(static_cast<unsigned char>(header[22]), 5);   // height
    // Round trip: loaded elsewhere, the same pixels.
    CLEARSCREEN(GCLEARSCREEN);
    ASSERT_EQ(LOADIMAGE(path.toStdString(), 50, 50), 0);
    EXPECT_EQ(count_pixels(0xFF0000) + count_pixels(0x0000FF), 10 * 5);
    EXPECT_EQ(driver.pixel(50, 50), 0x0000FF);
    EXPECT_EQ(driver.pixel(59, 54), 0xFF0000);
    EXPECT_EQ(driver.pixel(60, 54), 0xFFFFFF);
    EXPECT_EQ(SAVEIMAGE(file("nowhere/x.bmp").toStdString(), 0, 0, 5, 5), -1);
}

}  // namespace

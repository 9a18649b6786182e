// LOADIMAGE and SAVEIMAGE with bitmaps of 1, 4, 8 and 24 bits per pixel, written here byte by
// byte so that the platform's reader is checked against the file format, not against itself.
#include <QFile>
#include <QImage>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

// The file header and the 40-byte header of a BMP whose colour table of `colours` entries and
// `data_bytes` of pixels follow.
std::vector<unsigned char> bmp_headers(int width, int height, int bits, std::uint32_t compression,
                                       std::uint32_t data_bytes, std::uint32_t colours) {
    const std::uint32_t offset = 14 + 40 + 4 * colours;
    std::vector<unsigned char> out{'B', 'M'};
    put32(out, offset + data_bytes);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits));
    put32(out, compression);
    put32(out, data_bytes);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);
    return out;
}

// A bottom-up BMP of `bits` per pixel; pixel(x, y) gives a palette index (or 0xBBGGRR from 16
// bits up).
std::vector<unsigned char> make_bmp(int width, int height, int bits,
                                    const std::vector<std::int32_t>& palette,
                                    const std::function<std::uint32_t(int, int)>& pixel) {
    const int row_bytes = ((width * bits + 31) / 32) * 4;
    const int palette_bytes = bits <= 8 ? (1 << bits) * 4 : 0;
    std::vector<unsigned char> out = bmp_headers(width, height, bits, 0, static_cast<std::uint32_t>(row_bytes * height),
                                                 static_cast<std::uint32_t>(palette_bytes / 4));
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
            if (bits >= 24) {
                const auto at = static_cast<std::size_t>(x * bits / 8);
                row[at] = static_cast<unsigned char>((value >> 16) & 0xFF);
                row[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
                row[at + 2] = static_cast<unsigned char>(value & 0xFF);
            } else if (bits == 16) {  // five bits each of red, green and blue
                const unsigned pixel16 = ((value & 0xFF) >> 3) << 10 | ((value >> 8 & 0xFF) >> 3) << 5 |
                                         (value >> 16 & 0xFF) >> 3;
                row[static_cast<std::size_t>(x * 2)] = static_cast<unsigned char>(pixel16 & 0xFF);
                row[static_cast<std::size_t>(x * 2 + 1)] = static_cast<unsigned char>(pixel16 >> 8);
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

// A 24- or 32-bit uncompressed BMP with pixel colour 0xBBGGRR from `pixel`; rows stored
// bottom-up or top-down; the fourth byte of a 32-bit pixel holds `spare`. The file is cut
// to `keep_bytes` when given.
std::vector<unsigned char> make_true_colour_bmp(int width, int height, int bits, bool top_down,
                                                const std::function<std::uint32_t(int, int)>& pixel,
                                                const std::function<unsigned(int, int)>& spare,
                                                std::size_t keep_bytes = SIZE_MAX) {
    const int row_bytes = ((width * bits + 31) / 32) * 4;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<std::uint32_t>(54 + row_bytes * height));
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(top_down ? -height : height));
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits));
    put32(out, 0);  // BI_RGB
    put32(out, static_cast<std::uint32_t>(row_bytes * height));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int i = 0; i < height; ++i) {
        const int y = top_down ? i : height - 1 - i;
        std::vector<unsigned char> row(static_cast<std::size_t>(row_bytes), 0xAA);  // padding too
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = pixel(x, y);
            const auto at = static_cast<std::size_t>(x * bits / 8);
            row[at] = static_cast<unsigned char>((value >> 16) & 0xFF);
            row[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
            row[at + 2] = static_cast<unsigned char>(value & 0xFF);
            if (bits == 32) row[at + 3] = static_cast<unsigned char>(spare(x, y));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    if (keep_bytes < out.size()) out.resize(keep_bytes);
    return out;
}

// Every pixel of a picture its own colour, so that a shifted row or column shows.
std::uint32_t pattern(int x, int y) {
    const auto red = static_cast<std::uint32_t>((x * 37 + y) & 0xFF);
    const auto green = static_cast<std::uint32_t>((y * 11 + x / 7) & 0xFF);
    const auto blue = static_cast<std::uint32_t>((x ^ (y * 3)) & 0xFF);
    return blue << 16 | green << 8 | red;
}
unsigned spare_byte(int x, int y) { return static_cast<unsigned>((x * 13 + y * 5) & 0xFF); }

// The canvas expected after drawing a `width` x `height` pattern picture at (left, top) on
// white: worked out pixel by pixel, not by a decoder.
QImage expected_canvas(int width, int height, int left, int top, QSize canvas = QSize(100, 80)) {
    QImage image(canvas, QImage::Format_RGB32);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const int px = x - left;
            const int py = y - top;
            const bool inside = px >= 0 && px < width && py >= 0 && py < height;
            const std::uint32_t bgr = inside ? pattern(px, py) : 0xFFFFFFu;
            image.setPixel(x, y, qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
        }
    return image;
}

// The first differing pixel, for a readable failure.
std::string first_difference(const QImage& got, const QImage& want) {
    if (got.size() != want.size()) return "sizes differ";
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if ((got.pixel(x, y) & 0xFFFFFF) != (want.pixel(x, y) & 0xFFFFFF))
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       std::to_string(got.pixel(x, y) & 0xFFFFFF) + " instead of " +
                       std::to_string(want.pixel(x, y) & 0xFFFFFF);
    return "";
}

TEST_F(Bitmaps, TrueColourPicturesPartlyOffTheCanvasAreDrawnExactly) {
    struct Case {
        const char* name;
        int width, height, bits, left, top;
    };
    // Widths give rows of 21, 690, 15 and 18 bytes: padded by 3, 2, 1 and 2.
    const Case cases[] = {
        {"tall, over the top and the bottom", 7, 150, 24, 40, -30},
        {"tall, off the left", 7, 150, 24, -3, -60},
        {"wide, off both sides", 230, 9, 24, -50, 20},
        {"wide, off the right and bottom", 230, 9, 24, 10, 75},
        {"five wide, inside", 5, 3, 24, 90, 70},
        {"six wide, at the corner", 6, 4, 24, -5, -3},
        {"32 bits, wide", 130, 5, 32, -10, 77},
        {"32 bits, tall", 3, 200, 32, 97, -100},
        {"wholly off the canvas", 20, 20, 24, 100, 10},
    };
    for (const Case& c : cases)
        for (const bool top_down : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (top_down ? ", top-down" : ", bottom-up"));
            const auto bytes = make_true_colour_bmp(c.width, c.height, c.bits, top_down, pattern, spare_byte);
            // The general decoder, as LOADIMAGE used it for every file, reads the fixture as
            // meant: the drawn result below is the one it would give.
            const QImage decoded = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()))
                                       .convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(first_difference(decoded, expected_canvas(c.width, c.height, 0, 0, QSize(c.width, c.height))), "");
            const QString path = file(top_down ? "down.bmp" : "up.bmp");
            write_file(path, bytes);
            CLEARSCREEN(GCLEARSCREEN);
            ASSERT_EQ(LOADIMAGE(path.toStdString(), c.left, c.top), 0);
            EXPECT_EQ(first_difference(driver.canvas(), expected_canvas(c.width, c.height, c.left, c.top)), "");
        }
}

TEST_F(Bitmaps, AKeptPictureIsRightWhereverItIsDrawnNext) {
    // Drawn first with only its top left on the canvas, then moved so that parts never read
    // before come into view, then back, then on a larger canvas: the same file, unchanged.
    const auto bytes = make_true_colour_bmp(300, 260, 24, false, pattern, spare_byte);
    write_file(file("big.bmp"), bytes);
    for (const QPoint at : {QPoint(60, 50), QPoint(-200, -180), QPoint(-150, 10), QPoint(60, 50)}) {
        CLEARSCREEN(GCLEARSCREEN);
        ASSERT_EQ(LOADIMAGE(file("big.bmp").toStdString(), at.x(), at.y()), 0);
        EXPECT_EQ(first_difference(driver.canvas(), expected_canvas(300, 260, at.x(), at.y())), "")
            << at.x() << "," << at.y();
    }
    white_canvas(160, 120);
    ASSERT_EQ(LOADIMAGE(file("big.bmp").toStdString(), 60, 50), 0);
    EXPECT_EQ(first_difference(driver.canvas(), expected_canvas(300, 260, 60, 50, QSize(160, 120))), "");
}

TEST_F(Bitmaps, ACutOffTrueColourPictureIsRefusedEvenWhereItsRowsWouldNotShow) {
    struct Case {
        const char* name;
        int bits;
        bool top_down;
        std::size_t keep_bytes;
    };
    // 10 x 200, 24 bits: 32 bytes a row, 6400 bytes of pixels after 54 of header. Drawn at
    // (0, 0) only the first 80 rows show; the file's first rows are those when top-down. The
    // missing rows have no colour to draw, whether they show or not.
    const Case cases[] = {
        {"top-down, rows off the canvas missing", 24, true, 54 + 32 * 100},
        {"top-down, the last byte missing", 24, true, 54 + 6400 - 1},
        {"bottom-up, half missing", 24, false, 54 + 3200},
        {"32 bits, top-down, a row missing", 32, true, 54 + 40 * 199},
        {"header only", 24, true, 54},
        {"header cut", 24, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = make_true_colour_bmp(10, 200, c.bits, c.top_down, pattern, spare_byte, c.keep_bytes);
        write_file(file("cut.bmp"), bytes);
        CLEARSCREEN(GCLEARSCREEN);
        EXPECT_EQ(LOADIMAGE(file("cut.bmp").toStdString(), 0, 0), -1);
        EXPECT_EQ(count_pixels(0xFFFFFF), 100 * 80);
    }
}

// A check before a load gives the outcome the load then has, and draws nothing, nor touches
// what the last load gave.
TEST_F(Bitmaps, ACheckGivesTheOutcomeOfTheLoadWithoutDrawing) {
    write_file(file("red.bmp"), make_bmp(4, 4, 24, {}, [](int, int) { return 0x0000FFu; }));
    write_file(file("cut.bmp"), make_true_colour_bmp(10, 200, 24, true, pattern, spare_byte, 54 + 32 * 100));
    const std::string notes = "these are notes, not a picture\r\n";
    write_file(file("notes.bmp"), std::vector<unsigned char>(notes.begin(), notes.end()));
    write_file(file("wide.bmp"), bmp_headers(40000, 1, 8, 0, 40000, 256));
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.bmp"));
    struct Case {
        const char* name;
        PictureRefusal refusal;
        const char* reason;
    };
    const Case cases[] = {
        {"red.bmp", PictureRefusal::none, ""},
        {"missing.bmp", PictureRefusal::cannot_open, "No such file or directory"},
        {"notes.bmp", PictureRefusal::not_bmp, ""},
        {"cut.bmp", PictureRefusal::damaged, ""},
        {"wide.bmp", PictureRefusal::too_large, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLEARSCREEN(GCLEARSCREEN);
        // A last load refused for a reason none of the checks gives.
        ASSERT_EQ(LOADIMAGE(file("folder.bmp").toStdString(), 0, 0), -1);
        const PictureLoadResult checked = check_picture_load(file(c.name).toStdString(), 10, 20);
        EXPECT_EQ(checked.refusal, c.refusal);
        EXPECT_EQ(checked.reason, c.reason);
        EXPECT_EQ(last_picture_load().reason, "Is a directory");
        EXPECT_EQ(count_pixels(0xFFFFFF), 100 * 80);

        EXPECT_EQ(LOADIMAGE(file(c.name).toStdString(), 10, 20), c.refusal == PictureRefusal::none ? 0 : -1);
        EXPECT_EQ(last_picture_load().refusal, c.refusal);
        EXPECT_EQ(last_picture_load().reason, c.reason);
        EXPECT_EQ(count_pixels(0x0000FF), c.refusal == PictureRefusal::none ? 16 : 0);
    }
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

// --- Damaged and refused files -----------------------------------------------------------

// Colours whose five-bit form at 16 bits is exact, none of them white.
const std::vector<std::int32_t> kFewColours = {0x180810, 0x001800, 0x100018, 0x000008};

TEST_F(Bitmaps, EveryDepthLoadsWholeAndIsRefusedWhenCut) {
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(std::to_string(bits) + " bits");
        const int n = bits == 1 ? 2 : 4;
        const auto index = [n](int x, int y) { return static_cast<std::size_t>((x + 2 * y) % n); };
        const auto bmp = make_bmp(7, 5, bits, kFewColours, [&](int x, int y) -> std::uint32_t {
            return bits >= 16 ? static_cast<std::uint32_t>(kFewColours[index(x, y)])
                              : static_cast<std::uint32_t>(index(x, y));
        });
        write_file(file("whole.bmp"), bmp);
        CLEARSCREEN(GCLEARSCREEN);
        ASSERT_EQ(LOADIMAGE(file("whole.bmp").toStdString(), 10, 20), 0);
        EXPECT_EQ(last_picture_load().refusal, PictureRefusal::none);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(driver.pixel(10 + x, 20 + y), kFewColours[index(x, y)]) << x << "," << y;
        EXPECT_EQ(count_pixels(0xFFFFFF), 100 * 80 - 7 * 5);

        const std::size_t row_bytes = static_cast<std::size_t>((7 * bits + 31) / 32 * 4);
        const std::size_t pixels_start = bmp.size() - 5 * row_bytes;
        // The last padding byte, a row, all pixels, and part of the colour table or header.
        for (const std::size_t keep : {bmp.size() - 1, bmp.size() - row_bytes, pixels_start, pixels_start - 3}) {
            auto cut = bmp;
            cut.resize(keep);
            write_file(file("cut.bmp"), cut);
            CLEARSCREEN(GCLEARSCREEN);
            EXPECT_EQ(LOADIMAGE(file("cut.bmp").toStdString(), 10, 20), -1) << keep << " bytes";
            EXPECT_EQ(last_picture_load().refusal, PictureRefusal::damaged) << keep << " bytes";
            EXPECT_EQ(count_pixels(0xFFFFFF), 100 * 80) << keep << " bytes";
        }
    }
}

// A one-row 16-bit bitmap of these pixels, with its colour masks after the 40-byte header when
// given (BI_BITFIELDS), else five bits each (BI_RGB).
std::vector<unsigned char> sixteen_bit_bmp(const std::vector<std::uint32_t>& masks,
                                           const std::vector<unsigned>& pixels) {
    const auto width = static_cast<int>(pixels.size());
    const auto data_bytes = static_cast<std::uint32_t>((width * 16 + 31) / 32 * 4);
    std::vector<unsigned char> out = bmp_headers(width, 1, 16, masks.empty() ? 0 : 3, data_bytes, 0);
    const auto offset = static_cast<unsigned char>(out.size() + 4 * masks.size());
    out[10] = offset;
    out[2] = static_cast<unsigned char>(offset + data_bytes);
    for (const std::uint32_t mask : masks) put32(out, mask);
    for (const unsigned pixel : pixels) put16(out, pixel);
    out.resize(offset + data_bytes, 0);
    return out;
}

// Each field of a 16-bit pixel spans the full 0-255 range, its bits repeated: 31 and 63 give
// 255 (white stays white), 16 gives 132 and 32 gives 130. Colours are 0xBBGGRR.
TEST_F(Bitmaps, SixteenBitChannelsSpanTheFullRange) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> masks;
        std::vector<unsigned> pixels;
        std::vector<std::int32_t> colours;
    };
    const Case cases[] = {
        {"5-6-5", {0xF800, 0x07E0, 0x001F}, {0xFFFF, 0x0000, 0xF800, 0x07E0, 0x001F, 0x8410},
         {0xFFFFFF, 0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x848284}},
        {"5-5-5 without masks", {}, {0x7FFF, 0x0000, 0x7C00, 0x4210},
         {0xFFFFFF, 0x000000, 0x0000FF, 0x848484}},
        {"5-5-5 by its masks", {0x7C00, 0x03E0, 0x001F}, {0x7FFF, 0x03E0},
         {0xFFFFFF, 0x00FF00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(file("sixteen.bmp"), sixteen_bit_bmp(c.masks, c.pixels));
        CLEARSCREEN(GCLEARSCREEN);
        ASSERT_EQ(LOADIMAGE(file("sixteen.bmp").toStdString(), 10, 20), 0);
        std::vector<std::int32_t> drawn;
        for (int x = 0; x < static_cast<int>(c.pixels.size()); ++x) drawn.push_back(driver.pixel(10 + x, 20));
        EXPECT_EQ(drawn, c.colours);
    }
}

// A bottom-up run-length bitmap of `bits` 4 or 8 with this stream; its header declares the
// stream `declared_extra` bytes longer than it is.
std::vector<unsigned char> make_rle_bmp(int width, int height, int bits, const std::vector<std::int32_t>& palette,
                                        const std::vector<unsigned char>& stream, int declared_extra = 0) {
    const auto declared = static_cast<std::uint32_t>(static_cast<int>(stream.size()) + declared_extra);
    std::vector<unsigned char> out = bmp_headers(width, height, bits, bits == 8 ? 1 : 2,  // BI_RLE8, BI_RLE4
                                                 declared, static_cast<std::uint32_t>(palette.size()));
    for (const std::int32_t bgr : palette) {
        out.push_back(static_cast<unsigned char>((bgr >> 16) & 0xFF));
        out.push_back(static_cast<unsigned char>((bgr >> 8) & 0xFF));
        out.push_back(static_cast<unsigned char>(bgr & 0xFF));
        out.push_back(0);
    }
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

TEST_F(Bitmaps, RunLengthPicturesLoadExactlyOrAreRefusedWhenTheirStreamIsFaulty) {
    // Index 0 is what pixels the stream skips show: not white, not black.
    const std::vector<std::int32_t> palette = {0x336699, 0x0000FF, 0x00FF00, 0xFF0000};
    using Rows = std::vector<std::vector<int>>;  // palette indices, top row first
    struct Case {
        const char* name;
        int bits;
        std::vector<unsigned char> stream;
        std::optional<Rows> picture;  // nothing: refused as damaged
        int declared_extra = 0;
        std::size_t cut_bytes = 0;
    };
    // Bottom row: a run; middle row: three stored pixels and a run; top row: a pixel, a move
    // two to the right, a pixel, the end of the picture.
    const std::vector<unsigned char> whole8 = {4, 1, 0, 0, 0, 3, 2, 3, 1, 0, 1, 2, 0, 0,
                                               1, 3, 0, 2, 2, 0, 1, 1, 0, 1};
    const std::vector<unsigned char> whole4 = {4, 0x12, 0, 0, 0, 3, 0x23, 0x10, 1, 0x20, 0, 0,
                                               1, 0x30, 0, 2, 2, 0, 1, 0x10, 0, 1};
    const Rows picture8 = {{3, 0, 0, 1}, {2, 3, 1, 2}, {1, 1, 1, 1}};
    const Rows picture4 = {{3, 0, 0, 1}, {2, 3, 1, 2}, {1, 2, 1, 2}};
    const Case cases[] = {
        {"8 bits, whole", 8, whole8, picture8},
        {"4 bits, whole", 4, whole4, picture4},
        {"ended after the first row", 8, {4, 1, 0, 1}, Rows{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}}},
        {"every row ended, no end mark", 8, {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0},
         Rows{{3, 3, 3, 3}, {2, 2, 2, 2}, {1, 1, 1, 1}}},
        {"the stream stops inside a row", 8, {4, 1, 0, 0, 2, 2}, std::nullopt},
        {"the stream stops inside stored pixels", 8, {0, 4, 1, 2}, std::nullopt},
        {"the stream stops inside a move", 8, {4, 1, 0, 2, 1}, std::nullopt},
        // What passes a row's end is cut there; the next row starts only at its row end.
        {"a run past the right edge", 8, {5, 1, 0, 1}, Rows{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}}},
        {"4 bits, a run past the right edge", 4, {5, 0x12, 0, 1}, Rows{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 1, 2}}},
        {"stored pixels past the right edge", 8, {0, 5, 1, 2, 3, 1, 2, 0, 0, 1},
         Rows{{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 3, 1}}},
        {"runs after the right edge until the row ends", 8, {5, 1, 2, 2, 0, 0, 4, 3, 0, 0, 0, 1},
         Rows{{0, 0, 0, 0}, {3, 3, 3, 3}, {1, 1, 1, 1}}},
        {"a run past the last row", 8, {4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 0, 1, 1, 0, 1}, std::nullopt},
        {"a run past the last row, after the last row's end", 8, {4, 1, 0, 0, 4, 1, 0, 0, 5, 1, 0, 0, 1, 1, 0, 1},
         std::nullopt},
        {"a row end above the top row", 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, std::nullopt},
        {"a move past the right edge", 8, {0, 2, 5, 0, 0, 1}, std::nullopt},
        {"a move above the top row", 8, {0, 2, 0, 3, 0, 1}, std::nullopt},
        {"declared longer than the file", 8, whole8, std::nullopt, 10},
        {"the file cut inside the stream", 8, whole8, std::nullopt, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = make_rle_bmp(4, 3, c.bits, palette, c.stream, c.declared_extra);
        bytes.resize(bytes.size() - c.cut_bytes);
        write_file(file("runs.bmp"), bytes);
        CLEARSCREEN(GCLEARSCREEN);
        const std::int32_t status = LOADIMAGE(file("runs.bmp").toStdString(), 10, 20);
        if (!c.picture) {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(last_picture_load().refusal, PictureRefusal::damaged);
            EXPECT_EQ(count_pixels(0xFFFFFF), 100 * 80);
            continue;
        }
        ASSERT_EQ(status, 0);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(driver.pixel(10 + x, 20 + y), palette[static_cast<std::size_t>((*c.picture)[y][x])])
                    << x << "," << y;
    }
}

// Bytes the process has read through the system so far, from any file on any thread: a loader
// that reads a file through shows here, however fast or busy the machine is.
long long bytes_read_so_far() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

// LOADIMAGE at (10, 20), and how many bytes the process read meanwhile.
struct CountedLoad {
    std::int32_t status = 0;
    long long bytes_read = 0;
};
CountedLoad load_counting_reads(const QString& path) {
    const long long before = bytes_read_so_far();
    const std::int32_t status = LOADIMAGE(path.toStdString(), 10, 20);
    return CountedLoad{status, bytes_read_so_far() - before};
}

// The other end of a named pipe, opened should a load still wait for it after a generous time:
// a loader that blocks on the pipe then fails the test instead of hanging the suite. A load that
// does not wait costs nothing here.
class PipeHangGuard {
public:
    explicit PipeHangGuard(std::filesystem::path pipe)
        : pipe_(std::move(pipe)), thread_([this] { watch(); }) {}
    ~PipeHangGuard() { finish(); }
    // Whether a load had to be let go.
    bool finish() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
        return released_;
    }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, std::chrono::minutes(2), [this] { return done_; })) return;
        released_ = true;
        const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);  // succeeds only with a reader
        if (fd >= 0) ::close(fd);
    }
    std::filesystem::path pipe_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    bool released_ = false;
    std::thread thread_;  // last: it uses the members above
};

// A sparse file of `total` bytes that starts with these; the rest reads as zeros.
void write_sparse(const QString& path, const std::vector<unsigned char>& start, std::uintmax_t total) {
    write_file(path, start);
    std::filesystem::resize_file(path.toStdString(), total);
}

// Far less than any file below that a loader might read through, far more than what reading
// headers costs (plus what the process reads meanwhile, such as the counter itself).
constexpr long long kFewBytes = 1 << 20;

TEST_F(Bitmaps, WhatCannotBeShownIsRefusedAtOnceWithItsReason) {
    namespace fs = std::filesystem;
    const fs::path dir = folder.path().toStdString();
    // 3 GB, of which nothing is on disk: more than a picture file can be.
    const auto sparse = [&](const char* name, const std::vector<unsigned char>& start) {
        write_sparse(file(name), start, 3ULL << 30);
    };
    ASSERT_EQ(::mkfifo((dir / "x.bmp").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "z.bmp");
    fs::create_directory(dir / "folder.bmp");
    write_file(file("empty.bmp"), {});
    const std::string notes = "these are notes, not a picture\r\n";
    write_file(file("notes.bmp"), std::vector<unsigned char>(notes.begin(), notes.end()));
    sparse("zeros.bmp", {});
    sparse("huge.bmp", bmp_headers(30000, 30000, 24, 0, 30000u * 90000u, 0));
    write_file(file("wide.bmp"), bmp_headers(40000, 1, 8, 0, 40000, 256));
    sparse("small, then zeros.bmp", make_bmp(4, 4, 8, kFewColours, [](int x, int) { return x % 4; }));

    struct Case {
        const char* name;
        PictureRefusal refusal;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.bmp", PictureRefusal::cannot_open, "No such file or directory"},
        {"folder.bmp", PictureRefusal::cannot_open, "Is a directory"},
        {"x.bmp", PictureRefusal::cannot_open, "not a regular file"},  // a named pipe
        {"z.bmp", PictureRefusal::cannot_open, "not a regular file"},  // a link to an endless device
        {"empty.bmp", PictureRefusal::not_bmp, ""},
        {"notes.bmp", PictureRefusal::not_bmp, ""},
        {"zeros.bmp", PictureRefusal::not_bmp, ""},
        {"huge.bmp", PictureRefusal::too_large, ""},
        {"wide.bmp", PictureRefusal::too_large, ""},
        // A whole picture followed by what no reader needs: only its own bytes are read.
        {"small, then zeros.bmp", PictureRefusal::none, ""},
    };
    PipeHangGuard guard(dir / "x.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLEARSCREEN(GCLEARSCREEN);
        const CountedLoad load = load_counting_reads(file(c.name));
        EXPECT_EQ(load.status, c.refusal == PictureRefusal::none ? 0 : -1);
        EXPECT_EQ(last_picture_load().refusal, c.refusal);
        EXPECT_EQ(last_picture_load().reason, c.reason);
        EXPECT_EQ(count_pixels(0xFFFFFF), c.refusal == PictureRefusal::none ? 100 * 80 - 16 : 100 * 80);
        EXPECT_GE(load.bytes_read, 0);
        EXPECT_LT(load.bytes_read, kFewBytes);
    }
    EXPECT_FALSE(guard.finish()) << "a load waited for a writer to the named pipe";
}

TEST_F(Bitmaps, OddWidthRunLengthPicturesHaveTheRunThatPassesARowsEndCut) {
    // ImageMagick's colours and 7 x 5 picture, its stream as it writes it: each row padded to 8
    // pixels, the padding encoded as one more pixel of index 0, alone or in the row's last run.
    const std::vector<std::int32_t> magick_palette = {0x0000FF, 0x008000, 0x00FFFF, 0xFF0000};
    const std::vector<unsigned char> magick_stream = {
        2, 0, 2, 1, 2, 3, 1, 2, 1, 0, 0, 0,  // bottom row
        2, 2, 2, 0, 2, 1, 1, 3, 1, 0, 0, 0,  //
        1, 3, 1, 2, 1, 0, 1, 1, 1, 3, 1, 2, 2, 0, 0, 0,
        2, 1, 2, 3, 2, 2, 2, 0, 0, 0,  //
        2, 0, 2, 1, 2, 3, 1, 2, 1, 0, 0, 0, 0, 1};
    // As ImageMagick decodes its own file, top row first.
    const std::vector<std::vector<int>> magick_picture = {
        {0, 0, 1, 1, 3, 3, 2}, {1, 1, 3, 3, 2, 2, 0}, {3, 2, 0, 1, 3, 2, 0}, {2, 2, 0, 0, 1, 1, 3},
        {0, 0, 1, 1, 3, 3, 2}};
    // Four bits: bottom row a run of 8; middle row two pixels, then 6 stored (3 bytes and a
    // padding byte); top row a run of 4, then a run of 4 from the fifth pixel.
    const std::vector<std::int32_t> palette = {0x336699, 0x0000FF, 0x00FF00, 0xFF0000};
    const std::vector<unsigned char> stream4 = {8, 0x12, 0, 0,                             //
                                                2, 0x33, 0, 6, 0x01, 0x23, 0x12, 0, 0, 0,  //
                                                4, 0x21, 4, 0x33, 0, 1};
    const std::vector<std::vector<int>> picture4 = {{2, 1, 2, 1, 3, 3, 3}, {3, 3, 0, 1, 2, 3, 1}, {1, 2, 1, 2, 1, 2, 1}};
    struct Case {
        const char* name;
        int bits;
        const std::vector<std::int32_t>& palette;
        const std::vector<unsigned char>& stream;
        const std::vector<std::vector<int>>& picture;
    };
    const Case cases[] = {{"8 bits, as ImageMagick writes it", 8, magick_palette, magick_stream, magick_picture},
                          {"4 bits", 4, palette, stream4, picture4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = static_cast<int>(c.picture.size());
        write_file(file("odd.bmp"), make_rle_bmp(7, height, c.bits, c.palette, c.stream));
        CLEARSCREEN(GCLEARSCREEN);
        ASSERT_EQ(LOADIMAGE(file("odd.bmp").toStdString(), 10, 20), 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(driver.pixel(10 + x, 20 + y), c.palette[static_cast<std::size_t>(c.picture[y][x])])
                    << x << "," << y;
        EXPECT_EQ(count_pixels(0xFFFFFF), 100 * 80 - 7 * height);
    }
}

// --- Content that is not a BMP -----------------------------------------------------------

std::vector<unsigned char> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// The picture in this format, as Qt writes it.
std::vector<unsigned char> saved_as(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format)) return {};
    return {bytes.begin(), bytes.end()};
}

// The smallest whole GIF: one red pixel on a screen of one pixel.
const std::vector<unsigned char> kGif = {
    'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,  // screen, a colour table of two entries
    0xFF, 0, 0, 0xFF, 0xFF, 0xFF,                          // red, white
    ',', 0, 0, 0, 0, 1, 0, 1, 0, 0,                        // the frame over the whole screen
    2, 2, 0x44, 0x01, 0,                                   // three-bit codes: clear, colour 0, end
    ';'};

// Qt asks the decoders that plugins add about a file's content before its own. The test's
// plugin, which decodes files that start with "UNCHECKED", counts the times it was asked: a
// witness that a load handed the file to no decoder. Found only while this lives.
class PluginWitness {
public:
    PluginWitness() { QCoreApplication::addLibraryPath(TEST_PLUGIN_DIR); }
    ~PluginWitness() { QCoreApplication::removeLibraryPath(TEST_PLUGIN_DIR); }
    PluginWitness(const PluginWitness&) = delete;
    PluginWitness& operator=(const PluginWitness&) = delete;
    static int questions() { return QCoreApplication::instance()->property("unchecked_format_questions").toInt(); }
};

TEST_F(Bitmaps, ContentThatIsNotABmpIsRefusedBeforeAnyDecoderWhateverItsName) {
    const PluginWitness witness;
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const std::uint32_t bgr = pattern(x, y);
            picture.setPixel(x, y, qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
        }
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        PictureRefusal refusal;
    };
    const Case cases[] = {
        {"a PNG.png", saved_as(picture, "PNG"), PictureRefusal::not_bmp},
        {"a PNG.bmp", saved_as(picture, "PNG"), PictureRefusal::not_bmp},
        {"a JPEG.bmp", saved_as(picture, "JPEG"), PictureRefusal::not_bmp},
        {"a GIF.bmp", kGif, PictureRefusal::not_bmp},
        {"an ICO.bmp", saved_as(picture, "ICO"), PictureRefusal::not_bmp},
        {"a plugin's format.bmp", bytes_of("UNCHECKED picture\n"), PictureRefusal::not_bmp},
        {"a BMP.png", make_true_colour_bmp(7, 5, 24, false, pattern, spare_byte), PictureRefusal::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        write_file(file(c.name), c.bytes);
        CLEARSCREEN(GCLEARSCREEN);
        const int questions = PluginWitness::questions();
        const CountedLoad load = load_counting_reads(file(c.name));
        EXPECT_EQ(PluginWitness::questions(), questions) << "a decoder was asked about the file";
        EXPECT_EQ(load.status, c.refusal == PictureRefusal::none ? 0 : -1);
        EXPECT_EQ(last_picture_load().refusal, c.refusal);
        EXPECT_EQ(first_difference(driver.canvas(), c.refusal == PictureRefusal::none
                                                        ? expected_canvas(7, 5, 10, 20)
                                                        : expected_canvas(0, 0, 0, 0)),
                  "");
        EXPECT_LT(load.bytes_read, kFewBytes);
        // The fixture: a picture that Qt shows, through the test's plugin for its own format.
        EXPECT_FALSE(QImage(file(c.name)).isNull());
    }
}

// --- Memory ------------------------------------------------------------------------------

// The process's resident memory in kB: "VmRSS:" now, "VmHWM:" at its highest since the peak was
// last restarted.
long long memory_kb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(field.size()));
    return -1;
}

// Restarts the peak of resident memory from the present; false, with the system's reason, where
// the system refuses it (a kernel without it, a /proc mounted read-only).
bool restart_memory_peak(std::string& why) {
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    const bool restarted = fd >= 0 && ::write(fd, "5", 1) == 1;
    if (!restarted) why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return restarted;
}

// Far more than a small picture takes to decode, far less than the picture below declares.
constexpr long long kFewMegabytesKb = 64 * 1024;

TEST_F(Bitmaps, ABitmapTooLargeToShowIsRefusedWithoutTakingItsSizeInMemory) {
    ASSERT_GT(memory_kb("VmHWM:"), 0);
    ASSERT_GT(memory_kb("VmRSS:"), 0);
    // As tall as no picture can be: 59912 rows of 8 pixels; the file holds its headers alone.
    write_file(file("tall.bmp"), bmp_headers(8, 59912, 24, 0, 32 * 59912, 0));
    std::string why;
    // Without it the peak would be the whole test run's, and the check below meaningless.
    if (!restart_memory_peak(why))
        GTEST_SKIP() << "what a load takes in memory cannot be measured here: /proc/self/clear_refs refused (" << why
                     << ")";
    const long long before = memory_kb("VmRSS:");
    const CountedLoad load = load_counting_reads(file("tall.bmp"));
    EXPECT_LT(memory_kb("VmHWM:") - before, kFewMegabytesKb);
    EXPECT_EQ(load.status, -1);
    EXPECT_EQ(last_picture_load().refusal, PictureRefusal::too_large);
    EXPECT_EQ(count_pixels(0xFFFFFF), 100 * 80);
}

}  // namespace

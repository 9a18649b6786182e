// LOADIMAGE keeps the last picture it decoded; a file that changed in any way, or another file,
// must be decoded again, and a file that is gone must fail rather than come from memory.
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;
namespace fs = std::filesystem;

constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kBlue = 0xFF0000;

class PictureCache : public IdleProgram {
protected:
    void SetUp() override {
        IdleProgram::SetUp();
        white_canvas(100, 80);
    }
    fs::path file(const char* name) const { return fs::path(folder.path().toStdString()) / name; }

    // A picture of one colour (0xBBGGRR), written by Qt: the format is not under test here.
    static void write_picture(const fs::path& path, int width, int height, std::int32_t bgr) {
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
        ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "BMP"));
    }

    // Draws the file at (10, 10) on a cleared canvas; the colour found there.
    std::int32_t drawn(const fs::path& path, int& status) {
        CLEARSCREEN(GCLEARSCREEN);
        status = LOADIMAGE(path.string(), 10, 10);
        return driver.pixel(10, 10);
    }

    QTemporaryDir folder;
};

TEST_F(PictureCache, AChangedFileIsDecodedAgain) {
    struct Case {
        const char* change;
        const char* loaded_name;  // the file loaded the second time
        std::function<void(const fs::path& first, fs::file_time_type first_time)> make;
    };
    const Case cases[] = {
        {"same size, new content, later time", "picture.bmp",
         [](const fs::path& first, fs::file_time_type t) {
             write_picture(first, 4, 3, kBlue);
             fs::last_write_time(first, t + std::chrono::seconds(2));
         }},
        // The clock of the file system may not move between two quick writes.
        {"another size, the same time", "picture.bmp",
         [](const fs::path& first, fs::file_time_type t) {
             write_picture(first, 5, 3, kBlue);
             fs::last_write_time(first, t);
         }},
        {"another file of the same size and time", "other.bmp",
         [this](const fs::path&, fs::file_time_type t) {
             write_picture(file("other.bmp"), 4, 3, kBlue);
             fs::last_write_time(file("other.bmp"), t);
         }},
        {"written by SAVEIMAGE at the same size and time", "picture.bmp",
         [](const fs::path& first, fs::file_time_type t) {
             SETCOLORRGB(kBlue);
             RECTANGLE(GFILLINTERIOR, 50, 50, 53, 52);
             ASSERT_EQ(SAVEIMAGE(first.string(), 50, 50, 53, 52), 0);
             fs::last_write_time(first, t);
         }},
    };
    for (const Case& c : cases) {
        const fs::path first = file("picture.bmp");
        write_picture(first, 4, 3, kRed);
        const auto first_time = fs::last_write_time(first);
        int status = -1;
        ASSERT_EQ(drawn(first, status), kRed) << c.change;
        ASSERT_EQ(status, 0);
        c.make(first, first_time);
        EXPECT_EQ(drawn(file(c.loaded_name), status), kBlue) << c.change;
        EXPECT_EQ(status, 0) << c.change;
        // Red again, at an earlier time: a change back is seen too.
        write_picture(first, 4, 3, kRed);
        fs::last_write_time(first, first_time - std::chrono::seconds(5));
        EXPECT_EQ(drawn(first, status), kRed) << c.change;
    }
}

TEST_F(PictureCache, AFileThatIsGoneOrBrokenFailsEvenWhenItWasKept) {
    const fs::path path = file("picture.bmp");
    write_picture(path, 4, 3, kRed);
    int status = -1;
    ASSERT_EQ(drawn(path, status), kRed);
    fs::remove(path);
    EXPECT_EQ(drawn(path, status), 0xFFFFFF);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(last_picture_load().refusal, PictureRefusal::cannot_open);
    EXPECT_EQ(last_picture_load().reason, "No such file or directory");
    // Broken in place: same name, another size.
    write_picture(path, 4, 3, kRed);
    ASSERT_EQ(drawn(path, status), kRed);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "BM broken";
    EXPECT_EQ(drawn(path, status), 0xFFFFFF);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(last_picture_load().refusal, PictureRefusal::damaged);
    // A kept picture drawn again after a refusal reports no refusal of its own.
    write_picture(file("kept.bmp"), 4, 3, kBlue);
    ASSERT_EQ(drawn(file("kept.bmp"), status), kBlue);
    ASSERT_EQ(drawn(path, status), 0xFFFFFF);
    EXPECT_EQ(drawn(file("kept.bmp"), status), kBlue);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(last_picture_load().refusal, PictureRefusal::none);
    EXPECT_EQ(last_picture_load().reason, "");
}

}  // namespace

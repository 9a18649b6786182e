// SAVEIMAGE over a file that is there already: whatever stops the write, the old file stays as it
// was and the system's reason is given; a name that is no regular file is refused at once.
#include <QImage>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "tests/gui/gui_fixture.h"
#include "tests/runtime/file_size_limit.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files that hold an old picture's bytes before a save over them.
const std::string kOldPicture = "BM an old picture that must survive a failed save";

class SaveImage : public gui_test::IdleProgram {
protected:
    void SetUp() override {
        IdleProgram::SetUp();
        white_canvas(100, 80);
        SETCOLORRGB(0x0000FF);
        RECTANGLE(GFILLINTERIOR, 10, 10, 59, 39);
    }
    fs::path file(const char* name) const { return fs::path(folder.filePath(name).toStdString()); }

    // Saves the whole canvas from the program thread, as a program does; false when the save
    // did not return: the program then stands still, which ends the wait instead of the test
    // hanging.
    bool save_whole_canvas(const fs::path& name) {
        return on_program_thread([this, name] {
            saved.result = SAVEIMAGE(name.string(), 0, 0, 99, 79);
            saved.reason = last_save_image_failure_reason();
        });
    }

    struct Outcome {
        int result = 0;
        std::string reason;
    };
    Outcome saved;  // of the last save that returned
    QTemporaryDir folder;
};

TEST_F(SaveImage, AFailedSaveKeepsTheOldFileAndGivesTheReason) {
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const fs::path&)> prepare;  // the old file is there already
        std::function<std::unique_ptr<FileSizeLimit>()> limit;
        std::string reason;
    };
    const auto write_protect = [](const fs::path& name) {
        fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                        fs::perm_options::replace);
    };
    const Case cases[] = {
        // The new picture (24,054 bytes) does not fit; the old one is far smaller.
        {"the disk is full", "full.bmp", nullptr, [] { return std::make_unique<FileSizeLimit>(8192); },
         "File too large"},
        {"the file is write-protected", "protected.bmp", write_protect, nullptr, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path name = file(c.name);
        std::ofstream(name, std::ios::binary) << kOldPicture;
        if (c.prepare) c.prepare(name);
        bool returned = false;
        {
            const std::unique_ptr<FileSizeLimit> limit = c.limit ? c.limit() : nullptr;
            returned = save_whole_canvas(name);
        }
        ASSERT_TRUE(returned);
        EXPECT_EQ(saved.result, -1);
        EXPECT_EQ(saved.reason, c.reason);
        const std::string now = contents(name);
        EXPECT_TRUE(now == kOldPicture) << "the old file changed: " << now.size() << " bytes now";
        // Nothing left beside it: the new file went with the failure.
        EXPECT_EQ(std::distance(fs::directory_iterator(name.parent_path()), fs::directory_iterator()), 1);
        fs::remove(name);
    }
}

TEST_F(SaveImage, APipeAsTheNameIsRefusedWithoutWaitingForAReader) {
    const fs::path pipe = file("pipe.bmp");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const int jobs_before = jobs_done;
    if (!save_whole_canvas(pipe)) {
        // The save waits in the pipe's open: a reader lets it end, so the test can too.
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_TRUE(driver.run_until([&] { return jobs_done > jobs_before; }));
        ::close(reader);
        FAIL() << "the save waited for a reader of the pipe";
    }
    EXPECT_EQ(saved.result, -1);
    EXPECT_EQ(saved.reason, "not a regular file");
}

TEST_F(SaveImage, ASaveOverAFileReplacesItWhole) {
    const fs::path name = file("picture.bmp");
    std::ofstream(name, std::ios::binary) << kOldPicture << std::string(100000, 'x');  // longer than the new
    ASSERT_TRUE(save_whole_canvas(name));
    ASSERT_EQ(saved.result, 0) << saved.reason;
    const QImage saved(QString::fromStdString(name.string()), "BMP");
    ASSERT_EQ(saved.size(), QSize(100, 80));
    EXPECT_EQ(saved.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(saved.pixel(60, 40), qRgb(255, 255, 255));
    EXPECT_EQ(fs::file_size(name), 54u + 80u * 300u);  // headers and rows, nothing of the old file
}

// Names up to the longest the file system takes are saved, whatever the length the new file's
// temporary name would have.
TEST_F(SaveImage, NamesAsLongAsTheFileSystemTakesAreSaved) {
    for (const std::size_t length : {235u, 236u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path name = file((std::string(length - 4, 'p') + ".bmp").c_str());
        ASSERT_TRUE(save_whole_canvas(name));
        EXPECT_EQ(saved.result, 0);
        EXPECT_EQ(saved.reason, "");
        EXPECT_EQ(QImage(QString::fromStdString(name.string()), "BMP").size(), QSize(100, 80));
        EXPECT_EQ(std::distance(fs::directory_iterator(name.parent_path()), fs::directory_iterator()), 1);
        fs::remove(name);
    }
}

}  // namespace

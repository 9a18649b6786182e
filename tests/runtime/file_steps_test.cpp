// The file-system steps of a writer that puts files in place itself: none ever replaces what
// stands under the name it makes, a link included.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime/file_steps.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(FileSteps, NothingStandingUnderTheNewNameIsEverReplaced) {
    struct Case {
        const char* what;
        std::function<int(const fs::path& from, const fs::path& to)> step;
    };
    const Case cases[] = {
        {"rename", platform::rename_without_replacing},
        {"second name", platform::link_or_copy},
    };
    for (const Case& c : cases) {
        for (const bool link_stands : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (link_stands ? ", a link stands" : ", a file stands"));
            TempFolder folder;
            TempFolder::write(folder.path() / "new", "new");
            if (link_stands)
                fs::create_symlink("nowhere", folder.path() / "taken");
            else
                TempFolder::write(folder.path() / "taken", "someone's");
            EXPECT_EQ(c.step(folder.path() / "new", folder.path() / "taken"), EEXIST);
            EXPECT_EQ(TempFolder::read(folder.path() / "new"), "new");
            if (link_stands)
                EXPECT_EQ(fs::read_symlink(folder.path() / "taken"), "nowhere");
            else
                EXPECT_EQ(TempFolder::read(folder.path() / "taken"), "someone's");
            // Where nothing stands, the step is done.
            EXPECT_EQ(c.step(folder.path() / "new", folder.path() / "free"), 0);
            EXPECT_EQ(TempFolder::read(folder.path() / "free"), "new");
        }
    }
}

// A second name is the same file; a link gets a second name of the link itself.
TEST(FileSteps, ASecondNameIsTheSameFileAndALinkStaysALink) {
    TempFolder folder;
    TempFolder::write(folder.path() / "file", "bytes");
    fs::create_symlink("file", folder.path() / "link");
    ASSERT_EQ(platform::link_or_copy(folder.path() / "file", folder.path() / "file2"), 0);
    ASSERT_EQ(platform::link_or_copy(folder.path() / "link", folder.path() / "link2"), 0);
    struct stat a {}, b {};
    ASSERT_EQ(::stat((folder.path() / "file").c_str(), &a), 0);
    ASSERT_EQ(::stat((folder.path() / "file2").c_str(), &b), 0);
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link2"));
    EXPECT_EQ(fs::read_symlink(folder.path() / "link2"), "file");
    EXPECT_EQ(platform::link_or_copy(folder.path() / "missing", folder.path() / "missing2"), ENOENT);
    EXPECT_EQ(platform::sync_folder(folder.path() / "missing"), ENOENT);
    EXPECT_EQ(platform::sync_folder(folder.path()), 0);
}

}  // namespace

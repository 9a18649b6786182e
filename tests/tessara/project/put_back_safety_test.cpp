// What the put-back of a stopped save acts on: only names a save of this program writes, holding
// what it writes there, and only copies it could have made; where its record cannot be marked
// done, the user is told why.
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include "project_save_fixture.h"

namespace tessara::testing {
namespace {

using PutBackSafety = ProjectSave;

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
using What = NameOutcome::What;

// A record naming a file of the folder that is no bitmap (a text, a table), with the digest of
// its very bytes, as if a save had made it: the touch leaves it, and says nothing of that save
// is in it.
TEST_F(PutBackSafety, ANameHoldingNoBitmapIsNeverTakenForTheSavesBitmap) {
    for (const std::string name : {"graph.txt", "graph.csv", "graph.BMP"}) {
        SCOPED_TRACE(name);
        put(kBefore[0].pair);
        const std::string bytes = "x,y\n1,2\n";
        folder_.write(name, bytes);
        std::ofstream(path(".graph.dat~project-save"), std::ios::binary)
            << record_of("undo", {"bitmap " + written(false, bytes) + " " + counted(name)});
        reports_.clear();
        EXPECT_EQ(touch(), Outcome::put_back);
        EXPECT_EQ(folder_.read(name), bytes);
        ASSERT_EQ(reports_.size(), 1u);
        ASSERT_EQ(reports_[0].names.size(), 1u);
        EXPECT_EQ(reports_[0].names[0].what, What::as_before);
        fs::remove(path(name));
    }
}

// A stopped save whose old project file's copy has been replaced by something no save makes: a
// link to a file outside, a second name of a file outside, a pipe, a folder. Nothing is moved
// onto graph.dat; the box names both; the outside file is untouched.
TEST_F(PutBackSafety, OnlyACopyTheSaveCouldHaveMadeIsPutBack) {
    const fs::path outside = folder_.path() / "outside";
    struct Case {
        const char* what;
        std::function<void(const fs::path& copy)> make;
    };
    const Case cases[] = {
        {"a link to a file outside", [&](const fs::path& copy) { fs::create_symlink(outside / "secret", copy); }},
        {"a second name of a file outside", [&](const fs::path& copy) { fs::create_hard_link(outside / "secret", copy); }},
        {"a pipe", [](const fs::path& copy) { ASSERT_EQ(::mkfifo(copy.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& copy) { fs::create_directory(copy); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        fs::create_directory(outside);
        std::ofstream(outside / "secret") << "outside bytes";
        save_killed_at(Step::mark_done);
        fs::path copy;
        for (const auto& [name, bytes] : folder())
            if (name.ends_with(".1") && name.starts_with(".graph.dat~project-save.")) copy = path(name);
        ASSERT_FALSE(copy.empty());
        fs::remove(copy);
        c.make(copy);
        reports_.clear();
        EXPECT_EQ(touch(), Outcome::put_back);
        EXPECT_EQ(pair(), (Pair{kBefore[0].pair.bitmap, kNewPair.data}));
        EXPECT_TRUE(fs::exists(fs::symlink_status(copy))) << "the copy's name was moved or removed";
        EXPECT_EQ(bytes_of(outside / "secret"), "outside bytes");
        ASSERT_EQ(reports_.size(), 1u);
        const auto named = std::find_if(reports_[0].names.begin(), reports_[0].names.end(),
                                        [&](const NameOutcome& n) { return n.name == path("graph.dat"); });
        ASSERT_NE(named, reports_[0].names.end());
        EXPECT_EQ(named->what, What::copy_refused);
        EXPECT_EQ(named->copy, copy);
        // Told once: a later touch leaves the copy's name to the user.
        reports_.clear();
        EXPECT_EQ(touch(), Outcome::clear);
        EXPECT_TRUE(fs::exists(fs::symlink_status(copy)));
        fs::remove_all(outside);
        fs::remove_all(copy);
    }
}

// The put-back finished, but its record cannot be marked done (a folder made read-only after the
// stop, a record made immutable): the user is told why, after the put-back's own box, once.
TEST_F(PutBackSafety, ARecordThatCannotBeMarkedDoneSaysWhy) {
    put(kBefore[0].pair);
    save_killed_at(Step::mark_done);
    project_save::set_step_hook([](Step step, const fs::path&) { return step == Step::mark_put_back ? EROFS : 0; });
    EXPECT_EQ(touch(), Outcome::put_back);
    project_save::set_step_hook(nullptr);
    EXPECT_EQ(pair(), kBefore[0].pair);
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_[0].outcome, Outcome::put_back);
    EXPECT_EQ(reports_[1].outcome, Outcome::record_not_marked);
    EXPECT_EQ(reports_[1].failure, (StepFailure{StepFailure::Why::system, path(".graph.dat~project-save"), EROFS}));
    // Told once: a later touch that changes nothing says nothing, and marks it once it can.
    reports_.clear();
    project_save::set_step_hook([](Step step, const fs::path&) { return step == Step::mark_put_back ? EROFS : 0; });
    touch();
    project_save::set_step_hook(nullptr);
    EXPECT_TRUE(reports_.empty());
    touch();
    EXPECT_TRUE(reports_.empty());
    EXPECT_TRUE(side_files().empty());
    EXPECT_EQ(pair(), kBefore[0].pair);
}

// An immutable record is read as any other: it is only ever read.
TEST_F(PutBackSafety, AnImmutableRecordIsReadAndItsSavePutBack) {
    put(kBefore[0].pair);
    save_killed_at(Step::mark_done);
    const fs::path record = path(".graph.dat~project-save");
    const int fd = ::open(record.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool made_immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                                (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!made_immutable) {
        ::close(fd);
        GTEST_SKIP() << "this file system or user cannot make a file immutable here";
    }
    const Outcome touched = touch();
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    EXPECT_EQ(touched, Outcome::put_back);
    EXPECT_EQ(pair(), kBefore[0].pair);
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_[1].outcome, Outcome::record_not_marked);
    EXPECT_EQ(reports_[1].failure.error, EPERM);
}

}  // namespace
}  // namespace tessara::testing

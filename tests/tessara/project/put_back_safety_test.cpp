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

// A save stopped once it has placed `placed` new files (1: the project file, 2: both).
void stop_after_placing(int placed, const std::function<void()>& save) {
    int places = 0;
    project_save::set_step_hook([&](Step step, const fs::path&) -> int {
        if ((step == Step::place_new_file && ++places > placed) || step == Step::mark_done) throw Killed{};
        return 0;
    });
    EXPECT_THROW(save(), Killed);
    project_save::set_step_hook(nullptr);
}

// The user's old files have other names too (a hard-linked backup): the save's copy of each is
// then a file of several names, known by the bytes the record says it held, and put back. The
// pair comes back whole, each name the very file its backup is.
TEST_F(PutBackSafety, AnOldFileWithASecondNameIsPutBack) {
    struct Case {
        const char* what;
        std::vector<std::string> linked;
        int placed;
    };
    const Case cases[] = {
        {"bitmap linked, both placed", {"graph.bmp"}, 2},
        {"project file linked, both placed", {"graph.dat"}, 2},
        {"both linked, both placed", {"graph.bmp", "graph.dat"}, 2},
        {"project file linked, only it placed", {"graph.dat"}, 1},
        {"both linked, only the project file placed", {"graph.bmp", "graph.dat"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        fs::create_directory(path("backup"));
        for (const std::string& name : c.linked) fs::create_hard_link(path(name), path("backup") / name);
        stop_after_placing(c.placed, [&] { save(); });
        reports_.clear();
        EXPECT_EQ(touch(), Outcome::put_back);
        EXPECT_EQ(pair(), kBefore[0].pair);
        for (const std::string& name : c.linked)
            EXPECT_TRUE(fs::equivalent(path(name), path("backup") / name)) << name << " is not its backup's file";
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].pair, PairOnDisk::as_before);
        EXPECT_TRUE(reports_[0].left().empty());
        EXPECT_TRUE(side_files().empty());
    }
}

// A stopped save whose old project file's copy has been replaced by something no save makes: a
// link to a file outside, a second name of a file outside, a pipe, a folder, a file of other
// bytes (of the old file's size too). Nothing is moved onto graph.dat; the bitmap is left as
// the save wrote it too, so that the pair stays whole; the box names both copies and what was
// seen; the outside file is untouched.
TEST_F(PutBackSafety, OnlyACopyTheSaveCouldHaveMadeIsPutBack) {
    const fs::path outside = folder_.path() / "outside";
    using Seen = NameOutcome::CopySeen;
    struct Case {
        const char* what;
        std::function<void(const fs::path& copy)> make;
        Seen seen;
    };
    const Case cases[] = {
        {"a link to a file outside", [&](const fs::path& copy) { fs::create_symlink(outside / "secret", copy); }, Seen::link},
        {"a second name of a file outside", [&](const fs::path& copy) { fs::create_hard_link(outside / "secret", copy); },
         Seen::other_bytes},
        {"a pipe", [](const fs::path& copy) { ASSERT_EQ(::mkfifo(copy.c_str(), 0600), 0); }, Seen::not_a_file},
        {"a folder", [](const fs::path& copy) { fs::create_directory(copy); }, Seen::folder},
        {"a file of other bytes", [](const fs::path& copy) { std::ofstream(copy) << "other marks"; }, Seen::other_bytes},
        {"the old file's size, one byte changed", [](const fs::path& copy) { std::ofstream(copy) << "old markz"; },
         Seen::other_bytes},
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
        EXPECT_EQ(pair(), kNewPair);
        EXPECT_TRUE(fs::exists(fs::symlink_status(copy))) << "the copy's name was moved or removed";
        EXPECT_EQ(bytes_of(outside / "secret"), "outside bytes");
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].pair, PairOnDisk::as_saved);
        ASSERT_EQ(reports_[0].names.size(), 2u);
        EXPECT_EQ(reports_[0].names[0].what, What::kept_with_pair);
        EXPECT_EQ(read(reports_[0].names[0].copy.filename().string()), *kBefore[0].pair.bitmap);
        EXPECT_EQ(reports_[0].names[1].what, What::copy_refused);
        EXPECT_EQ(reports_[0].names[1].copy, copy);
        EXPECT_EQ(reports_[0].names[1].copy_seen, c.seen);
        const fs::path bitmap_copy = reports_[0].names[0].copy;
        // Told once: a later touch leaves the copy's name to the user.
        reports_.clear();
        EXPECT_EQ(touch(), Outcome::clear);
        EXPECT_TRUE(fs::exists(fs::symlink_status(copy)));
        EXPECT_TRUE(fs::exists(bitmap_copy)) << "the old bitmap's copy is the user's now";
        fs::remove_all(outside);
        fs::remove_all(copy);
    }
}

// Where the refused copy's name is the only one the save replaced, the other name still holds
// its old file: the pair no longer belongs together, and the report says so.
TEST_F(PutBackSafety, APairThatCannotBeMadeWholeIsToldAsNoLongerTogether) {
    put(kBefore[0].pair);
    stop_after_placing(1, [&] { save(); });
    for (const auto& [name, bytes] : folder())
        if (name.ends_with(".1")) write(name, "other marks");
    EXPECT_EQ(touch(), Outcome::put_back);
    EXPECT_EQ(pair(), (Pair{kBefore[0].pair.bitmap, kNewPair.data}));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].pair, PairOnDisk::mixed);
    EXPECT_TRUE(reports_[0].pair_mixed());
}

// A put-back the folder refuses (made read-only after a save was killed between its two
// renames) is told once in a run while nothing changes, and names everything the stopped save
// left: its record, the old files' copies and the new bitmap under its temporary name.
TEST_F(PutBackSafety, APutBackRefusedIsToldOnceAndNamesWhatStays) {
    put(kBefore[0].pair);
    save_killed_in_child([] {
        project_save::set_step_hook([places = 0](Step step, const fs::path&) mutable {
            if (step == Step::place_new_file && ++places == 2) ::_exit(9);
            return 0;
        });
    });
    std::set<std::string> left_beside;
    for (const auto& [name, bytes] : folder())
        if (name != "graph.bmp" && name != "graph.dat") left_beside.insert(name);
    ASSERT_TRUE(std::any_of(left_beside.begin(), left_beside.end(),
                            [&](const std::string& name) { return read(name) == *kNewPair.bitmap; }))
        << "the new bitmap is not left under a temporary name";

    platform::set_file_call_hook([](platform::FileCall call, std::string_view) {
        return call == platform::FileCall::rename || call == platform::FileCall::unlink ? EROFS : 0;
    });
    for (int touches = 1; touches <= 3; ++touches) {
        const SaveReport report = settle_project(bitmap(), tell_);
        EXPECT_EQ(report.outcome, Outcome::put_back);
        EXPECT_FALSE(report.put_back_done);
        EXPECT_EQ(report.told_before, touches > 1);
    }
    platform::set_file_call_hook(nullptr);
    ASSERT_EQ(reports_.size(), 1u);
    std::set<std::string> kept;
    for (const fs::path& file : reports_[0].kept) kept.insert(file.filename().string());
    EXPECT_EQ(kept, left_beside);
    EXPECT_EQ(pair(), (Pair{kBefore[0].pair.bitmap, kNewPair.data}));

    // Once the folder may be written, the next touch puts it back and tells it.
    EXPECT_EQ(touch(), Outcome::put_back);
    EXPECT_EQ(reports_.size(), 2u);
    EXPECT_TRUE(reports_[1].put_back_done);
    EXPECT_EQ(pair(), kBefore[0].pair);
    EXPECT_EQ(folder().size(), 2u) << "what the stopped save left is not all gone";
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

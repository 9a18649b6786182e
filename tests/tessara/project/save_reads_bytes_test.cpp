// Whether the marks may be written beside a bitmap, and whether a name already holds what a
// save would write there, is read from the files' bytes under the record's lock: never from
// what this program remembers of a file whose identity is unchanged (a FUSE vfat mount keeps
// inode, size and times through a rewrite in place), nor from what the files held before the
// lock. The order of the folder's syncs among the renames, as the system calls are made.
#include <sys/stat.h>

#include <ctime>

#include "project_save_fixture.h"
#include "tests/runtime/vfat_mount.h"
#include "tessara/project/remembered_contents.h"

namespace tessara::testing {
namespace {

using platform::FileCall;
const Pair kOld = kBefore[0].pair;
const SavingAgain kShown{bytes_digest(*kOld.bitmap), bytes_digest(*kOld.data)};

class SaveReadsBytes : public ProjectSave {
protected:
    // Saving again beside graph.bmp, rewritten in place as "BM OLD PICTURE": refused and told,
    // nothing written.
    void expect_saving_again_refused() {
        EXPECT_FALSE(save_project_file(bitmap(), kShown, "new marks", tell_));
        EXPECT_EQ(pair(), (Pair{"BM OLD PICTURE", *kOld.data}));
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].failure, (StepFailure{StepFailure::Why::picture_changed, path("graph.bmp"), 0}));
        EXPECT_TRUE(side_files().empty());
    }
};

// What a file system that keeps a rewritten file's identity lets this program believe: the
// file as it stands now remembered as holding `bytes`.
void remember_wrongly(const fs::path& file, const std::string& bytes) {
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    project_save::remember_content(info, std::time(nullptr) + 3600, project_save::content_of_bytes(bytes));
}

// Rewrites the file in place with bytes of the same size: same inode, same size.
void rewrite_in_place(const fs::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

TEST_F(SaveReadsBytes, SavingAgainBesideAPictureRewrittenInPlaceIsRefusedAndTold) {
    put(kOld);
    rewrite_in_place(path("graph.bmp"), "BM OLD PICTURE");
    remember_wrongly(path("graph.bmp"), *kOld.bitmap);
    ASSERT_EQ(guessed_file_digest(path("graph.bmp")), kShown.picture) << "the guess does not mislead";

    expect_saving_again_refused();
    // The read under the lock corrects the guess: the next Save Project asks its question.
    EXPECT_EQ(guessed_file_digest(path("graph.bmp")), bytes_digest("BM OLD PICTURE"));
}

// The same on a FUSE vfat mount: the picture rewritten in place, its times set back, keeps its
// identity there, and what was read of it before would say it is still the picture shown.
TEST_F(SaveReadsBytes, OnAVfatMountSavingAgainBesideAPictureRewrittenInPlaceIsRefused) {
    VfatMount mount;
    if (mount.folder().empty()) GTEST_SKIP() << "no FUSE vfat mount can be made here: " << mount.why_not();
    use_folder(mount.folder());
    ASSERT_TRUE(save_project_pair(bitmap(), pair_seen(bitmap()), *kOld.bitmap, *kOld.data, tell_));
    // Written long ago, so that what is read of it now is remembered with trust.
    const struct timespec long_ago[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path("graph.bmp").c_str(), long_ago, 0), 0);
    ASSERT_EQ(guessed_file_digest(path("graph.bmp")), kShown.picture);
    struct stat before {}, after {};
    ::stat(path("graph.bmp").c_str(), &before);
    rewrite_in_place(path("graph.bmp"), "BM OLD PICTURE");
    ASSERT_EQ(::utimensat(AT_FDCWD, path("graph.bmp").c_str(), long_ago, 0), 0);
    ::stat(path("graph.bmp").c_str(), &after);
    if (after.st_ino == before.st_ino && after.st_ctim.tv_sec == before.st_ctim.tv_sec &&
        after.st_ctim.tv_nsec == before.st_ctim.tv_nsec) {
        EXPECT_EQ(guessed_file_digest(path("graph.bmp")), kShown.picture) << "the mount no longer keeps the identity";
    }

    expect_saving_again_refused();
}

TEST_F(SaveReadsBytes, ANewPictureIsWrittenOverOneThatOnlySeemsToHoldItsBytes) {
    put(kOld);
    rewrite_in_place(path("graph.bmp"), "BM NEW PICTURE");
    remember_wrongly(path("graph.bmp"), *kNewPair.bitmap);
    EXPECT_TRUE(save());
    EXPECT_EQ(pair(), kNewPair);
}

// Saving again needs the project file too to hold what this program last read or wrote: where
// another program's save has replaced it, nothing is written.
TEST_F(SaveReadsBytes, SavingAgainOverAnotherProgramsProjectFileIsRefusedAndTold) {
    put({kOld.bitmap, "their marks"});
    EXPECT_FALSE(save_project_file(bitmap(), kShown, "new marks", tell_));
    EXPECT_EQ(pair(), (Pair{kOld.bitmap, "their marks"}));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].failure, (StepFailure{StepFailure::Why::project_file_changed, path("graph.dat"), 0}));
}

// A file of the pair that cannot be read under the lock refuses the save for the system's
// reason, not as another program's save, and as a file that could not be read.
TEST_F(SaveReadsBytes, AFileThatCannotBeReadUnderTheLockIsToldWithItsReason) {
    for (const std::string name : {"graph.bmp", "graph.dat"}) {
        SCOPED_TRACE(name);
        put(kOld);
        reports_.clear();
        platform::set_file_call_hook([&](FileCall call, std::string_view on) {
            return call == FileCall::open_file && on == name ? EIO : 0;
        });
        EXPECT_FALSE(save_project_file(bitmap(), kShown, "new marks", tell_));
        platform::set_file_call_hook(nullptr);
        EXPECT_EQ(pair(), kOld);
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].failure, (StepFailure{StepFailure::Why::system, path(name), EIO, true}));
        EXPECT_TRUE(side_files().empty());
    }
}

// A name that held the save's bytes is left alone, and read again under the lock: another
// program's whole save landing between the first look and the lock is never paired with this
// one's other file.
TEST_F(SaveReadsBytes, ANameLeftAloneIsReadAgainUnderTheLock) {
    struct Case {
        const char* what;
        Pair before;
        StepFailure::Why why;
        const char* changed;
    };
    const Case cases[] = {
        {"the bitmap holds the new picture", {kNewPair.bitmap, kOld.data}, StepFailure::Why::picture_changed, "graph.bmp"},
        {"the project file holds the new marks", {kOld.bitmap, kNewPair.data}, StepFailure::Why::project_file_changed, "graph.dat"},
    };
    const Pair theirs{"BM their picture", "their marks"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.before);
        reports_.clear();
        project_save::set_step_hook([&](Step step, const fs::path&) {
            if (step == Step::write_record) {
                folder_.write("graph.bmp", *theirs.bitmap);
                folder_.write("graph.dat", *theirs.data);
            }
            return 0;
        });
        EXPECT_FALSE(save());
        project_save::set_step_hook(nullptr);
        EXPECT_EQ(pair(), theirs);
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].failure, (StepFailure{c.why, path(c.changed), 0}));
        EXPECT_TRUE(side_files().empty());
    }
}

// A new pair replaces only what stood under its names when they were chosen: another program's
// file renamed in under either name while the save waits for its lock stays as it stands, and
// nothing is replaced.
TEST_F(SaveReadsBytes, ANameThatNoLongerHoldsWhatWasChosenIsNotReplaced) {
    struct Case {
        const char* what;
        Pair before;
        std::string renamed_in;
    };
    const Case cases[] = {
        {"the bitmap of an old pair", kOld, "graph.bmp"},
        {"the project file of an old pair", kOld, "graph.dat"},
        {"the bitmap of a first save", {}, "graph.bmp"},
        {"the project file of a first save", {}, "graph.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.before);
        reports_.clear();
        const PairSeen seen = pair_seen(bitmap());
        project_save::set_step_hook([&](Step step, const fs::path&) {
            if (step == Step::lock_claim) {
                folder_.write("theirs", "BM theirs");
                fs::rename(path("theirs"), path(c.renamed_in));
            }
            return 0;
        });
        EXPECT_FALSE(save_project_pair(bitmap(), seen, *kNewPair.bitmap, *kNewPair.data, tell_));
        project_save::set_step_hook(nullptr);
        Pair expected = c.before;
        (c.renamed_in == "graph.bmp" ? expected.bitmap : expected.data) = "BM theirs";
        EXPECT_EQ(pair(), expected);
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].failure, (StepFailure{StepFailure::Why::changed_since_chosen, path(c.renamed_in), 0}));
        EXPECT_TRUE(side_files().empty());
    }
}

// A stopped save's files are kept as the picture shown only where the bitmap holds that
// picture's bytes now: another program's picture under the name is not it, and the touch,
// which cannot judge that pair, leaves the project file as the save wrote it.
TEST_F(SaveReadsBytes, AStoppedSavesPictureIsKeptOnlyWhereTheBitmapHoldsItsBytes) {
    put(kOld);
    save_killed_at(Step::mark_done);
    rewrite_in_place(path("graph.bmp"), "BM THEIR PICTU");
    remember_wrongly(path("graph.bmp"), *kNewPair.bitmap);
    const SaveReport report = settle_project(bitmap(), tell_, bytes_digest(*kNewPair.bitmap));
    EXPECT_EQ(report.outcome, Outcome::put_back);
    EXPECT_EQ(report.pair, PairOnDisk::changed_since);
    EXPECT_EQ(pair(), (Pair{"BM THEIR PICTU", kNewPair.data}));
}

// The system calls of a run, in order, with the name each is about ("." for the folder).
struct Call {
    FileCall call;
    std::string name;
    bool operator==(const Call&) const = default;
};
std::vector<Call> calls_of(const std::function<void()>& run) {
    std::vector<Call> calls;
    platform::set_file_call_hook([&](FileCall call, std::string_view name) {
        calls.push_back({call, std::string(name)});
        return 0;
    });
    run();
    platform::set_file_call_hook(nullptr);
    return calls;
}

// The place of the first or last call of its kind that `is` takes (-1: none).
std::ptrdiff_t first(const std::vector<Call>& calls, const std::function<bool(const Call&)>& is) {
    const auto at = std::find_if(calls.begin(), calls.end(), is);
    return at == calls.end() ? -1 : at - calls.begin();
}
std::ptrdiff_t last(const std::vector<Call>& calls, const std::function<bool(const Call&)>& is) {
    const auto at = std::find_if(calls.rbegin(), calls.rend(), is);
    return at == calls.rend() ? -1 : calls.rend() - at - 1;
}
std::function<bool(const Call&)> rename_onto(const std::string& name) {
    return [name](const Call& c) { return c.call == FileCall::rename && c.name == name; };
}
bool folder_synced_between(const std::vector<Call>& calls, std::ptrdiff_t after, std::ptrdiff_t before) {
    const Call sync{FileCall::sync_folder, "."};
    return std::find(calls.begin() + after + 1, calls.begin() + before, sync) != calls.begin() + before;
}

// The folder is synced once the record has its name and the old files their second names, and
// before anything of the pair is replaced or made, whatever stood before; the put-back's renames
// are synced before its record says done.
TEST_F(SaveReadsBytes, TheFolderIsSyncedBeforeAnythingIsReplacedAndAfterThePutBacksRenames) {
    const std::string record = ".graph.dat~project-save";
    const auto onto_pair = [](const Call& c) {
        const bool naming = c.call == FileCall::rename || c.call == FileCall::rename_noreplace || c.call == FileCall::link;
        return naming && (c.name == "graph.dat" || c.name == "graph.bmp");
    };
    const auto second_name = [&](const Call& c) { return c.call == FileCall::link && c.name.starts_with(record + "."); };
    for (const Before& before : kBefore) {
        SCOPED_TRACE(before.what);
        put(before.pair);
        const std::vector<Call> save_calls = calls_of([&] { EXPECT_TRUE(save()); });
        const std::ptrdiff_t named = first(save_calls, rename_onto(record));
        const std::ptrdiff_t placed = first(save_calls, onto_pair);
        const std::ptrdiff_t kept = last(save_calls, second_name);
        ASSERT_GE(named, 0);
        EXPECT_EQ(kept >= 0, before.pair.bitmap.has_value()) << "an old file kept or not";
        ASSERT_GT(placed, std::max(named, kept));
        EXPECT_TRUE(folder_synced_between(save_calls, std::max(named, kept), placed))
            << "nothing made the record and the second names last before the pair was changed";
    }

    put(kOld);
    save_killed_at(Step::mark_done);
    const std::vector<Call> touch_calls = calls_of([&] { EXPECT_EQ(touch(), Outcome::put_back); });
    const std::ptrdiff_t put_back =
        std::max(last(touch_calls, rename_onto("graph.dat")), last(touch_calls, rename_onto("graph.bmp")));
    const std::ptrdiff_t marked = last(touch_calls, rename_onto(record));
    ASSERT_GE(put_back, 0);
    ASSERT_GT(marked, put_back);
    EXPECT_TRUE(folder_synced_between(touch_calls, put_back, marked))
        << "the put-back's renames were not made to last before its record said done";
}

// What the record says of the old files is what stood under their names when they were chosen,
// which the save's one read of each name under the lock finds still there: after the choice, each
// old file is read once, and only once the record has its name.
TEST_F(SaveReadsBytes, EachOldFileIsReadOnceAfterItsNameWasChosenAndThatUnderTheLock) {
    const std::string record = ".graph.dat~project-save";
    put(kOld);
    const PairSeen seen = pair_seen(bitmap());
    const std::vector<Call> calls =
        calls_of([&] { EXPECT_TRUE(save_project_pair(bitmap(), seen, *kNewPair.bitmap, *kNewPair.data, tell_)); });
    const std::ptrdiff_t named = first(calls, rename_onto(record));
    ASSERT_GE(named, 0);
    for (const std::string name : {"graph.bmp", "graph.dat"}) {
        SCOPED_TRACE(name);
        const auto read = [&](const Call& c) { return c.call == FileCall::open_file && c.name == name; };
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), read), 1);
        EXPECT_GT(first(calls, read), named) << "read before the record had its name";
    }
    EXPECT_EQ(pair(), kNewPair);
}

}  // namespace
}  // namespace tessara::testing

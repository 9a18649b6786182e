// The record's name is one save's at a time, on every file system: two real processes whose
// file system refuses both second names and a rename that never replaces, one held with the
// record's name claimed; a claim left by a save killed before its record had the name; and the
// temporaries a killed save leaves, which the touch that settles it removes.
#include <sys/file.h>
#include <sys/stat.h>

#include "project_save_fixture.h"
#include "tests/runtime/vfat_mount.h"

namespace tessara::testing {
namespace {

using platform::FileCall;

// The refusals of a FUSE vfat mount: no rename that never replaces, no second names.
int vfat_refusal(FileCall call) {
    return call == FileCall::rename_noreplace ? EINVAL : call == FileCall::link ? EPERM : 0;
}

// A save in a child process, with the refusals above. Where `hold` first says so (a call on a
// name), it tells and waits until let go. Its exit status: 0 saved, 1 not saved, 2 told busy; a child
// that ends before it holds ends the wait too.
class ChildSave {
public:
    // `refuse`: the refusals above come through the seam; else from the file system itself.
    ChildSave(const std::string& bitmap, const Pair& pair, std::function<bool(FileCall, std::string_view)> hold,
              bool refuse = true) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            run(bitmap, pair, hold, refuse, ready[1], go[0]);
        }
        ::close(ready[1]);
        ::close(go[0]);
        ready_ = ready[0];
        go_ = go[1];
    }
    ~ChildSave() {
        ::close(ready_);
        ::close(go_);
        if (pid_ > 0 && !waited_) status();
    }
    // Whether it now holds where told to.
    bool holds() {
        char byte = 0;
        return ::read(ready_, &byte, 1) == 1;
    }
    void let_go() {
        char byte = 1;
        EXPECT_EQ(::write(go_, &byte, 1), 1);
    }
    int status() {
        int status = 0;
        waited_ = true;
        if (::waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

private:
    [[noreturn]] static void run(const std::string& bitmap, const Pair& pair,
                                 const std::function<bool(FileCall, std::string_view)>& hold, bool refuse, int ready,
                                 int go) {
        bool held = false;
        platform::set_file_call_hook([&](FileCall call, std::string_view name) {
            if (hold && !held && hold(call, name)) {
                held = true;
                char byte = 1;
                if (::write(ready, &byte, 1) != 1 || ::read(go, &byte, 1) != 1) ::_exit(3);
            }
            return refuse ? vfat_refusal(call) : 0;
        });
        bool busy = false;
        const bool saved = save_project_pair(bitmap, pair_seen(bitmap), *pair.bitmap, *pair.data,
                                             [&](const SaveReport& report) { busy = report.outcome == Outcome::busy; });
        ::_exit(saved ? 0 : busy ? 2 : 1);
    }
    pid_t pid_ = -1;
    int ready_ = -1, go_ = -1;
    bool waited_ = false;
};

// Save A holds the record's name: the rename of its record over its claim is next.
bool at_record_rename(FileCall call, std::string_view name) {
    return call == FileCall::rename && name == ".graph.dat~project-save";
}

const Pair kPairA{"BM picture A", "marks A"}, kPairB{"BM picture B", "marks B"};

class SaveClaim : public ProjectSave {
protected:
    // Save A holds the record's name (the rename of its record over its claim is next); save
    // B, run then, is told busy and changes nothing; A then finishes. Never both.
    void one_save_at_a_time(bool refuse) {
        for (const Before& before : kBefore) {
            SCOPED_TRACE(before.what);
            put(before.pair);
            ChildSave a(bitmap(), kPairA, at_record_rename, refuse);
            ASSERT_TRUE(a.holds()) << "save A ended with " << a.status();
            ChildSave b(bitmap(), kPairB, nullptr, refuse);
            EXPECT_EQ(b.status(), 2) << "the second save was not told busy";
            EXPECT_EQ(pair(), before.pair);
            a.let_go();
            EXPECT_EQ(a.status(), 0);
            EXPECT_EQ(pair(), kPairA);
            EXPECT_EQ(touch(), Outcome::clear);
            EXPECT_TRUE(side_files().empty());
        }
    }
};


TEST_F(SaveClaim, WhereNeitherSecondNamesNorRenameWithoutReplacingExistOneSaveAtATimeHoldsTheName) {
    one_save_at_a_time(true);
}

// The same on a FUSE vfat mount, whose file system refuses both itself.
TEST_F(SaveClaim, OnAVfatMountOneSaveAtATimeHoldsTheName) {
    VfatMount mount;
    if (mount.folder().empty()) GTEST_SKIP() << "no FUSE vfat mount can be made here: " << mount.why_not();
    use_folder(mount.folder());
    one_save_at_a_time(false);
}

// Save B killed at each of its system calls while A holds the name: whatever B left, A's save
// is whole when it finishes, and the next touch finds it so.
TEST_F(SaveClaim, ASecondSaveKilledAnywhereNeverMixesThePair) {
    const Before& before = kBefore[0];
    int calls_of_b = 0;
    {
        put(before.pair);
        ChildSave a(bitmap(), kPairA, at_record_rename);
        ASSERT_TRUE(a.holds());
        // B's calls, counted in this process: the same steps as in a child.
        platform::set_file_call_hook([&](FileCall call, std::string_view) {
            ++calls_of_b;
            return vfat_refusal(call);
        });
        EXPECT_FALSE(save(kPairB));
        platform::set_file_call_hook(nullptr);
        a.let_go();
        ASSERT_EQ(a.status(), 0);
    }
    ASSERT_GT(calls_of_b, 0);
    for (int n = 0; n < calls_of_b; ++n) {
        SCOPED_TRACE("B killed at call " + std::to_string(n));
        put(before.pair);
        ChildSave a(bitmap(), kPairA, at_record_rename);
        ASSERT_TRUE(a.holds());
        int call = 0;
        ChildSave b(bitmap(), kPairB, [&](FileCall, std::string_view) {
            if (call++ == n) ::_exit(9);
            return false;
        });
        EXPECT_EQ(b.status(), 9);
        a.let_go();
        EXPECT_EQ(a.status(), 0);
        reports_.clear();
        EXPECT_EQ(touch(), Outcome::clear);
        EXPECT_EQ(pair(), kPairA);
        EXPECT_TRUE(side_files().empty());
    }
}

// An empty record is a claim: locked, a save that runs; unlocked, a save killed before its
// record had the name, which replaced nothing: removed without a word.
TEST_F(SaveClaim, AnEmptyRecordIsASaveRunningWhileLockedAndAStoppedClaimOnceNot) {
    put(kBefore[0].pair);
    const fs::path record = path(".graph.dat~project-save");
    {
        const int claim = ::open(record.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
        ASSERT_GE(claim, 0);
        ASSERT_EQ(::flock(claim, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(touch(), Outcome::busy);
        EXPECT_FALSE(save());
        EXPECT_EQ(reports_of(Outcome::busy), 2);
        EXPECT_TRUE(fs::exists(record));
        ::close(claim);
    }
    reports_.clear();
    EXPECT_EQ(touch(), Outcome::clear);
    EXPECT_TRUE(reports_.empty());
    EXPECT_FALSE(fs::exists(record));
    EXPECT_EQ(pair(), kBefore[0].pair);
    EXPECT_TRUE(save());
    EXPECT_EQ(pair(), kNewPair);
}

// A touch between the claim's making and its lock finds it empty and unlocked, and removes it
// as a stopped save's; so does a claim that a killed save left standing. The save claims the
// name again and saves, and no one is told anything.
TEST_F(SaveClaim, AClaimRemovedAsAStoppedSavesIsMadeAgain) {
    using project_save::Step;
    const fs::path record = path(".graph.dat~project-save");
    struct Case {
        const char* what;
        Step at;
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"a touch between the making and the lock", Step::lock_claim, [&] { EXPECT_EQ(touch(), Outcome::clear); }},
        {"a killed save's claim standing", Step::write_record, [&] { std::ofstream{record}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        reports_.clear();
        bool done = false;
        project_save::set_step_hook([&](Step step, const fs::path&) {
            if (step == c.at && !done) {
                done = true;
                c.meanwhile();
            }
            return 0;
        });
        EXPECT_TRUE(save());
        project_save::set_step_hook(nullptr);
        EXPECT_TRUE(done);
        EXPECT_EQ(pair(), kNewPair);
        EXPECT_TRUE(reports_.empty());
        EXPECT_TRUE(side_files().empty());
    }
}

// A claim removed and made anew by another save between this save's making and its lock: the
// lock taken then is on a file no longer under the name, so the name is the other save's, and
// this one is told busy.
TEST_F(SaveClaim, AClaimMadeAnewBetweenTheMakingAndTheLockIsTheOtherSaves) {
    using project_save::Step;
    const fs::path record = path(".graph.dat~project-save");
    put(kBefore[0].pair);
    int other = -1;
    project_save::set_step_hook([&](Step step, const fs::path&) {
        if (step == Step::lock_claim && other < 0) {
            fs::remove(record);
            other = ::open(record.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
            EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        }
        return 0;
    });
    EXPECT_FALSE(save());
    project_save::set_step_hook(nullptr);
    ASSERT_GE(other, 0);
    EXPECT_EQ(pair(), kBefore[0].pair);
    EXPECT_EQ(reports_of(Outcome::busy), 1);
    struct stat named {}, held {};
    EXPECT_EQ(::stat(record.c_str(), &named), 0);
    ::fstat(other, &held);
    EXPECT_EQ(named.st_ino, held.st_ino) << "the other save's claim was replaced";
    ::close(other);
}

// A save that finds another save's record under the record's name, that save killed once it had
// named it: the stopped save is settled as a touch settles it (and told as a touch tells it),
// and this one claims the name and goes on. Where the put-back changed a name this save was
// chosen to replace, nothing is replaced. A file that is no record is told as a touch tells it.
// A stopped save whose record can be neither marked nor removed is settled once, and this save
// fails; a second settle would be a loop, stopped by the hook that counts them.
TEST_F(SaveClaim, WhatTheClaimMeetsIsToldAsATouchTellsItAndAStoppedSaveIsSettled) {
    using Why = StepFailure::Why;
    struct Case {
        const char* what;
        std::function<void()> left;  // what stands when this save comes to claim the name
        std::vector<Outcome> told;
        Pair after;
        StepFailure failure;  // of the last report
    };
    const auto killed_at = [this](Step step) { return [this, step] { save_killed_at(step); }; };
    int settles = 0;
    const auto record_kept = [&] {
        save_killed_at(Step::keep_old_file);
        settles = 0;
        project_save::set_step_hook([&](Step step, const fs::path&) -> int {
            if (step != Step::mark_put_back && step != Step::drop_record) return 0;
            if (step == Step::mark_put_back && ++settles > 1) {
                ADD_FAILURE() << "the stopped save was settled again";
                throw Killed{};
            }
            return EROFS;
        });
    };
    const Case cases[] = {
        {"a save killed as it kept the old files", killed_at(Step::keep_old_file), {Outcome::put_back}, kPairA, {}},
        {"a save killed once done, its copies left", killed_at(Step::remove_copy), {}, kPairA, {}},
        {"a save killed with its pair in place", killed_at(Step::mark_done), {Outcome::put_back, Outcome::save_failed},
         kBefore[0].pair, {Why::changed_since_chosen, path("graph.bmp"), 0}},
        {"a file that is no record", [this] { write(".graph.dat~project-save", "someone's"); },
         {Outcome::record_refused}, kBefore[0].pair, {Why::not_a_record, path(".graph.dat~project-save"), 0}},
        {"a stopped save's record that can be neither marked nor removed", record_kept,
         {Outcome::put_back, Outcome::record_not_marked, Outcome::save_failed}, kBefore[0].pair,
         {Why::stopped_save_stands, path(".graph.dat~project-save"), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        c.left();
        reports_.clear();
        EXPECT_EQ(save(kPairA), c.after == kPairA);
        project_save::set_step_hook(nullptr);
        std::vector<Outcome> told;
        for (const SaveReport& report : reports_) told.push_back(report.outcome);
        EXPECT_EQ(told, c.told);
        if (!reports_.empty()) {
            EXPECT_EQ(reports_.back().failure, c.failure);
        }
        EXPECT_EQ(pair(), c.after);
        fs::remove(path(".graph.dat~project-save"));
        EXPECT_TRUE(side_files().empty());
    }
}

// A save that cannot hold the name is told busy and changes nothing: another save claims it at
// every try, between this one's making and its lock, and is killed there; or a touch holds the
// claim's lock and does not let go (stopped, or slow on a network), and the save waits no longer
// than the claim's wait and takes its claim with it. Once they are gone, the next save saves.
TEST_F(SaveClaim, ASaveThatCannotHoldTheNameIsToldBusy) {
    const fs::path record = path(".graph.dat~project-save");
    int touch_holds = -1;
    struct Case {
        const char* what;
        std::function<void()> at_lock;
    };
    const Case cases[] = {
        {"another save's claim at every try", [&] {
             fs::remove(record);
             std::ofstream{record};
         }},
        {"a touch that holds the lock", [&] {
             touch_holds = ::open(record.c_str(), O_RDONLY);
             EXPECT_EQ(::flock(touch_holds, LOCK_EX | LOCK_NB), 0);
         }},
    };
    project_save::set_claim_lock_wait(std::chrono::milliseconds(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        reports_.clear();
        project_save::set_step_hook([&](Step step, const fs::path&) {
            if (step == Step::lock_claim && touch_holds < 0) c.at_lock();
            return 0;
        });
        EXPECT_FALSE(save());
        project_save::set_step_hook(nullptr);
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].outcome, Outcome::busy);
        EXPECT_EQ(pair(), kBefore[0].pair);
        if (touch_holds >= 0) {
            EXPECT_FALSE(fs::exists(record)) << "the claim given up was left";
            ::close(touch_holds);
        }
        EXPECT_EQ(touch(), Outcome::clear);
        EXPECT_TRUE(save());
        EXPECT_TRUE(side_files().empty());
    }
}

// A save killed (a real process ending) at each step leaves its new files under their own
// names, its record under a temporary name, and where the file system gives no second names,
// the copy of an old file it was making; the touch that settles it removes them with the rest
// of what it left. The new files and the record, which a save holds locked, go also where the
// killed writer's id is taken since by a running process (a run in a process-id namespace of
// its own has the same id every time).
TEST_F(SaveClaim, TheTouchRemovesWhatAKilledSaveLeftUnderTemporaryNames) {
    using project_save::Step;
    struct Case {
        std::string what;
        std::function<void()> arm;  // in the child: where it is killed
        bool id_taken = false;      // its temporaries' names say a running process wrote them
    };
    std::vector<Case> cases;
    for (const Step kill_at : {Step::write_record, Step::name_record, Step::keep_old_file, Step::place_new_file})
        cases.push_back({"killed at step " + std::to_string(static_cast<int>(kill_at)), [kill_at] {
                             project_save::set_step_hook([kill_at](Step step, const fs::path&) {
                                 if (step == kill_at) ::_exit(9);
                                 return 0;
                             });
                         }});
    cases.push_back({"killed while it copies an old file", [] {
                         platform::set_file_call_hook([](FileCall call, std::string_view) {
                             if (call == FileCall::sync_file) ::_exit(9);
                             return vfat_refusal(call);
                         });
                     }});
    const std::size_t killed_at_steps = cases.size() - 1;
    for (std::size_t n = 0; n < killed_at_steps; ++n)
        cases.push_back({cases[n].what + ", its id taken by a running process", cases[n].arm, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        const pid_t child = save_killed_in_child(c.arm);
        std::vector<std::string> temporaries;
        for (const auto& [name, bytes] : folder()) {
            std::string left = name;
            if (c.id_taken && platform::replacement_temporary_writer(name) == child) {
                const std::string killed = "~unfinished." + std::to_string(child) + ".";
                left.replace(left.find(killed), killed.size(), "~unfinished." + std::to_string(::getpid()) + ".");
                fs::rename(path(name), path(left));
            }
            if (platform::replacement_temporary_writer(name) == child || is_new_file(name)) temporaries.push_back(left);
        }
        EXPECT_FALSE(temporaries.empty()) << "the kill left nothing to remove";
        touch();
        for (const std::string& name : temporaries) EXPECT_FALSE(fs::exists(path(name))) << name << " left";
        EXPECT_TRUE(side_files().empty());
    }
}

}  // namespace
}  // namespace tessara::testing

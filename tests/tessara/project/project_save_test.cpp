// The save of a project's pair and the touch that settles a save that did not finish, below the
// windows, on files of a few bytes: every step stopped as a kill stops it, failing once or for
// good, the rollback's own steps stopped or failing, another touch at every step, a second
// process, and the user's own files met on the way.
#include "project_save_fixture.h"

namespace tessara::testing {
namespace {

using What = NameOutcome::What;
const Pair kOtherPair{"BM other picture", "other marks"};

TEST_F(ProjectSave, AFinishedSavePutsThePairInPlaceAndLeavesNothingBeside) {
    for (const Before& before : kBefore) {
        SCOPED_TRACE(before.what);
        put(before.pair);
        EXPECT_TRUE(save());
        EXPECT_EQ(pair(), kNewPair);
        EXPECT_TRUE(side_files().empty());
        EXPECT_EQ(touch(), Outcome::clear);
        EXPECT_TRUE(reports_.empty());
    }
}

// A save killed at any step: the next touch gives back the pair as it stood before, or, once
// the save had finished, leaves the new one; it tells once, and leaves no side file.
TEST_F(ProjectSave, ASaveKilledAtAnyStepIsTakenBackAtTheNextTouch) {
    for (const Before& before : kBefore) {
        const auto steps = steps_of_a_save(before.pair);
        const auto done = std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s.first == Step::mark_done; });
        ASSERT_NE(done, steps.end());
        // The record's name is claimed and locked within its naming: a stop before that lock
        // leaves no record, only an empty claim that the touch removes quietly.
        const auto named = std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s.first == Step::lock_claim; });
        for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
            SCOPED_TRACE(std::string(before.what) + ", killed at step " + std::to_string(n));
            put(before.pair);
            reports_.clear();
            save_killed_at(n);
            const bool finished = n > done - steps.begin();
            if (!finished) {
                EXPECT_TRUE(kept_somewhere(before.pair)) << "a file of the old pair is lost";
            }
            const bool recorded = n > named - steps.begin();
            EXPECT_EQ(touch(), finished || !recorded ? Outcome::clear : Outcome::put_back);
            EXPECT_EQ(pair(), finished ? kNewPair : before.pair);
            EXPECT_EQ(reports_of(Outcome::put_back), recorded && !finished ? 1 : 0);
            EXPECT_TRUE(side_files().empty());
            EXPECT_EQ(touch(), Outcome::clear);
        }
    }
}

// The rollback at the touch killed at each of its own steps: the next touch finishes it, and
// the user has been told by the time the record is gone. A project's first save, its rollback
// killed between its removal of graph.bmp and that of graph.dat, is the one exception: the next
// touch cannot tell that removal from the user's, so it keeps graph.dat, the marks, and says it
// cannot tell whether the pair belongs together.
TEST_F(ProjectSave, ARollbackKilledAtAnyStepIsFinishedByTheNextTouch) {
    for (const Before& before : kBefore) {
        for (int m = 0;; ++m) {
            SCOPED_TRACE(std::string(before.what) + ", rollback killed at step " + std::to_string(m));
            put(before.pair);
            reports_.clear();
            save_killed_at(Step::mark_done);  // the new pair in place, the record not yet done
            int step = 0;
            project_save::set_step_hook([&](Step, const fs::path&) -> int {
                if (step++ == m) throw Killed{};
                return 0;
            });
            bool killed = false;
            try {
                touch();
            } catch (const Killed&) {
                killed = true;
            }
            project_save::set_step_hook(nullptr);
            EXPECT_TRUE(kept_somewhere(before.pair));
            const bool marks_alone = !before.pair.bitmap && !fs::exists(path("graph.bmp")) && fs::exists(path("graph.dat"));
            // Once the user is told, the record says "done": a later touch only removes it.
            const bool record_stands = fs::exists(path(".graph.dat~project-save"));
            const bool told = record_stands && folder_.read(".graph.dat~project-save").find("\ndone\n") != std::string::npos;
            EXPECT_EQ(touch(), record_stands && !told ? Outcome::put_back : Outcome::clear);
            EXPECT_EQ(pair(), marks_alone ? (Pair{std::nullopt, kNewPair.data}) : before.pair);
            EXPECT_GE(reports_of(Outcome::put_back), 1) << "never told";
            if (marks_alone) {
                EXPECT_EQ(reports_.back().pair, PairOnDisk::changed_since);
                EXPECT_EQ(side_files(), std::set<std::string>{".graph.dat~project-save.told"});
            } else {
                EXPECT_TRUE(side_files().empty());
            }
            if (!killed) break;
        }
    }
}

// A step that fails: before anything is replaced nothing was saved; after, the save takes back
// what it replaced at once. A failure once the save is finished costs nothing but leftovers,
// which the next touch removes.
TEST_F(ProjectSave, AStepThatFailsOnceLeavesTheOldPairAndSaysSo) {
    for (const Before& before : kBefore) {
        const auto steps = steps_of_a_save(before.pair);
        for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
            SCOPED_TRACE(std::string(before.what) + ", failing at step " + std::to_string(n));
            put(before.pair);
            reports_.clear();
            int step = 0;
            project_save::set_step_hook([&](Step, const fs::path&) { return step++ == n ? EIO : 0; });
            const bool saved = save();
            project_save::set_step_hook(nullptr);
            const bool finished = steps[n].first == Step::remove_copy || steps[n].first == Step::remove_record;
            EXPECT_EQ(saved, finished);
            EXPECT_EQ(pair(), finished ? kNewPair : before.pair);
            if (!finished) {
                ASSERT_EQ(reports_.size(), 1u);
                EXPECT_EQ(reports_[0].outcome, Outcome::save_failed);
                EXPECT_EQ(reports_[0].failure, (StepFailure{StepFailure::Why::system, steps[n].second, EIO}));
                EXPECT_TRUE(reports_[0].put_back_done);
                EXPECT_TRUE(reports_[0].left().empty());
            }
            touch();
            EXPECT_TRUE(side_files().empty());
            EXPECT_EQ(pair(), finished ? kNewPair : before.pair);
        }
    }
}

// The save fails where it has replaced something, and a step of its rollback fails for good
// (a folder that may no longer be written): the user is told what the pair's names hold and
// exactly which files are kept; once the fault is gone, the next touch finishes.
TEST_F(ProjectSave, ARollbackThatCannotFinishSaysWhatStandsAndTheNextTouchFinishes) {
    const Step rollback_steps[] = {Step::put_back_old_file, Step::remove_new_file, Step::sync_put_back};
    for (const Before& before : kBefore) {
        const auto steps = steps_of_a_save(before.pair);
        for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
            if (steps[n].first != Step::place_new_file && steps[n].first != Step::mark_done)
                continue;
            for (const Step failing : rollback_steps) {
                SCOPED_TRACE(std::string(before.what) + ", failing at step " + std::to_string(n) +
                             ", rollback step " + std::to_string(static_cast<int>(failing)));
                put(before.pair);
                reports_.clear();
                int step = 0;
                project_save::set_step_hook([&](Step which, const fs::path&) {
                    if (step++ == n) return ENOSPC;
                    return which == failing ? EACCES : 0;
                });
                EXPECT_FALSE(save());
                ASSERT_EQ(reports_.size(), 1u);
                EXPECT_TRUE(kept_somewhere(before.pair));
                expect_claims_true(reports_[0], before.pair);
                // The same fault at the next touch: told again, nothing lost.
                reports_.clear();
                step = -1000;
                const Outcome again = touch();
                if (!reports_.empty()) expect_claims_true(reports_[0], before.pair);
                EXPECT_TRUE(again == Outcome::clear || again == Outcome::put_back);
                project_save::set_step_hook(nullptr);
                touch();
                EXPECT_EQ(pair(), before.pair);
                EXPECT_TRUE(side_files().empty());
            }
        }
    }
}

// Another program's touch at every step of a save: while the record stands it finds the save
// running and changes nothing; before, there is nothing to find. The save then finishes.
TEST_F(ProjectSave, ATouchDuringASaveLeavesItAloneAndTheSaveFinishes) {
    for (const Before& before : kBefore) {
        const auto steps = steps_of_a_save(before.pair);
        for (int n = 0; n < static_cast<int>(steps.size()); ++n) {
            SCOPED_TRACE(std::string(before.what) + ", touched at step " + std::to_string(n));
            put(before.pair);
            reports_.clear();
            int step = 0;
            std::optional<Outcome> found;
            project_save::set_step_hook([&](Step at, const fs::path&) {
                if (step++ == n) {
                    const Folder seen = folder();
                    std::vector<SaveReport> told;
                    found = settle_project(bitmap(), [&](const SaveReport& r) { told.push_back(r); }).outcome;
                    // Between the claim's making and its lock, the claim looks like a stopped
                    // save's and goes; the save then claims the name again.
                    if (at != Step::lock_claim) {
                        EXPECT_EQ(folder(), seen) << "the touch changed the folder";
                    }
                    EXPECT_EQ(told.size(), *found == Outcome::busy ? 1u : 0u);
                }
                return 0;
            });
            EXPECT_TRUE(save());
            project_save::set_step_hook(nullptr);
            const Step at = steps[n].first;
            const bool record_stands = at != Step::write_new_file && at != Step::write_record &&
                                       at != Step::name_record && at != Step::lock_claim;
            EXPECT_EQ(found, record_stands ? Outcome::busy : Outcome::clear);
            EXPECT_EQ(pair(), kNewPair);
            EXPECT_TRUE(side_files().empty());
        }
    }
}

// A real second program: while this one's save stands between placing the project file and
// the bitmap, the other's touch says it is running and changes nothing; when the save
// finishes, the new pair stands; when it is killed there, the other's touch takes it back.
TEST_F(ProjectSave, ASecondProcessNeverTakesBackASaveThatRunsOnlyOneThatDied) {
    const Pair before = kBefore[0].pair;
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "finishes");
        put(before);
        reports_.clear();
        HeldSave held(*this, Step::place_new_file, 2);
        ASSERT_TRUE(held.held());
        const Folder seen = folder();
        EXPECT_EQ(pair(), (Pair{before.bitmap, kNewPair.data}));  // between its two renames
        EXPECT_EQ(touch(), Outcome::busy);
        EXPECT_EQ(reports_of(Outcome::busy), 1);
        EXPECT_EQ(folder(), seen);
        if (killed) {
            held.kill();
        } else {
            held.let_go();
        }
        const bool landed = held.landed();
        if (killed) {
            EXPECT_EQ(touch(), Outcome::put_back);
            EXPECT_EQ(pair(), before);
        } else {
            EXPECT_TRUE(landed);
            EXPECT_EQ(pair(), kNewPair);
            EXPECT_EQ(touch(), Outcome::clear);
        }
        EXPECT_TRUE(side_files().empty());
    }
}

// Between a stopped save and the touch, the user changes a file of the pair: an edit in place
// that keeps size and inode, or a file removed and made again. The touch cannot judge the pair
// the user worked on, and changes none of it: the user's file stays as it is, the other as the
// save wrote it, both old files are kept and named.
TEST_F(ProjectSave, AFileTheUserChangedAfterAStoppedSaveIsLeftAsItStands) {
    struct Case {
        const char* what;
        const char* changed;  // graph.bmp or graph.dat
        bool made_again;
    };
    const Case cases[] = {
        {"picture edited in place", "graph.bmp", false},
        {"marks edited in place", "graph.dat", false},
        {"picture removed and made again", "graph.bmp", true},
    };
    const Pair before = kBefore[0].pair;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(before);
        reports_.clear();
        save_killed_at(Step::mark_done);
        const std::string edit = c.changed == std::string("graph.bmp") ? "BM NEW PICTURE" : "NEW MARKS";
        if (c.made_again) {
            fs::remove(path(c.changed));
            folder_.write(c.changed, edit);
        } else {
            const int fd = ::open(path(c.changed).c_str(), O_WRONLY);  // no truncation: same inode
            ASSERT_EQ(::pwrite(fd, edit.data(), edit.size(), 0), static_cast<ssize_t>(edit.size()));
            ::close(fd);
        }
        EXPECT_EQ(touch(), Outcome::put_back);
        EXPECT_EQ(folder_.read(c.changed), edit);
        const bool bitmap_changed = c.changed == std::string("graph.bmp");
        EXPECT_EQ(bitmap_changed ? pair().data : pair().bitmap, bitmap_changed ? kNewPair.data : kNewPair.bitmap);
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].pair, PairOnDisk::changed_since);
        ASSERT_EQ(reports_[0].left().size(), 2u);
        std::set<std::string> copies;
        for (const NameOutcome& name : reports_[0].left()) {
            const bool changed = name.name == path(c.changed);
            EXPECT_EQ(name.what, changed ? NameOutcome::What::left : NameOutcome::What::kept_with_pair);
            EXPECT_EQ(folder_.read(name.copy.filename().string()),
                      name.name == path("graph.bmp") ? *before.bitmap : *before.data);
            copies.insert(name.copy.filename().string());
        }
        copies.insert(".graph.dat~project-save.told");
        EXPECT_EQ(side_files(), copies);
        // The copies kept stand in no later save's way, and no touch removes them.
        EXPECT_TRUE(save());
        EXPECT_EQ(touch(), Outcome::clear);
        EXPECT_EQ(side_files().size(), 2u);
    }
}

// Another program writes a file of the pair, keeping its size, while a save that then fails
// is under way: its rollback leaves that file and says so instead of "as they were".
TEST_F(ProjectSave, AnotherProgramsWriteDuringAFailingSaveIsLeftAndTold) {
    const Pair before = kBefore[0].pair;
    put(before);
    int places = 0;
    project_save::set_step_hook([&](Step step, const fs::path&) {
        if (step != Step::place_new_file || ++places != 2) return 0;
        folder_.write("graph.dat", "NEW MARKS");  // the save placed its own just before
        return EPERM;
    });
    EXPECT_FALSE(save());
    project_save::set_step_hook(nullptr);
    EXPECT_EQ(pair(), (Pair{before.bitmap, "NEW MARKS"}));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_TRUE(reports_[0].put_back_done);
    ASSERT_EQ(reports_[0].left().size(), 1u);
    EXPECT_EQ(reports_[0].left()[0].name, path("graph.dat"));
    EXPECT_EQ(folder_.read(reports_[0].left()[0].copy.filename().string()), *before.data);
}

// A file the user makes under a name that held none when the save began is never replaced.
TEST_F(ProjectSave, AFileMadeUnderANewNameDuringTheSaveIsNeverReplaced) {
    put(kBefore[2].pair);
    project_save::set_step_hook([&](Step step, const fs::path&) {
        if (step == Step::place_new_file && !fs::exists(path("graph.dat"))) folder_.write("graph.dat", "mine");
        return 0;
    });
    EXPECT_FALSE(save());
    project_save::set_step_hook(nullptr);
    EXPECT_EQ(pair(), (Pair{std::nullopt, "mine"}));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].failure.error, EEXIST);
    EXPECT_TRUE(reports_[0].put_back_done);
    EXPECT_TRUE(side_files().empty());
}

// A name whose old file's copy is missing cannot be put back: with the copy of the old project
// file gone after the stop, or never made (a record an earlier version's refused save left,
// another save having written the same pair), the touch leaves both names as they stand, says
// so once, and ends the record: no later touch or save is held up by it.
TEST_F(ProjectSave, ANameWhoseCopyIsMissingIsLeftAndTheRecordEnds) {
    const Pair before = kBefore[0].pair;
    struct Case {
        const char* what;
        std::function<void()> leave;
        What bitmap;
    };
    const Case cases[] = {
        {"the project file's copy removed after the stop",
         [&] {
             save_killed_at(Step::mark_done);
             for (const std::string& name : side_files())
                 if (name.ends_with(".1")) fs::remove(path(name));
         },
         What::kept_with_pair},
        {"no copy ever made",
         [&] {
             put(kNewPair);
             write(".graph.dat~project-save",
                   record_of("undo", {"bitmap " + written(true, *kNewPair.bitmap) + " " + counted("graph.bmp"),
                                      old_line(*before.bitmap), "project " + written(true, *kNewPair.data),
                                      old_line(*before.data)}));
         },
         What::copy_refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(before);
        reports_.clear();
        c.leave();
        EXPECT_EQ(touch(), Outcome::put_back);
        ASSERT_EQ(reports_.size(), 1u);
        const SaveReport& told = reports_[0];
        EXPECT_TRUE(told.put_back_done);
        ASSERT_EQ(told.names.size(), 2u);
        EXPECT_EQ(told.names[0].what, c.bitmap);
        EXPECT_EQ(told.names[1].what, What::copy_refused);
        EXPECT_EQ(told.names[1].copy_seen, NameOutcome::CopySeen::missing);
        EXPECT_TRUE(told.names[1].copy.empty()) << "a missing copy named";
        EXPECT_EQ(told.pair, PairOnDisk::as_saved);
        EXPECT_EQ(pair(), kNewPair);
        EXPECT_FALSE(fs::exists(path(".graph.dat~project-save"))) << "the record stands";
        EXPECT_EQ(touch(), Outcome::clear);
        EXPECT_EQ(reports_.size(), 1u) << "told again";
        EXPECT_TRUE(save(kOtherPair));
        EXPECT_EQ(pair(), kOtherPair);
    }
}

// Two windows of one project, the same picture and marks: B asks whether to replace the pair,
// A's save lands meanwhile, then B is answered. B is refused before it placed anything: both
// names stay as A wrote them, and B's record and new files go with the refusal, so that the
// next touch finds nothing and the next save lands. Also where A's save left the bitmap alone
// (it held the picture already) and wrote the project file only.
TEST_F(ProjectSave, ASaveRefusedBeforeItPlacedAnythingLeavesTheNamesAndEndsItsRecord) {
    struct Case {
        const char* what;
        Pair before;
    };
    const Case cases[] = {{kBefore[0].what, kBefore[0].pair},
                          {kBefore[1].what, kBefore[1].pair},
                          {kBefore[2].what, kBefore[2].pair},
                          {"beside its own picture", {kNewPair.bitmap, "old marks"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.before);
        reports_.clear();
        const PairSeen seen_by_b = pair_seen(bitmap());
        EXPECT_TRUE(save());  // A's
        EXPECT_FALSE(save_project_pair(bitmap(), seen_by_b, *kNewPair.bitmap, *kNewPair.data, tell_));
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].outcome, Outcome::save_failed);
        EXPECT_EQ(reports_[0].failure.why, StepFailure::Why::changed_since_chosen);
        EXPECT_TRUE(reports_[0].put_back_done);
        EXPECT_TRUE(reports_[0].left().empty());
        EXPECT_EQ(pair(), kNewPair);
        EXPECT_EQ(folder(), (Folder{{"graph.bmp", *kNewPair.bitmap}, {"graph.dat", *kNewPair.data}}))
            << "the refused save left something beside the pair";
        EXPECT_EQ(touch(), Outcome::clear);
        EXPECT_TRUE(save(kOtherPair));
        EXPECT_EQ(reports_.size(), 1u);
    }
}

// The same two windows, B stopped in its own clean-up after its refusal (at each step of it
// that runs): its new files, never placed, still stand, so the next touch finds that B filled
// no name, whatever bytes stand there (A's, the same as B's or not): nothing of B's is in
// either, the pair belongs together as A wrote it, and no told file keeps the project shut.
TEST_F(ProjectSave, ARefusedSaveStoppedInItsCleanUpIsFoundToHaveFilledNoName) {
    struct Case {
        const char* what;
        Pair b_saves;
    };
    const Case cases[] = {{"the same pair as A's", kNewPair}, {"another picture, the same marks", {"BM B's picture", kNewPair.data}}};
    for (const Case& c : cases) {
        for (const Step kill_at : {Step::mark_put_back, Step::drop_copy, Step::drop_record}) {
            SCOPED_TRACE(std::string(c.what) + ", killed at step " + std::to_string(static_cast<int>(kill_at)));
            put(kBefore[0].pair);
            reports_.clear();
            const PairSeen seen_by_b = pair_seen(bitmap());
            EXPECT_TRUE(save());  // A's
            project_save::set_step_hook([kill_at](Step step, const fs::path&) -> int {
                if (step == kill_at) throw Killed{};
                return 0;
            });
            EXPECT_THROW(save_project_pair(bitmap(), seen_by_b, *c.b_saves.bitmap, *c.b_saves.data, tell_), Killed);
            project_save::set_step_hook(nullptr);

            reports_.clear();
            const SaveReport report = settle_project(bitmap(), tell_);
            if (report.outcome == Outcome::put_back) {
                ASSERT_EQ(report.names.size(), 2u);
                for (const NameOutcome& name : report.names) EXPECT_EQ(name.what, NameOutcome::What::as_before);
                EXPECT_EQ(report.pair, PairOnDisk::as_before);
            } else {
                EXPECT_EQ(report.outcome, Outcome::clear);
            }
            EXPECT_EQ(pair(), kNewPair);
            EXPECT_EQ(folder(), (Folder{{"graph.bmp", *kNewPair.bitmap}, {"graph.dat", *kNewPair.data}}));
            EXPECT_EQ(touch(), Outcome::clear);
        }
    }
}

// A placement whose call fails, before it takes effect or after it (a network file system that
// loses a rename's reply): the save's own put-back judges each name from the disk. A name the
// save filled gets its old file back (or loses the new one, where it held none), one it never
// filled is left, and nothing the save replaced goes with its record.
TEST_F(ProjectSave, APlacementReportedFailedIsPutBackAsTheDiskShowsIt) {
    for (const Before& before : kBefore) {
        for (const int failing : {1, 2}) {
            for (const bool took_effect : {false, true}) {
                SCOPED_TRACE(std::string(before.what) + ", placement " + std::to_string(failing) +
                             (took_effect ? ", after it took effect" : ", before it took effect"));
                put(before.pair);
                reports_.clear();
                int places = 0;
                project_save::set_step_hook([&](Step step, const fs::path& file) {
                    if (step != Step::place_new_file || ++places != failing) return 0;
                    const std::string target = file.filename().string();
                    const std::string& bytes = target == "graph.bmp" ? *kNewPair.bitmap : *kNewPair.data;
                    if (took_effect)
                        for (const auto& [name, held] : folder())
                            if (name != target && held == bytes) fs::rename(path(name), file);
                    return EIO;
                });
                EXPECT_FALSE(save());
                project_save::set_step_hook(nullptr);
                ASSERT_EQ(reports_.size(), 1u);
                EXPECT_TRUE(reports_[0].put_back_done);
                EXPECT_TRUE(reports_[0].left().empty());
                EXPECT_EQ(pair(), before.pair);
                Folder pair_alone;
                if (before.pair.bitmap) pair_alone["graph.bmp"] = *before.pair.bitmap;
                if (before.pair.data) pair_alone["graph.dat"] = *before.pair.data;
                EXPECT_EQ(folder(), pair_alone);
            }
        }
    }
}

// graph.bmp and graph.png share graph.dat, and so one record: a stopped save of either is
// taken back at the touch of the other.
TEST_F(ProjectSave, BitmapsThatShareAProjectFileShareItsRecord) {
    put({"BM other picture", "old marks"});
    folder_.write("graph.png", "old png");
    save_killed_at(Step::mark_done, "graph.png");
    ASSERT_EQ(folder_.read("graph.dat"), "new marks");
    ASSERT_EQ(folder_.read("graph.png"), "BM new picture");
    EXPECT_EQ(touch("graph.bmp"), Outcome::put_back);
    EXPECT_EQ(folder_.read("graph.dat"), "old marks");
    EXPECT_EQ(folder_.read("graph.png"), "old png");
    EXPECT_EQ(folder_.read("graph.bmp"), "BM other picture");
    EXPECT_TRUE(side_files().empty());

    // And a save of the other waits for it while it runs.
    reports_.clear();
    int step = 0;
    project_save::set_step_hook([&](Step, const fs::path&) {
        const std::string png = path("graph.png").string();
        if (++step == 6) {
            EXPECT_FALSE(save_project_pair(png, pair_seen(png), "png", "marks", tell_));
        }
        return 0;
    });
    EXPECT_TRUE(save());
    project_save::set_step_hook(nullptr);
    EXPECT_EQ(reports_of(Outcome::busy), 1);
    EXPECT_EQ(folder_.read("graph.png"), "old png");
    EXPECT_EQ(pair(), kNewPair);
}

// What cannot be taken as a record is left alone and told: a link, a folder, text that is not
// a record, a record as an earlier version wrote it, and every record that would reach a file
// outside the project's own names: a name with a folder in it (up, down, absolute, through a
// link), a NUL or a backslash in it, the project file as a bitmap, a token with a folder in it.
// The files such a record names hold exactly the bytes it claims, so a touch that took it
// would remove or replace them. Nor is a text taken that the writer would spell otherwise.
TEST_F(ProjectSave, WhatCannotBeTakenAsARecordIsLeftAlone) {
    const std::string outside = (folder_.path() / "outside").string();
    const std::string up = "../" + folder_.path().filename().string() + "/outside/graph.png";
    struct Case {
        const char* what;
        std::function<void(const fs::path& record)> make;
        StepFailure::Why why;
    };
    const auto text = [](std::string bytes) {
        return [bytes](const fs::path& record) { std::ofstream(record, std::ios::binary) << bytes; };
    };
    const auto bitmap_line = [](const std::string& name, bool held = false) {
        return "bitmap " + written(held, *kNewPair.bitmap) + " " + counted(name);
    };
    const std::string project_line = "project " + written(true, *kNewPair.data);
    const Case cases[] = {
        {"a link", [](const fs::path& record) { fs::create_symlink("graph.bmp", record); }, StepFailure::Why::not_regular_file},
        {"a folder", [](const fs::path& record) { fs::create_directory(record); }, StepFailure::Why::not_regular_file},
        {"not a record", text("hello\n"), StepFailure::Why::not_a_record},
        {"an earlier version's record",
         text("tessara project save\nundo\n0 11 " + bytes_digest(*kNewPair.bitmap) + " " + counted("graph.bmp") + " " +
              counted(".graph.dat~project-save.1a2b-42.0") + "\n"),
         StepFailure::Why::not_a_record},
        {"a bitmap up and out of the folder", text(record_of("undo", {bitmap_line(up)})), StepFailure::Why::not_a_record},
        {"an absolute bitmap name", text(record_of("undo", {bitmap_line(outside + "/graph.png")})), StepFailure::Why::not_a_record},
        {"a bitmap in a linked folder", text(record_of("undo", {bitmap_line("sub/graph.png")})), StepFailure::Why::not_a_record},
        {"a NUL inside the name", text(record_of("undo", {bitmap_line(std::string("graph.\0xy", 9))})), StepFailure::Why::not_a_record},
        {"a leading backslash", text(record_of("undo", {bitmap_line("\\graph.bmp")})), StepFailure::Why::not_a_record},
        {"the project file as a bitmap", text(record_of("undo", {bitmap_line("graph.dat")})), StepFailure::Why::not_a_record},
        {"a token with a folder in it", text(record_of("undo", {project_line}, "1a/../../x-1")), StepFailure::Why::not_a_record},
        {"lines out of their order", text(record_of("undo", {project_line, bitmap_line("graph.bmp")})), StepFailure::Why::not_a_record},
        {"a size spelt with a leading zero",
         text(record_of("undo", {"bitmap 0 011 " + bytes_digest(*kNewPair.bitmap) + " " + counted("graph.bmp")})),
         StepFailure::Why::not_a_record},
        // Caught by the digest's own check (lower-case hex, as the writer writes it).
        {"a digest in capitals",
         text(record_of("undo", {"project 1 9 " + upper(bytes_digest(*kNewPair.data))})),
         StepFailure::Why::not_a_record},
        // Caught only by the round trip: the number reads as 1, but the writer writes "1".
        {"a held flag spelt with a leading zero",
         text(record_of("undo", {"project 01 9 " + bytes_digest(*kNewPair.data)})),
         StepFailure::Why::not_a_record},
        {"a bitmap name with a trailing blank", text(record_of("undo", {bitmap_line("graph.bmp ")})),
         StepFailure::Why::not_a_record},
        {"the project file with a trailing blank as a bitmap", text(record_of("undo", {bitmap_line("graph.dat ")})),
         StepFailure::Why::not_a_record},
        {"a newline in the bitmap's name", text(record_of("undo", {bitmap_line("graph.\nmp")})),
         StepFailure::Why::not_a_record},
        {"another line after the record", text(record_of("undo", {project_line, "rm -rf"})), StepFailure::Why::not_a_record},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        fs::create_directory(outside);
        fs::create_directory_symlink(outside, path("sub"));
        for (const char* name : {"graph.png", "graph.dat"}) std::ofstream(fs::path(outside) / name) << *kNewPair.bitmap;
        // A file under the name a NUL inside the bitmap's name would cut it to.
        folder_.write("graph.", *kNewPair.bitmap);
        reports_.clear();
        c.make(path(".graph.dat~project-save"));
        const Folder seen = folder();
        EXPECT_EQ(touch(), Outcome::record_refused);
        EXPECT_EQ(folder(), seen);
        for (const char* name : {"graph.png", "graph.dat"})
            EXPECT_TRUE(fs::exists(fs::path(outside) / name)) << name << " outside the project removed";
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].outcome, Outcome::record_refused);
        EXPECT_EQ(reports_[0].failure.why, c.why);
        EXPECT_EQ(reports_[0].failure.file, path(".graph.dat~project-save"));
        EXPECT_FALSE(save());  // nor saved while it stands
        EXPECT_EQ(pair(), kBefore[0].pair);
        fs::remove_all(outside);
    }
    // Lines as the writer writes them, naming the project's own files, are a record: a finished
    // save's, whose copy goes with it; the bitmap named by its project file, graph.png too.
    for (const std::string bitmap : {"graph.bmp", "graph.png"}) {
        SCOPED_TRACE(bitmap);
        put(kBefore[0].pair);
        folder_.write(".graph.dat~project-save.1a2b-42.0", "BM old picture");
        folder_.write(".graph.dat~project-save.1a2b-42.1", "old marks");
        text(record_of("done", {"bitmap " + written(true, "x") + " " + counted(bitmap), project_line}))(
            path(".graph.dat~project-save"));
        reports_.clear();
        EXPECT_EQ(touch(), Outcome::clear);
        EXPECT_TRUE(reports_.empty());
        EXPECT_TRUE(side_files().empty());
        EXPECT_EQ(pair(), kBefore[0].pair);
    }
}

// Between the look and the lock, the record the touch found goes (as a save that finishes
// removes its own): the touch acts on what the name holds now, not on the file it locked.
TEST_F(ProjectSave, ATouchActsOnlyOnTheRecordItsNameStillHolds) {
    put(kBefore[0].pair);
    save_killed_at(Step::mark_done);  // the new pair in place, the record still "undo"
    bool moved = false;
    project_save::set_step_hook([&](Step step, const fs::path& file) {
        if (step == Step::lock_record && !moved) {
            moved = true;
            fs::rename(file, path("moved away"));
        }
        return 0;
    });
    EXPECT_EQ(touch(), Outcome::clear);
    project_save::set_step_hook(nullptr);
    EXPECT_TRUE(moved);
    EXPECT_EQ(pair(), kNewPair);
    EXPECT_TRUE(reports_.empty());
}

// Each name is told what became of it: put back, removed, left as the user changed it (the
// other then left as the save wrote it), or untouched by a save stopped before it replaced
// anything, never "put back" for a name that the save had not replaced; and the pair is told
// as it stands, neither file where a first save's are gone.
TEST_F(ProjectSave, ThePutBackTellsWhatBecameOfEachName) {
    using What = NameOutcome::What;
    struct Case {
        const char* what;
        Pair before;
        int placed;       // new files placed before the stop
        bool edit_marks;  // the user writes graph.dat after the save stopped
        What bitmap, data;
        PairOnDisk pair;
    };
    const Case cases[] = {
        {"stopped before placing anything", kBefore[0].pair, 0, false,
         What::as_before, What::as_before, PairOnDisk::as_before},
        {"stopped once both were placed", kBefore[0].pair, 2, false,
         What::put_back, What::put_back, PairOnDisk::as_before},
        {"first save stopped once placed", kBefore[2].pair, 2, false,
         What::removed, What::removed, PairOnDisk::neither},
        {"first save stopped between its renames", kBefore[2].pair, 1, false,
         What::as_before, What::removed, PairOnDisk::neither},
        {"marks changed by the user since", kBefore[0].pair, 2, true,
         What::kept_with_pair, What::left, PairOnDisk::changed_since},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.before);
        reports_.clear();
        int places = 0;
        project_save::set_step_hook([&](Step step, const fs::path&) -> int {
            if ((step == Step::place_new_file && ++places > c.placed) || step == Step::mark_done) throw Killed{};
            return 0;
        });
        EXPECT_THROW(save(), Killed);
        project_save::set_step_hook(nullptr);
        if (c.edit_marks) folder_.write("graph.dat", "NEW MARKS");
        EXPECT_EQ(touch(), Outcome::put_back);
        ASSERT_EQ(reports_.size(), 1u);
        ASSERT_EQ(reports_[0].names.size(), 2u);
        EXPECT_EQ(reports_[0].names[0].name, path("graph.bmp"));
        EXPECT_EQ(reports_[0].names[0].what, c.bitmap);
        EXPECT_EQ(reports_[0].names[1].name, path("graph.dat"));
        EXPECT_EQ(reports_[0].names[1].what, c.data);
        EXPECT_EQ(reports_[0].pair, c.pair);
        EXPECT_EQ(pair().bitmap, c.bitmap == What::kept_with_pair ? kNewPair.bitmap : c.before.bitmap);
    }
}

// A copy that cannot be removed once the put-back is told keeps the record, marked done: a
// later touch only tries the removal again, quietly, and does not tell the put-back again.
TEST_F(ProjectSave, AfterThePutBackALaterTouchOnlyRemovesWhatIsLeft) {
    put(kBefore[0].pair);
    save_killed_at(Step::mark_done);
    project_save::set_step_hook([](Step step, const fs::path&) { return step == Step::drop_copy ? EACCES : 0; });
    EXPECT_EQ(touch(), Outcome::put_back);
    EXPECT_EQ(pair(), kBefore[0].pair);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_FALSE(side_files().empty());
    EXPECT_EQ(touch(), Outcome::clear);
    project_save::set_step_hook(nullptr);
    EXPECT_EQ(touch(), Outcome::clear);
    EXPECT_EQ(reports_.size(), 1u) << "told again";
    EXPECT_TRUE(side_files().empty());
    EXPECT_EQ(pair(), kBefore[0].pair);
}

// Saving again beside the picture shown writes the project file alone, under the record's
// lock, and only while the bitmap is still that picture, as it stands once the lock is taken.
TEST_F(ProjectSave, TheProjectFileAloneIsSavedOnlyBesideThePictureShown) {
    const SavingAgain shown{bytes_digest("BM old picture"), bytes_digest("old marks")};
    put(kBefore[0].pair);
    struct stat bitmap_before {};
    ::stat(path("graph.bmp").c_str(), &bitmap_before);
    std::optional<Outcome> touched;
    project_save::set_step_hook([&](Step step, const fs::path&) {
        if (step == Step::place_new_file) touched = settle_project(bitmap(), [](const SaveReport&) {}).outcome;
        return 0;
    });
    EXPECT_TRUE(save_project_file(bitmap(), shown, "new marks", tell_));
    project_save::set_step_hook(nullptr);
    EXPECT_EQ(touched, Outcome::busy);
    EXPECT_EQ(pair(), (Pair{"BM old picture", "new marks"}));
    struct stat bitmap_after {};
    ::stat(path("graph.bmp").c_str(), &bitmap_after);
    EXPECT_EQ(bitmap_after.st_ino, bitmap_before.st_ino);
    EXPECT_TRUE(side_files().empty());
    EXPECT_TRUE(reports_.empty());

    // Another program's whole save of another picture, finished just before this one's lock.
    put(kBefore[0].pair);
    project_save::set_step_hook([&](Step step, const fs::path&) {
        if (step == Step::write_record) {
            folder_.write("graph.bmp", "BM their picture");
            folder_.write("graph.dat", "their marks");
        }
        return 0;
    });
    EXPECT_FALSE(save_project_file(bitmap(), shown, "new marks", tell_));
    project_save::set_step_hook(nullptr);
    EXPECT_EQ(pair(), (Pair{"BM their picture", "their marks"}));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].outcome, Outcome::save_failed);
    EXPECT_EQ(reports_[0].failure, (StepFailure{StepFailure::Why::picture_changed, path("graph.bmp"), 0}));
    EXPECT_TRUE(reports_[0].put_back_done);
    EXPECT_TRUE(side_files().empty());
}

// Copies that stand without a record were made by no save of this program: never removed.
TEST_F(ProjectSave, CopiesWithoutARecordAreNeverRemoved) {
    put(kBefore[0].pair);
    folder_.write(".graph.dat~project-save.1.0", "someone's");
    EXPECT_EQ(touch(), Outcome::clear);
    EXPECT_TRUE(save());
    EXPECT_EQ(folder_.read(".graph.dat~project-save.1.0"), "someone's");
}

// The old files' copies are second names of the same files where the file system gives them;
// neither the record nor a copy is ever made over a file that stands under its name.
TEST_F(ProjectSave, OldFilesAreKeptAsSecondNamesAndNoSaveFileEverReplacesAnother) {
    put(kBefore[0].pair);
    struct stat old_bitmap {};
    ASSERT_EQ(::stat(path("graph.bmp").c_str(), &old_bitmap), 0);
    bool linked = false;
    project_save::set_step_hook([&](Step step, const fs::path&) {
        if (step == Step::place_new_file) {
            for (const std::string& name : side_files()) {
                struct stat copy {};
                if (::stat(path(name).c_str(), &copy) == 0 && copy.st_ino == old_bitmap.st_ino) linked = true;
            }
        }
        if (step == Step::name_record) folder_.write(".graph.dat~project-save", "someone's");
        return 0;
    });
    EXPECT_FALSE(save());
    EXPECT_EQ(folder_.read(".graph.dat~project-save"), "someone's");
    EXPECT_EQ(pair(), kBefore[0].pair);
    fs::remove(path(".graph.dat~project-save"));

    // Nor is a file that stands under a copy's name when the save comes to make that copy.
    std::string copy;
    project_save::set_step_hook([&](Step step, const fs::path&) {
        if (step == Step::keep_old_file && copy.empty()) {
            // The copies' names end with the save's token, the record's third line.
            const std::string record = folder_.read(".graph.dat~project-save");
            const std::size_t token = record.find("undo\n") + 5;
            copy = ".graph.dat~project-save." + record.substr(token, record.find('\n', token) - token) + ".0";
            folder_.write(copy, "someone's");
        }
        return 0;
    });
    EXPECT_FALSE(save());
    EXPECT_EQ(folder_.read(copy), "someone's");
    EXPECT_EQ(pair(), kBefore[0].pair);
    fs::remove(path(copy));
    project_save::set_step_hook([&](Step step, const fs::path&) {
        if (step == Step::place_new_file) {
            for (const std::string& name : side_files()) {
                struct stat copy {};
                if (::stat(path(name).c_str(), &copy) == 0 && copy.st_ino == old_bitmap.st_ino) linked = true;
            }
        }
        return 0;
    });
    EXPECT_TRUE(save());
    EXPECT_TRUE(linked);
}

// A file system without hard links or a rename that never replaces (FAT, some network and
// user-space file systems): the save keeps copies of the old files and gives new names by a
// checked rename under its lock. There a save finishes; stopped at any system call of its file
// steps, nothing of the old pair is lost and the next touch leaves the pair whole, as before or
// as saved, with nothing beside it.
TEST_F(ProjectSave, WithoutLinksOrRenameWithoutReplacingASaveStoppedAnywhereIsWholeAtTheNextTouch) {
    using platform::FileCall;
    struct Refusal {
        int rename_error, link_error;
    };
    const Refusal refusals[] = {{EINVAL, EPERM}, {ENOSYS, ENOTSUP}, {EPERM, EMLINK}};
    for (const Refusal& r : refusals) {
        const auto refused = [r](FileCall call) {
            return call == FileCall::rename_noreplace ? r.rename_error : call == FileCall::link ? r.link_error : 0;
        };
        for (const Before& before : kBefore) {
            SCOPED_TRACE(std::string(before.what) + ", rename refused with " + std::to_string(r.rename_error) +
                         ", links with " + std::to_string(r.link_error));
            int calls = 0;
            platform::set_file_call_hook([&](FileCall call, std::string_view) {
                ++calls;
                return refused(call);
            });
            put(before.pair);
            EXPECT_TRUE(save());
            EXPECT_EQ(pair(), kNewPair);
            EXPECT_TRUE(side_files().empty());
            const int calls_of_a_save = calls;
            for (int n = 0; n < calls_of_a_save; ++n) {
                SCOPED_TRACE("stopped at call " + std::to_string(n));
                put(before.pair);
                reports_.clear();
                int call = 0;
                platform::set_file_call_hook([&](FileCall which, std::string_view) {
                    if (call++ == n) throw Killed{};
                    return refused(which);
                });
                EXPECT_THROW(save(), Killed);
                platform::set_file_call_hook([&](FileCall which, std::string_view) { return refused(which); });
                // Once the save is done, its old files may go.
                const bool record_stands = fs::exists(path(".graph.dat~project-save"));
                const bool done = pair() == kNewPair &&
                                  (!record_stands || folder_.read(".graph.dat~project-save").find("\ndone\n") != std::string::npos);
                EXPECT_TRUE(done || kept_somewhere(before.pair)) << "a file of the old pair is lost";
                touch();
                const Pair now = pair();
                EXPECT_TRUE(now == before.pair || now == kNewPair) << now;
                EXPECT_TRUE(side_files().empty());
            }
            platform::set_file_call_hook(nullptr);
        }
    }
}

}  // namespace
}  // namespace tessara::testing

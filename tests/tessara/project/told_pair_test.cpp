// What a touch told of a pair it left mixed, or could not judge, holds at every later touch
// while the pair stands as that touch left it: found again as told, never as a pair that
// belongs together. A name changed, or a save of the pair that lands, ends it; a save that
// fails or stops does not.
#include "project_save_fixture.h"

namespace tessara::testing {
namespace {

using What = NameOutcome::What;
using Seen = NameOutcome::CopySeen;

const std::string kTold = ".graph.dat~project-save.told";
const Pair kOtherPair{"BM other picture", "other marks"};

class ToldPairTest : public ProjectSave {
protected:
    // A save stopped once it has placed `placed` new files (1: the project file, 2: both).
    void stop_after_placing(int placed, const Pair& saved = kNewPair) {
        int places = 0;
        project_save::set_step_hook([&](Step step, const fs::path&) -> int {
            if ((step == Step::place_new_file && ++places > placed) || step == Step::mark_done) throw Killed{};
            return 0;
        });
        EXPECT_THROW(save(saved), Killed);
        project_save::set_step_hook(nullptr);
    }

    // The name of the stopped save's copy of graph.dat.
    std::string copy_of_marks() const {
        for (const auto& [name, bytes] : folder())
            if (name.starts_with(".graph.dat~project-save.") && name.ends_with(".1")) return name;
        return {};
    }

    // Rewrites the file in place: its inode, and every other name of it, keep the new bytes.
    void edit_in_place(const fs::path& file, const std::string& bytes) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }

    SaveReport touch_report() { return settle_project(bitmap(), tell_); }

    // A save of kNewPair killed, in a child process, once it has placed `placed` new files.
    void save_killed_after_placing(int placed) {
        save_killed_in_child([placed] {
            project_save::set_step_hook([placed, places = 0](Step step, const fs::path&) mutable {
                if ((step == Step::place_new_file && ++places > placed) || step == Step::mark_done) ::_exit(9);
                return 0;
            });
        });
    }

    // graph.bmp saved by the user's program as editors save, by a rename.
    void picture_saved_by_rename(const std::string& bytes) {
        write("edited.bmp", bytes);
        fs::rename(path("edited.bmp"), path("graph.bmp"));
    }

    // The new files of both names of the pair that stand.
    std::vector<std::string> new_files_of_the_pair() const {
        std::vector<std::string> names = new_files_of("graph.bmp");
        for (const std::string& name : new_files_of("graph.dat")) names.push_back(name);
        return names;
    }

    // The stopped save's token, as its record says it.
    std::string token_of_the_record() const {
        const std::string record = read(".graph.dat~project-save");
        const std::size_t start = record.find("undo\n") + 5;
        return record.substr(start, record.find('\n', start) - start);
    }

    // The stopped save's writer's id taken since by the process `id`: its record's token, its
    // copies' and its new files' names say `id`, as they would had `id` written them.
    void writer_id_taken_by(pid_t id) {
        const std::string record_name = ".graph.dat~project-save";
        const std::string record = read(record_name);
        const std::string token = token_of_the_record();
        const std::size_t start = record.find(token);
        const std::string taken = token.substr(0, token.find('-') + 1) + std::to_string(id);
        write(record_name, record.substr(0, start) + taken + record.substr(start + token.size()));
        for (const auto& [name, bytes] : folder()) {
            if (name.find(token) != std::string::npos) {
                std::string renamed = name;
                fs::rename(path(name), path(renamed.replace(renamed.find(token), token.size(), taken)));
            }
        }
    }

    const std::string users_picture_ = "BM the user's picture";
};

// The ways a stopped save is left: the first touch tells the pair, and each later touch finds
// it as told (not told again by the touch, whose caller says it in a line), naming the copies
// kept, until a save of the pair lands.
TEST_F(ToldPairTest, APairLeftMixedOrNotJudgedIsFoundAsToldAtEveryLaterTouch) {
    struct Case {
        const char* what;
        std::function<void()> leave;
        PairOnDisk pair;
        std::vector<What> names;  // graph.bmp, graph.dat
        int copies_kept;
    };
    const Case cases[] = {
        {"graph.dat's hard-linked backup edited in place",
         [&] {
             fs::create_directory(path("backup"));
             fs::create_hard_link(path("graph.dat"), path("backup") / "graph.dat");
             stop_after_placing(1);
             edit_in_place(path("backup") / "graph.dat", "backup marks");
         },
         PairOnDisk::mixed, {What::as_before, What::copy_refused}, 1},
        {"a record of the earlier form, graph.dat linked",
         [&] {
             fs::create_directory(path("backup"));
             fs::create_hard_link(path("graph.dat"), path("backup") / "graph.dat");
             fs::create_hard_link(path("graph.bmp"), path(".graph.dat~project-save.1a2b-42.0"));
             fs::rename(path("graph.dat"), path(".graph.dat~project-save.1a2b-42.1"));
             write("graph.dat", *kNewPair.data);
             write(".graph.dat~project-save",
                   record_of("undo", {"bitmap " + written(true, *kNewPair.bitmap) + " " + counted("graph.bmp"),
                                      "project " + written(true, *kNewPair.data)}));
         },
         PairOnDisk::mixed, {What::as_before, What::copy_refused}, 1},
        {"graph.dat edited after the stop",
         [&] {
             stop_after_placing(2);
             write("graph.dat", "user's marks");
         },
         PairOnDisk::changed_since, {What::kept_with_pair, What::left}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        reports_.clear();
        c.leave();
        const Pair left = pair();

        const SaveReport first = touch_report();
        EXPECT_EQ(first.outcome, Outcome::put_back);
        EXPECT_EQ(first.pair, c.pair);
        ASSERT_EQ(first.names.size(), 2u);
        EXPECT_EQ(first.names[0].what, c.names[0]);
        EXPECT_EQ(first.names[1].what, c.names[1]);
        EXPECT_EQ(pair(), left) << "the touch changed a pair it cannot make whole";
        std::set<fs::path> named;
        for (const NameOutcome& name : first.left())
            if (!name.copy.empty()) named.insert(name.copy);
        EXPECT_EQ(static_cast<int>(named.size()), c.copies_kept);

        for (int touches = 2; touches <= 3; ++touches) {
            SCOPED_TRACE(touches);
            const SaveReport again = touch_report();
            EXPECT_EQ(again.outcome, Outcome::pair_as_told);
            EXPECT_EQ(again.pair, c.pair);
            EXPECT_EQ(again.pair_mixed(), c.pair == PairOnDisk::mixed);
            EXPECT_TRUE(again.told_before);
            EXPECT_EQ(std::set<fs::path>(again.kept.begin(), again.kept.end()), named);
        }
        EXPECT_EQ(reports_.size(), 1u) << "the touch told again in a box";

        EXPECT_TRUE(save());
        EXPECT_EQ(side_files().count(kTold), 0u) << "the save that landed left what was told";
        EXPECT_EQ(touch(), Outcome::clear);
        fs::remove_all(path("backup"));
    }
}

// A save killed after it placed `placed` of its files, graph.bmp then saved by the user's
// program as editors save, by a rename: the touch puts graph.dat back where the save never
// filled graph.bmp, and leaves it as the save wrote it where graph.bmp held the save's bytes.
TEST_F(ToldPairTest, APictureChangedByRenameIsJudgedByWhetherTheSaveFilledIt) {
    struct Case {
        const char* what;
        int placed;
        What marks;
        std::string marks_after;
    };
    const Case cases[] = {
        {"stopped between its placements", 1, What::put_back, *kBefore[0].pair.data},
        {"stopped once both were placed", 2, What::kept_with_pair, *kNewPair.data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        reports_.clear();
        save_killed_after_placing(c.placed);
        picture_saved_by_rename(users_picture_);

        const SaveReport report = touch_report();
        ASSERT_EQ(report.names.size(), 2u);
        EXPECT_EQ(report.names[0].what, What::left);
        EXPECT_EQ(report.names[1].what, c.marks);
        EXPECT_EQ(report.pair, PairOnDisk::changed_since);
        EXPECT_EQ(pair(), (Pair{users_picture_, c.marks_after}));
        EXPECT_TRUE(kept_somewhere(kBefore[0].pair)) << "the old picture's copy went";
    }
}

// A project's first save stopped, then graph.bmp changed by the user's program: a name that
// held no file, holding neither nothing nor the save's bytes, was changed as one that held a
// file. graph.dat, the only copy of the marks, is left as the save wrote it, also where the save
// never filled graph.bmp. The pair is told as one the touch cannot judge, and found as told.
TEST_F(ToldPairTest, AFirstSavesNameTheUserChangedIsJudgedAsOneThatHeldAFile) {
    struct Case {
        const char* what;
        int placed;
        bool in_place;
        What marks;
        std::optional<std::string> marks_after;
    };
    const Case cases[] = {
        {"stopped once both were placed, the picture saved by a rename", 2, false, What::kept_with_pair,
         *kNewPair.data},
        {"stopped once both were placed, the picture edited in place", 2, true, What::kept_with_pair,
         *kNewPair.data},
        {"stopped between its placements, a picture put there", 1, false, What::kept_with_pair, *kNewPair.data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[2].pair);
        reports_.clear();
        save_killed_after_placing(c.placed);
        if (c.in_place)
            edit_in_place(path("graph.bmp"), users_picture_);
        else
            picture_saved_by_rename(users_picture_);

        const SaveReport report = touch_report();
        ASSERT_EQ(report.names.size(), 2u);
        EXPECT_EQ(report.names[0].what, What::left);
        EXPECT_TRUE(report.names[0].copy.empty()) << "a copy named where no file stood";
        EXPECT_EQ(report.names[1].what, c.marks);
        EXPECT_EQ(report.pair, PairOnDisk::changed_since);
        EXPECT_EQ(pair(), (Pair{users_picture_, c.marks_after}));

        const SaveReport again = touch_report();
        EXPECT_EQ(again.outcome, Outcome::pair_as_told);
        EXPECT_EQ(again.pair, PairOnDisk::changed_since);
        EXPECT_EQ(pair(), (Pair{users_picture_, c.marks_after}));
    }
}

// The stopped save's new file for graph.bmp still under its own name, and its writer's
// process id taken since by a running process (this one, or another): with the record's lock
// held, that new file is still the stopped save's evidence that it never filled graph.bmp, so
// graph.dat goes back beside the user's picture; and no running save holds it, so it goes
// with the rest of the put-back. A put-back that fails once names it among the files that
// stay.
TEST_F(ToldPairTest, AStoppedSavesNewFileIsItsEvidenceWhateverProcessHasItsIdNow) {
    int hold[2];
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        char byte = 0;
        ::close(hold[1]);
        ::_exit(::read(hold[0], &byte, 1) == 0 ? 0 : 1);  // runs until the pipe is closed
    }
    ::close(hold[0]);
    struct Case {
        const char* what;
        pid_t writer;
        bool fails_once;
    };
    const Case cases[] = {{"the id taken by this process", ::getpid(), false},
                          {"the id taken by another process", running, false},
                          {"the id taken, the put-back failing once", running, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        reports_.clear();
        save_killed_after_placing(1);
        writer_id_taken_by(c.writer);
        const std::vector<std::string> left = new_files_of("graph.bmp");
        ASSERT_EQ(left.size(), 1u);
        ASSERT_NE(left[0].find("-" + std::to_string(c.writer) + ".new."), std::string::npos);
        picture_saved_by_rename(users_picture_);
        if (c.fails_once) {
            project_save::set_step_hook(
                [](Step step, const fs::path&) { return step == Step::put_back_old_file ? EIO : 0; });
            const SaveReport first = touch_report();
            project_save::set_step_hook(nullptr);
            EXPECT_FALSE(first.put_back_done);
            EXPECT_NE(std::find(first.kept.begin(), first.kept.end(), path(left[0])), first.kept.end())
                << "not named among the files that stay";
        }

        const SaveReport report = touch_report();
        ASSERT_EQ(report.names.size(), 2u);
        EXPECT_EQ(report.names[0].what, What::left);
        EXPECT_EQ(report.names[1].what, What::put_back) << "the evidence was not taken for the stopped save's";
        EXPECT_EQ(pair(), (Pair{users_picture_, kBefore[0].pair.data}));
        EXPECT_FALSE(fs::exists(path(left[0]))) << "the stopped save's new file stood after its put-back";
    }
    ::close(hold[1]);
    int status = 0;
    EXPECT_EQ(::waitpid(running, &status, 0), running);
}

// Only the stopped save's own new file, found by its record's token and holding what the
// record says it wrote, shows that it never filled graph.bmp. Leftovers of an earlier run's
// save of the same bytes, stopped before its claim, whose writer had the very process id of
// the stopped save (as where each run starts in a process-id namespace of its own), are no
// evidence, whether named as this version names new files or as earlier versions named them;
// nor is the stopped save's own new file holding other bytes. The save then counts as having
// filled the picture the user changed, and graph.dat stays as it wrote it; the leftovers, no
// save's, go.
TEST_F(ToldPairTest, OnlyTheStoppedSavesOwnNewFileOfItsBytesIsItsEvidence) {
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"an earlier run's leftovers of the same bytes, their writer's id the stopped save's",
         [&] {
             save_killed_in_child([] {
                 project_save::set_step_hook([](Step step, const fs::path&) {
                     if (step == Step::write_record) ::_exit(9);
                     return 0;
                 });
             });
             const std::vector<std::string> earlier = new_files_of_the_pair();
             EXPECT_EQ(earlier.size(), 2u);
             save_killed_after_placing(2);
             const std::string token = token_of_the_record();
             const std::string id = token.substr(token.find('-'));
             for (const std::string& name : earlier) {
                 const std::size_t dash = name.find('-');
                 const std::string same_id = name.substr(0, dash) + id + name.substr(name.find(".new."));
                 fs::rename(path(name), path(same_id));
             }
             write(".graph.bmp~unfinished." + id.substr(1) + ".1." + std::string(platform::this_machine_tag()),
                   *kNewPair.bitmap);
         }},
        {"its own new file holding other bytes",
         [&] {
             save_killed_after_placing(1);
             const std::vector<std::string> left = new_files_of("graph.bmp");
             ASSERT_EQ(left.size(), 1u);
             write(left[0], "BM other bytes");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        reports_.clear();
        c.leave();
        picture_saved_by_rename(users_picture_);

        const SaveReport report = touch_report();
        ASSERT_EQ(report.names.size(), 2u);
        EXPECT_EQ(report.names[0].what, What::left);
        EXPECT_EQ(report.names[1].what, What::kept_with_pair) << "graph.dat put back beside the user's picture";
        EXPECT_EQ(report.pair, PairOnDisk::changed_since);
        EXPECT_EQ(pair(), (Pair{users_picture_, kNewPair.data}));
        EXPECT_TRUE(kept_somewhere(kBefore[0].pair));
        EXPECT_TRUE(new_files_of_the_pair().empty()) << "a leftover no save holds stayed";
    }
}

// A project's first save stopped, then a name of it holds nothing: what stands beside it says
// what the touch does. A picture removed (or converted: graph.png made, graph.bmp removed) after
// both were placed was changed by the user, as one that holds other bytes: graph.dat, the
// marks, stays as the save wrote it, and the pair is told as not judged. A picture put at
// graph.bmp where the save placed nothing stands beside no project file, and none stood: said
// once, with nothing kept to tell again. Where nothing stands at all, nothing is told of a
// pair, whether the save's new files still stand or another program removed them.
TEST_F(ToldPairTest, AFirstSavesNameThatHoldsNothingIsJudgedByWhatStandsBesideIt) {
    struct Case {
        const char* what;
        int placed;
        std::function<void()> then;
        std::string opened;
        What picture, marks;
        PairOnDisk told;
        Pair after;
        bool told_again;
    };
    const auto remove_picture = [&] { fs::remove(path("graph.bmp")); };
    const Case cases[] = {
        {"stopped once both were placed, the picture removed", 2, remove_picture, "graph.bmp", What::left,
         What::kept_with_pair, PairOnDisk::changed_since, {std::nullopt, kNewPair.data}, true},
        {"stopped once both were placed, the picture converted", 2,
         [&] {
             write("graph.png", "PNG the picture");
             remove_picture();
         },
         "graph.png", What::left, What::kept_with_pair, PairOnDisk::changed_since, {std::nullopt, kNewPair.data}, true},
        {"stopped before its placements, a picture put there", 0, [&] { picture_saved_by_rename(users_picture_); },
         "graph.bmp", What::left, What::as_before, PairOnDisk::no_project_file, {users_picture_, std::nullopt}, false},
        {"stopped before its placements", 0, [] {}, "graph.bmp", What::as_before, What::as_before,
         PairOnDisk::neither, {}, false},
        {"stopped before its placements, its new files removed by another program", 0,
         [&] {
             for (const std::string& name : new_files_of_the_pair()) fs::remove(path(name));
         },
         "graph.bmp", What::as_before, What::as_before, PairOnDisk::neither, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[2].pair);
        reports_.clear();
        save_killed_after_placing(c.placed);
        c.then();

        const SaveReport report = settle_project(path(c.opened).string(), tell_);
        EXPECT_EQ(report.outcome, Outcome::put_back);
        ASSERT_EQ(report.names.size(), 2u);
        EXPECT_EQ(report.names[0].what, c.picture);
        EXPECT_EQ(report.names[0].stands, fs::exists(path("graph.bmp")));
        EXPECT_EQ(report.names[1].what, c.marks);
        EXPECT_EQ(report.pair, c.told);
        EXPECT_EQ(pair(), c.after);
        EXPECT_EQ(side_files().count(kTold), c.told_again ? 1u : 0u);

        const SaveReport again = settle_project(path(c.opened).string(), tell_);
        EXPECT_EQ(again.outcome, c.told_again ? Outcome::pair_as_told : Outcome::clear);
        EXPECT_EQ(pair(), c.after);
        EXPECT_EQ(reports_.size(), 1u);
    }
}

// A save running in another process, held before its record is written (its new files are
// written before its claim), whose new bitmap is the one a stopped save placed: the touch of
// that stopped save, with its record's lock held, takes that save's new file for no evidence
// of the stopped one and leaves it, and the running save then lands.
TEST_F(ToldPairTest, ARunningSavesTemporariesAreNoStoppedSavesEvidenceAndStay) {
    put(kBefore[0].pair);
    save_killed_after_placing(2);
    picture_saved_by_rename(users_picture_);
    HeldSave held(*this, Step::write_record, 1);
    ASSERT_TRUE(held.held());
    const std::vector<std::string> running = new_files_of("graph.bmp");
    ASSERT_EQ(running.size(), 1u);
    ASSERT_EQ(read(running[0]), *kNewPair.bitmap);

    const SaveReport report = touch_report();
    ASSERT_EQ(report.names.size(), 2u);
    EXPECT_EQ(report.names[0].what, What::left);
    EXPECT_EQ(report.names[1].what, What::kept_with_pair) << "a running save's file taken for the stopped save's";
    EXPECT_TRUE(fs::exists(path(running[0]))) << "removed while its save runs";

    held.let_go();
    EXPECT_TRUE(held.landed()) << "the running save did not land";
    EXPECT_EQ(pair(), kNewPair);
}

// A touch that puts graph.dat back beside the user's picture, as the stopped save's new file
// of graph.bmp shows it never filled graph.bmp, stopped before its record says done: killed at
// any of its steps, or its put-back's rename failing once. That new file stays until the
// record says done, so the next touch still puts graph.dat back, as the first one said it would.
TEST_F(ToldPairTest, WhatShowsANameWasNeverFilledStaysUntilThePutBackIsMarkedDone) {
    struct Case {
        std::string what;
        std::function<void(const fs::path& evidence)> first_touch;
    };
    std::vector<Case> cases;
    for (const Step kill_at : {Step::put_back_old_file, Step::sync_put_back, Step::keep_told, Step::mark_put_back})
        cases.push_back({"killed at step " + std::to_string(static_cast<int>(kill_at)), [this, kill_at](const fs::path&) {
                             killed_in_child(
                                 [kill_at] {
                                     project_save::set_step_hook([kill_at](Step step, const fs::path&) {
                                         if (step == kill_at) ::_exit(9);
                                         return 0;
                                     });
                                 },
                                 [this] { touch(); });
                         }});
    cases.push_back({"its put-back's rename failing once", [this](const fs::path& evidence) {
                         project_save::set_step_hook(
                             [](Step step, const fs::path&) { return step == Step::put_back_old_file ? EIO : 0; });
                         const SaveReport first = touch_report();
                         project_save::set_step_hook(nullptr);
                         EXPECT_FALSE(first.put_back_done);
                         EXPECT_NE(std::find(first.kept.begin(), first.kept.end(), evidence), first.kept.end())
                             << "not named among the files kept";
                     }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        reports_.clear();
        save_killed_after_placing(1);
        picture_saved_by_rename(users_picture_);
        const std::vector<std::string> evidence = new_files_of("graph.bmp");
        ASSERT_EQ(evidence.size(), 1u);

        c.first_touch(path(evidence[0]));
        EXPECT_TRUE(fs::exists(path(evidence[0]))) << "removed before the record said done";

        const SaveReport next = touch_report();
        EXPECT_TRUE(next.put_back_done);
        EXPECT_EQ(pair(), (Pair{users_picture_, kBefore[0].pair.data}));
        EXPECT_TRUE(new_files_of_the_pair().empty());
    }
}

// What happens to the mixed pair after its first touch: a name changed, or a save that lands,
// ends what was told; a save that fails, or one stopped and put back, leaves the pair as told,
// and the put-back says so rather than that the pair belongs together.
TEST_F(ToldPairTest, WhatWasToldEndsOnlyWithTheMixedPair) {
    struct Case {
        const char* what;
        std::function<void()> then;
        bool still_told;
    };
    const Case cases[] = {
        {"graph.dat edited", [&] { write("graph.dat", "edited marks"); }, false},
        {"graph.bmp replaced", [&] { write("graph.bmp", "BM another picture"); }, false},
        {"a save that lands", [&] { EXPECT_TRUE(save(kOtherPair)); }, false},
        {"a save of the pair as it stands", [&] { EXPECT_TRUE(save(pair())); }, false},
        {"a save that fails before it replaces anything",
         [&] {
             project_save::set_step_hook(
                 [](Step step, const fs::path&) { return step == Step::write_new_file ? EIO : 0; });
             EXPECT_FALSE(save(kOtherPair));
             project_save::set_step_hook(nullptr);
         },
         true},
        {"a save stopped once placed, then put back",
         [&] {
             stop_after_placing(2, kOtherPair);
             const SaveReport put_back = touch_report();
             EXPECT_EQ(put_back.outcome, Outcome::put_back);
             ASSERT_EQ(put_back.names.size(), 2u);
             EXPECT_EQ(put_back.names[0].what, What::put_back);
             EXPECT_EQ(put_back.names[1].what, What::put_back);
             EXPECT_EQ(put_back.pair, PairOnDisk::mixed);
             EXPECT_TRUE(put_back.pair_told_earlier);
             EXPECT_TRUE(put_back.pair_mixed());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        fs::create_directory(path("backup"));
        fs::create_hard_link(path("graph.dat"), path("backup") / "graph.dat");
        stop_after_placing(1);
        edit_in_place(path("backup") / "graph.dat", "backup marks");
        ASSERT_TRUE(touch_report().pair_mixed());
        c.then();
        const SaveReport next = touch_report();
        EXPECT_EQ(next.outcome, c.still_told ? Outcome::pair_as_told : Outcome::clear);
        EXPECT_EQ(next.pair_mixed(), c.still_told);
        EXPECT_EQ(side_files().count(kTold), c.still_told ? 1u : 0u);
        fs::remove_all(path("backup"));
    }
}

// What a touch tells of a mixed pair is on disk before its record says told: where the told
// file cannot be written, or the touch is stopped while it writes it, the record stands as it
// was, and the next touch tells the mixed pair again rather than open it without a word.
TEST_F(ToldPairTest, WhatATouchTellsIsOnDiskBeforeItsRecordSaysTold) {
    struct Case {
        const char* what;
        bool stopped;
    };
    const Case cases[] = {{"the told file cannot be written", false}, {"stopped while it writes the told file", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(kBefore[0].pair);
        reports_.clear();
        fs::create_directory(path("backup"));
        fs::create_hard_link(path("graph.dat"), path("backup") / "graph.dat");
        stop_after_placing(1);
        edit_in_place(path("backup") / "graph.dat", "backup marks");
        project_save::set_step_hook([&](Step step, const fs::path&) -> int {
            if (step != Step::keep_told) return 0;
            if (c.stopped) throw Killed{};
            return EIO;
        });
        if (c.stopped) {
            EXPECT_THROW(touch_report(), Killed);
        } else {
            EXPECT_TRUE(touch_report().pair_mixed());
            ASSERT_EQ(reports_of(Outcome::record_not_marked), 1);
            EXPECT_TRUE(reports_.back().told_not_written);
            EXPECT_EQ(reports_.back().failure.file, path(kTold));
        }
        project_save::set_step_hook(nullptr);
        EXPECT_EQ(side_files().count(kTold), 0u);

        const SaveReport next = touch_report();
        EXPECT_EQ(next.outcome, Outcome::put_back);
        EXPECT_TRUE(next.pair_mixed()) << "the mixed pair would open without a word";
        EXPECT_EQ(touch_report().outcome, Outcome::pair_as_told);
        fs::remove_all(path("backup"));
    }
}

// What stands under the told file's name but is no told file as a touch of this pair writes
// it is left alone: it says nothing of the pair, and neither a touch nor a save removes it.
TEST_F(ToldPairTest, WhatIsNoToldFileIsLeftAlone) {
    const std::string told_text = "tessara project told\nchanged\n1a2b-42\nproject 0 none\n";
    const std::string bitmap_line = "bitmap 0 " + std::to_string(kBefore[0].pair.bitmap->size()) + " " +
                                    bytes_digest(*kBefore[0].pair.bitmap) + " ";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    std::vector<Case> cases = {
        {"a text that is none", [&] { write(kTold, "hello\n"); }},
        {"a told text spelt otherwise", [&] { write(kTold, "tessara project told\nchanged\n1a2b-42\nproject 00 none\n"); }},
        {"a link to a told text", [&] {
             write("elsewhere", told_text);
             fs::create_symlink("elsewhere", path(kTold));
         }},
        // A pair is mixed only where both its names are the record's.
        {"a mixed pair of one name", [&] { write(kTold, "tessara project told\nmixed\n1a2b-42\nproject 0 none\n"); }},
        {"a mixed pair of another bitmap of graph.dat",
         [&] {
             write("graph.png", *kBefore[0].pair.bitmap);
             write(kTold, "tessara project told\nmixed\n1a2b-42\n" + bitmap_line + counted("graph.png") +
                              "\nproject 0 none\n");
         }},
    };
    if (::geteuid() == 0)
        cases.push_back({"another user's told text", [&] {
                             write(kTold, told_text);
                             ASSERT_EQ(::chown(path(kTold).c_str(), 65534, 65534), 0);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put({kBefore[0].pair.bitmap, std::nullopt});
        c.make();
        EXPECT_EQ(touch(), Outcome::clear);
        EXPECT_TRUE(save());
        EXPECT_TRUE(fs::exists(fs::symlink_status(path(kTold))));
    }
    // The same texts, as a touch of graph.bmp writes them, are told files: graph.dat holds
    // nothing, as they say.
    for (const std::string& text :
         {told_text, "tessara project told\nmixed\n1a2b-42\n" + bitmap_line + counted("graph.bmp") + "\nproject 0 none\n"}) {
        SCOPED_TRACE(text);
        put({kBefore[0].pair.bitmap, std::nullopt});
        write(kTold, text);
        EXPECT_EQ(touch(), Outcome::pair_as_told);
    }
}

// A put-back whose record cannot be marked done (a folder made read-only after a save stopped
// before it placed anything) names everything that stays: the record, both copies and the new
// files under their temporary names; told once in the run.
TEST_F(ToldPairTest, ARecordThatCannotBeMarkedNamesAllThatStays) {
    put(kBefore[0].pair);
    save_killed_in_child([] {
        project_save::set_step_hook([](Step step, const fs::path&) {
            if (step == Step::place_new_file) ::_exit(9);
            return 0;
        });
    });
    std::set<std::string> stays;
    for (const auto& [name, bytes] : folder())
        if (name != "graph.bmp" && name != "graph.dat") stays.insert(name);
    ASSERT_EQ(stays.size(), 5u) << "not the record, two copies and two new files";
    platform::set_file_call_hook([](platform::FileCall call, std::string_view) {
        using platform::FileCall;
        const bool writes = call == FileCall::open_new_file || call == FileCall::rename ||
                            call == FileCall::rename_noreplace || call == FileCall::link || call == FileCall::unlink;
        return writes ? EROFS : 0;
    });
    touch();
    touch();
    platform::set_file_call_hook(nullptr);
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_[0].pair, PairOnDisk::as_before);
    EXPECT_EQ(reports_[1].outcome, Outcome::record_not_marked);
    std::set<std::string> named;
    for (const fs::path& file : reports_[1].kept) named.insert(file.filename().string());
    EXPECT_EQ(named, stays);
}

// The stopped save's picture kept as the one shown, where its record cannot be removed: each
// Save Project of this run finds it again, and it is told once.
TEST_F(ToldPairTest, APictureKeptIsToldOnceInARun) {
    put(kBefore[0].pair);
    stop_after_placing(2);
    project_save::set_step_hook([](Step step, const fs::path&) { return step == Step::drop_record ? EROFS : 0; });
    for (int touches = 0; touches < 3; ++touches)
        EXPECT_EQ(settle_project(bitmap(), tell_, bytes_digest(*kNewPair.bitmap)).outcome, Outcome::picture_kept);
    project_save::set_step_hook(nullptr);
    EXPECT_EQ(reports_of(Outcome::picture_kept), 1);
}

}  // namespace
}  // namespace tessara::testing

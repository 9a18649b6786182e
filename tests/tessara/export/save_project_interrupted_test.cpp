// Save Project stopped part-way, where the every-step table does not reach: a folder or a
// bitmap that not even root may change (the immutable flag), a rollback itself stopped
// part-way, a record that cannot be taken as one, and links planted under the names of a
// save's files before it or between its steps.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/replacement_temporaries.h"
#include <fstream>
#include "tessara/export/project_file.h"
#include "stopped_save_fixture.h"

namespace tessara::testing {
namespace {

using namespace stopped_save;

// Sets or clears the immutable flag (chattr +i, -i); false where the file system or the
// process's privileges do not allow it.
bool set_immutable(const fs::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// A file or folder made immutable for the time of a test, so that the working folder can go.
class Immutable {
public:
    // An empty path: nothing made immutable.
    explicit Immutable(fs::path path)
        : path_(std::move(path)), set_(!path_.empty() && set_immutable(path_, true)) {}
    ~Immutable() {
        if (set_) set_immutable(path_, false);
    }
    bool set() const { return set_; }

private:
    fs::path path_;
    bool set_;
};

class InterruptedSave : public SaveProject {
protected:
    void SetUp() override {
        start_with_small_picture();
        driver_.pauses().skip_message_thread_pauses();  // the toolbar's pause around Step 1
        small_ = DIGITIZING_STATE.BITMAP_PATH;
        user_.emplace();
    }

    // The small picture with its calibration and two marks, as a user works on it.
    void show_small_picture() {
        DIGITIZING_STATE.BITMAP_PATH = small_;
        DIGITIZING_STATE.BITMAP_LOADED = 1;
        DIGITIZING_STATE.PROJECT_NAMED = 0;
        calibrate(0, 10, 1, 1000, false, true);
        add_mark(200, 300);
        add_mark(20, 80);
        repaint_work_area();
        draw_all_marks();
    }
    void TearDown() override { user_.reset(); }

    fs::path folder(const std::string& name) const { return folder_.path() / name; }

    // The small picture and its marks saved as graph.bmp in `in`.
    Pair save_old_pair(const fs::path& in) {
        fs::create_directories(in);
        show_small_picture();
        user_->will_save_as(in / "graph.bmp");
        save_project();
        user_->take_boxes();
        return pair_in(in);
    }

    // Another picture with one more mark, saved as a new project over graph.bmp in `in`; the
    // folder is linked into `left` as it stands before `step`, as a kill there leaves it.
    Pair save_new_pair_stopped_at(const fs::path& in, ProjectSaveStep step, const fs::path& left) {
        save_new_pair(in, [&](const FileStep& at) {
            if (at.step == step) link_folder(in, left);
            return 0;
        });
        leave_as_killed(left, ended_);
        return pair_in(in);
    }

    // Another picture with one more mark saved as a new project over graph.bmp in `in`, the
    // hook at each step; what the user was told.
    std::vector<std::string> save_new_pair(const fs::path& in, std::function<int(const FileStep&)> hook) {
        show_picture("second.bmp", 70, 30, 0x996633);
        DIGITIZING_STATE.PROJECT_NAMED = 0;
        add_mark(30, 90);
        repaint_work_area();
        draw_all_marks();
        set_project_step_hook(std::move(hook));
        user_->will_save_as(in / "graph.bmp");
        save_project();
        set_project_step_hook(nullptr);
        return user_->take_boxes();
    }

    void open_existing(const fs::path& bitmap) {
        user_->will_open(bitmap, true);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, 1));
        ASSERT_TRUE(wait_until_idle());
    }

    std::string small_;
    std::optional<User> user_;
    const pid_t ended_ = ended_process();
};

// A stopped save's files in a folder that may not be changed: the rollback cannot run, the
// user is told what the pair is and which files are kept, and a whole pair still opens.
TEST_F(InterruptedSave, AWholePairInAFolderThatMayNotBeChangedStillOpens) {
    struct Case {
        const char* what;
        ProjectSaveStep stopped_at;
        bool old_pair;  // the names hold the old pair; otherwise the new one, or one of each
        bool opens;
        const char* told;
    };
    const Case cases[] = {
        {"record named, nothing replaced", ProjectSaveStep::sync_journal, true, true,
         "The project on disk is whole, as it was before that save."},
        {"project file replaced, bitmap not", ProjectSaveStep::place_bitmap, false, false,
         "The project on disk is not whole"},
        {"both replaced, record not removed", ProjectSaveStep::remove_journal, false, true,
         "The project on disk is whole, as that save wrote it."},
    };
    int row = 0;
    for (const auto& c : cases) {
        for (const bool immutable : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (immutable ? ", the folder immutable" : ", every step refused"));
            const fs::path saved_in = folder("saved" + std::to_string(row));
            const fs::path left = folder("left" + std::to_string(row++));
            const Pair old_pair = save_old_pair(saved_in);
            const Pair new_pair = save_new_pair_stopped_at(saved_in, c.stopped_at, left);
            another_program_writes_in(left);
            const Entries before = entries_of(left);
            // A folder this user may not write: as root, only the immutable flag makes one;
            // otherwise the system's answer to every step.
            const Immutable locked(immutable ? left : fs::path());
            if (immutable && !locked.set()) continue;  // the flag cannot be set here
            if (!immutable) set_project_step_hook([](const FileStep&) { return EACCES; });

            open_existing(left / "graph.bmp");
            set_project_step_hook(nullptr);
            const std::vector<std::string> boxes = user_->take_boxes();
            ASSERT_FALSE(boxes.empty());
            EXPECT_NE(boxes[0].find(kNotUndone), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find(c.told), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find(kNothingDeleted), std::string::npos) << boxes[0];
            std::set<std::string> side_files;
            for (const auto& [name, content] : before)
                if (name != "graph.bmp" && name != "graph.dat" && name != "notes.txt")
                    side_files.insert((left / name).string());
            EXPECT_EQ(files_listed(boxes[0]), side_files);
            EXPECT_EQ(any_box_says(boxes, kRemainingPoints), c.opens);
            EXPECT_TRUE(entries_of(left) == before);
            if (c.old_pair) EXPECT_TRUE(pair_in(left) == old_pair);
            if (c.opens && !c.old_pair) EXPECT_TRUE(pair_in(left) == new_pair);
        }
    }
}

// The bitmap may not be replaced by anyone (immutable, as another user's file in a shared
// sticky folder is for this user): the project file that took its place goes back, the old
// pair stays whole, and nothing of that save is left beside it. Killed as that undo begins,
// then the folder cleaned up by another program's write, the next open still finds the old
// pair whole, for nothing of it was ever left under a temporary's name.
TEST_F(InterruptedSave, ABitmapThatCannotTakeItsPlaceForGoodLeavesTheOldPairWhole) {
    const fs::path projects = folder("shared");
    const fs::path stopped = folder("stopped");
    const Pair old_pair = save_old_pair(projects);
    std::optional<Immutable> locked;
    locked.emplace(projects / "graph.bmp");
    if (!locked->set()) GTEST_SKIP() << "the immutable flag cannot be set here";
    std::optional<Immutable> locked_there;
    const std::vector<std::string> boxes = save_new_pair(projects, [&](const FileStep& step) {
        if (!is_rollback_step(step.step) || fs::exists(stopped)) return 0;
        // An immutable file takes no second name: the stopped folder gets a copy of it.
        fs::create_directories(stopped);
        for (const auto& entry : fs::directory_iterator(projects))
            if (entry.path().filename() != "graph.bmp")
                fs::create_hard_link(entry.path(), stopped / entry.path().filename());
        fs::copy_file(projects / "graph.bmp", stopped / "graph.bmp");
        locked_there.emplace(stopped / "graph.bmp");
        return 0;
    });
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find(projects.string() + "/graph.bmp\nOperation not permitted"), std::string::npos)
        << boxes.back();
    EXPECT_NE(boxes.back().find(kSavedNothing), std::string::npos) << boxes.back();
    EXPECT_TRUE(pair_in(projects) == old_pair);
    EXPECT_EQ(entries_of(projects).size(), 2u);

    ASSERT_TRUE(fs::exists(stopped)) << "the save never began to undo itself";
    leave_as_killed(stopped, ended_);
    another_program_writes_in(stopped);
    open_existing(stopped / "graph.bmp");
    const std::vector<std::string> next = user_->take_boxes();
    ASSERT_EQ(next.size(), 2u) << ::testing::PrintToString(next);
    EXPECT_NE(next[0].find(kPutBack), std::string::npos) << next[0];
    EXPECT_EQ(next[1], kRemainingPoints);
    EXPECT_TRUE(pair_in(stopped) == old_pair);
    EXPECT_EQ(entries_of(stopped).size(), 3u);  // the pair and the other program's file
}

// A rollback stopped at any of its steps is finished by the next touch, which tells once.
TEST_F(InterruptedSave, ARollbackStoppedPartWayIsFinishedByTheNextTouch) {
    const fs::path saved_in = folder("saved");
    const fs::path stopped = folder("stopped");
    const Pair old_pair = save_old_pair(saved_in);
    save_new_pair_stopped_at(saved_in, ProjectSaveStep::remove_journal, stopped);

    // The rollback of that state, linked as it stands before each of its steps.
    std::vector<fs::path> left;
    set_project_step_hook([&](const FileStep& step) {
        if (!is_rollback_step(step.step)) return 0;
        left.push_back(folder("rolling back " + std::to_string(left.size())));
        link_folder(stopped, left.back());
        return 0;
    });
    open_existing(stopped / "graph.bmp");
    set_project_step_hook(nullptr);
    EXPECT_EQ(user_->take_boxes(), (std::vector<std::string>{
                                       "A save of this project did not finish: the project was put "
                                       "back as it was before that save.",
                                       kRemainingPoints}));
    EXPECT_TRUE(pair_in(stopped) == old_pair);
    EXPECT_EQ(entries_of(stopped).size(), 2u);
    ASSERT_GE(left.size(), 4u);  // both names given back, the sync, the record

    for (const fs::path& state : left) {
        SCOPED_TRACE(state.filename().string());
        open_existing(state / "graph.bmp");
        const std::vector<std::string> boxes = user_->take_boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_NE(boxes[0].find(kPutBack), std::string::npos) << boxes[0];
        EXPECT_EQ(boxes[1], kRemainingPoints);
        EXPECT_TRUE(pair_in(state) == old_pair);
        EXPECT_EQ(entries_of(state).size(), 2u);
    }
}

// A whole pair opened while its stopped save could not be undone: its bitmap, the picture
// shown, is that save's own. Saving the work under that name would undo the save and take the
// picture away from the marks, so the user is told and saves it under another name, where
// the marks go with the picture they were placed on.
TEST_F(InterruptedSave, WorkOnAStoppedSavesOwnBitmapIsSavedWithThatPicture) {
    const fs::path saved_in = folder("saved");
    const fs::path stopped = folder("stopped");
    save_old_pair(saved_in);
    save_new_pair_stopped_at(saved_in, ProjectSaveStep::remove_journal, stopped);
    const QImage second = picture_of(read_file(path_of("second.bmp")));

    set_project_step_hook([](const FileStep&) { return EPERM; });
    open_existing(stopped / "graph.bmp");
    set_project_step_hook(nullptr);
    std::vector<std::string> boxes = user_->take_boxes();
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("The project on disk is whole, as that save wrote it."), std::string::npos);
    EXPECT_EQ(boxes[1], kRemainingPoints);
    add_mark(35, 70);
    const Entries left = entries_of(stopped);

    user_->will_save_as(stopped / "graph.bmp");
    user_->will_save_as(saved_in / "other.bmp");
    user_->take_save_dialogs();
    save_project();
    EXPECT_EQ(user_->take_save_dialogs(), 2);
    boxes = user_->take_boxes();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("the bitmap shown is the one that save wrote"), std::string::npos) << boxes[0];
    EXPECT_TRUE(entries_of(stopped) == left) << "the stopped save was touched";
    auto read = std::make_unique<DigitizingState>();
    ASSERT_EQ(read_project_file((saved_in / "other.bmp").string(), *read), nullptr);
    EXPECT_EQ(read->MARK_COUNT, DIGITIZING_STATE.MARK_COUNT);
    EXPECT_TRUE(shows_picture(read_file(saved_in / "other.bmp"), second))
        << "the marks were saved beside another picture";
}

// Under the record's name, something that cannot be taken as a save's record: nothing is
// touched, the user is told which file it is, an existing project is not opened, the project
// is not saved under that name, and a new project still shows the picture.
TEST_F(InterruptedSave, WhatCannotBeTakenAsARecordIsLeftAloneAndTold) {
    const fs::path saved_in = folder("saved");
    const fs::path stopped = folder("stopped");
    save_old_pair(saved_in);
    save_new_pair_stopped_at(saved_in, ProjectSaveStep::place_bitmap, stopped);
    const fs::path record = journal_name(stopped / "graph.bmp");
    const std::string text = read_file(record);
    ASSERT_TRUE(text.starts_with("tessara project save\n")) << text;

    struct Case {
        const char* what;
        std::function<void(const fs::path& record)> make;
        const char* reason;
        bool needs_root = false;  // only root gives a file away
    };
    auto with_text = [](std::string replaced) {
        return [replaced](const fs::path& record) {
            fs::remove(record);
            std::ofstream(record, std::ios::binary) << replaced;
        };
    };
    std::string other_copy = text;
    other_copy.replace(other_copy.find(".graph.bmp~project-save.old"), 1, "x");
    const Case cases[] = {
        {"a folder", [](const fs::path& r) { fs::remove(r); fs::create_directory(r); }, "not a regular file"},
        {"a link to the record", [](const fs::path& r) {
             fs::rename(r, r.string() + ".kept");
             fs::create_symlink(r.string() + ".kept", r);
         }, "not a regular file"},
        {"cut short", with_text(text.substr(0, text.size() - 5)), "not the record of a project save"},
        {"naming another copy", with_text(other_copy), "not the record of a project save"},
        {"another user's", [](const fs::path& r) { ASSERT_EQ(::chown(r.c_str(), 65534, 65534), 0); },
         "another user's file", true},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needs_root && ::geteuid() != 0) continue;
        show_small_picture();
        const fs::path there = folder("refused" + std::to_string(row++));
        link_folder(stopped, there);
        c.make(journal_name(there / "graph.bmp"));
        const Entries before = entries_of(there);
        const std::string told = journal_name(there / "graph.bmp").string() + "\n" + c.reason;

        open_existing(there / "graph.bmp");
        std::vector<std::string> boxes = user_->take_boxes();
        ASSERT_EQ(boxes.size(), 1u) << "an existing project opened beside such a record";
        EXPECT_NE(boxes[0].find(told), std::string::npos) << boxes[0];

        user_->will_save_as(there / "graph.bmp");
        user_->take_save_dialogs();
        save_project();
        EXPECT_EQ(user_->take_save_dialogs(), 2) << "the dialog did not come back";
        boxes = user_->take_boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(told), std::string::npos) << boxes[0];

        user_->will_open(there / "graph.bmp", false);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, 1));
        ASSERT_TRUE(wait_until_idle());
        boxes = user_->take_boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_NE(boxes[1].find(kXminPrompt), std::string::npos) << boxes[1];
        EXPECT_EQ(DIGITIZING_STATE.BITMAP_LOADED, 1);
        EXPECT_TRUE(entries_of(there) == before) << "something was touched";
    }
}

// Links to another file planted under the names of the files a save makes, before the save or
// in place of its files between its steps (a second user of a shared folder): the file they
// point to is neither written nor read.
TEST_F(InterruptedSave, ALinkUnderTheNameOfASaveFileIsNeverWrittenThrough) {
    const fs::path target = folder("someone_elses.txt");
    std::ofstream(target) << "not the project's";
    const fs::path projects = folder("shared");
    save_old_pair(projects);
    int steps = 0;
    save_new_pair(projects, [&](const FileStep&) {
        ++steps;
        return 0;
    });
    ASSERT_GT(steps, 0);

    // Planted before the save: the copies' names, and the temporaries' names it takes next.
    const std::string name = platform::replacement_temporary(projects / "x").filename().string();
    const std::string marker_and_process = name.substr(2, name.rfind('.') - 1);  // "~unfinished.<pid>."
    const unsigned next = static_cast<unsigned>(std::stoul(name.substr(name.rfind('.') + 1))) + 1;
    for (unsigned n = next; n < next + 20; ++n)
        for (const char* file : {".graph.bmp", ".graph.dat"})
            fs::create_symlink(target, projects / (file + marker_and_process + std::to_string(n)));
    fs::create_symlink(target, bitmap_copy_name(projects / "graph.bmp"));
    fs::create_symlink(target, project_file_copy_name(projects / "graph.bmp"));
    show_small_picture();
    user_->will_save_as(projects / "graph.bmp");
    save_project();
    user_->take_boxes();
    EXPECT_TRUE(read_file(target) == "not the project's");

    // In place of each temporary between the steps of a save.
    for (int k = 0; k < steps; ++k) {
        const fs::path there = folder("between" + std::to_string(k));
        save_old_pair(there);
        int at = 0;
        save_new_pair(there, [&](const FileStep&) {
            if (at++ != k) return 0;
            for (const auto& entry : fs::directory_iterator(there))
                if (platform::replacement_temporary_writer(entry.path().filename().string()) == ::getpid()) {
                    fs::remove(entry.path());
                    fs::create_symlink(target, entry.path());
                }
            return 0;
        });
        EXPECT_TRUE(read_file(target) == "not the project's") << "written through at step " << k;
    }
}

}  // namespace
}  // namespace tessara::testing

// What the windows do with a project save that did not finish: Step 1 and Save Project settle
// it before they read or write the project, and say what they found.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/file_call_hook.h"
#include "tessara/project/file_content.h"
#include "tessara/project/project_save.h"
#include "tessara/resources/resources.h"
#include "save_project_fixture.h"

namespace tessara::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPutBack = "A save of this project did not finish.";
constexpr const char* kNotPutBack = "A save of this project did not finish, and it could not be put back now:";
constexpr const char* kBusy = "This project is being saved by another program now.";
constexpr const char* kPictureKept = "the bitmap shown is the one that save wrote: it is kept";

struct Killed {};

class StoppedSave : public SaveProject {
protected:
    // The work shown saved as graph.bmp; then another program's save of graph.bmp, with another
    // picture and other marks, killed once both files are in place.
    void saved_then_stopped_by_another_program() {
        start_with_small_picture();
        driver_.answers().save_file(projects("graph.bmp"));
        save_project();
        saved_bitmap_ = file("TB/Projects/graph.bmp");
        saved_marks_ = file("TB/Projects/graph.dat");
        other_picture_ = file("small.bmp");
        project_save::set_step_hook([](project_save::Step step, const fs::path&) -> int {
            if (step == project_save::Step::mark_done) throw Killed{};
            return 0;
        });
        const std::string chosen = projects("graph.bmp");
        EXPECT_THROW(save_project_pair(chosen, pair_seen(chosen), other_picture_, "other marks\r\n",
                                       [](const SaveReport&) {}),
                     Killed);
        project_save::set_step_hook(nullptr);
        ASSERT_TRUE(file("TB/Projects/graph.bmp") == other_picture_);
    }

    // Step 1 answered with the kind of project and the bitmap, then the boxes expected.
    void step_one(bool existing, const std::string& chosen, std::vector<std::string> boxes) {
        driver_.answers().dialog(IDD_BITMAP, [existing](platform::testing::DialogDriver& dlg) {
            if (existing) dlg.set_checked(IDC_EXISTING_PROJECT, true);
            dlg.press(platform::IDOK);
        });
        driver_.answers().open_file(chosen);
        for (const std::string& box : boxes) driver_.answers().message_box(box);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, 1));
        ASSERT_TRUE(wait_until_idle());
    }

    std::string saved_bitmap_, saved_marks_, other_picture_;
};

// Existing Project of a stopped save: put back, told, and the project opened as it was saved.
TEST_F(StoppedSave, StepOnePutsTheStoppedSaveBackAndOpensTheProjectAsItWas) {
    saved_then_stopped_by_another_program();
    DIGITIZING_STATE.MARK_COUNT = 0;
    step_one(true, projects("graph.bmp"), {kPutBack, "Click on the remaining points"});
    const std::string box = driver_.answers().message_boxes().at(driver_.answers().message_boxes().size() - 2).text;
    for (const char* name : {"graph.bmp", "graph.dat"})
        EXPECT_NE(box.find(projects(name) + " was put back as it was before that save."), std::string::npos) << box;
    EXPECT_TRUE(file("TB/Projects/graph.bmp") == saved_bitmap_);
    EXPECT_EQ(file("TB/Projects/graph.dat"), saved_marks_);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
    EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
}

// A stopped save that cannot be put back (a copy it needs is gone) and left the project file
// new beside the old bitmap: Existing Project does not open that mixed pair, a new project of
// the picture alone does.
TEST_F(StoppedSave, StepOneOpensNoMixedPairButItsPictureAsANewProject) {
    start_with_small_picture();
    driver_.answers().save_file(projects("graph.bmp"));
    save_project();
    int places = 0;
    project_save::set_step_hook([&](project_save::Step step, const fs::path&) -> int {
        if (step == project_save::Step::place_new_file && ++places == 2) throw Killed{};
        return 0;
    });
    const std::string chosen = projects("graph.bmp");
    EXPECT_THROW(save_project_pair(chosen, pair_seen(chosen), file("small.bmp"), "other marks\r\n", [](const SaveReport&) {}),
                 Killed);
    project_save::set_step_hook(nullptr);
    ASSERT_EQ(file("TB/Projects/graph.dat"), "other marks\r\n");
    for (const std::string& name : project_folder())
        if (name.ends_with(".1")) fs::remove(folder_.path() / "TB" / "Projects" / name);  // the old marks' copy
    const std::string shown = DIGITIZING_STATE.BITMAP_PATH;
    DIGITIZING_STATE.MARK_COUNT = 0;

    step_one(true, projects("graph.bmp"), {kNotPutBack});
    EXPECT_NE(driver_.answers().message_boxes().back().text.find("The picture and its project file no longer belong together"), std::string::npos);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, shown);

    // Told once in this run: the picture alone opens without the same box again.
    step_one(false, projects("graph.bmp"), {"Put the cursor on the mark of Xmin"});
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, projects("graph.bmp"));
}

// What Save Project later compares the project file with is what Step 1 read of it: another
// program's project file landing after that read (here at the first look at the name since)
// is not taken for the one whose marks are shown, and saving again asks first.
TEST_F(StoppedSave, StepOneRemembersTheProjectFileAsItReadIt) {
    start_with_small_picture();
    driver_.answers().save_file(projects("graph.bmp"));
    save_project();
    const fs::path project_file = folder_.path() / "TB" / "Projects" / "graph.dat";
    bool landed = false;
    const auto land = [&] {
        if (landed) return;
        landed = true;
        folder_.write("TB/Projects/their.dat", "their marks");
        fs::rename(folder_.path() / "TB" / "Projects" / "their.dat", project_file);
    };
    platform::set_file_call_hook([&](platform::FileCall call, std::string_view name) {
        if (call == platform::FileCall::open_file && name == "graph.dat") land();
        return 0;
    });
    step_one(true, projects("graph.bmp"), {"Click on the remaining points"});
    platform::set_file_call_hook(nullptr);
    land();
    driver_.answers().save_file(projects("graph.bmp")).message_box(kKeepProject, platform::MB_RESULT_YES).save_file(std::nullopt);
    save_project();
    EXPECT_EQ(driver_.answers().message_boxes().back().text, kKeepProject);
    EXPECT_EQ(file("TB/Projects/graph.dat"), "their marks");
}

// A stopped save the folder will not let be put back is told in full once; a later Save
// Project of it says in a line that it still cannot be, and the dialog comes again.
TEST_F(StoppedSave, SaveProjectTellsAPutBackThatStillCannotBeMadeInALine) {
    saved_then_stopped_by_another_program();
    platform::set_file_call_hook([](platform::FileCall call, std::string_view) {
        return call == platform::FileCall::rename ? EROFS : 0;
    });
    driver_.answers()
        .save_file(projects("graph.bmp"))
        .message_box(kNotPutBack)
        .save_file(projects("graph.bmp"))
        .message_box("still cannot be put back, as told before. Nothing was changed.")
        .save_file(std::nullopt);
    save_project();
    platform::set_file_call_hook(nullptr);
    const auto& boxes = driver_.answers().message_boxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes.back().text.find("could not be put back now"), std::string::npos) << boxes.back().text;
    EXPECT_TRUE(file("TB/Projects/graph.bmp") == other_picture_);
}

// While another program's save holds its record, Step 1 reads nothing of the project and says
// why; Save Project says so too and offers its dialog again.
TEST_F(StoppedSave, AProjectBeingSavedByAnotherProgramIsNeitherOpenedNorSaved) {
    saved_then_stopped_by_another_program();
    const fs::path record = folder_.path() / "TB" / "Projects" / ".graph.dat~project-save";
    const int fd = ::open(record.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // as the running save holds it
    const std::string shown = DIGITIZING_STATE.BITMAP_PATH;
    const std::set<std::string> folder = project_folder();

    step_one(false, projects("graph.bmp"), {kBusy});
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, shown);
    EXPECT_EQ(project_folder(), folder);

    driver_.answers().save_file(projects("graph.bmp")).message_box(kBusy).save_file(std::nullopt);
    save_project();
    EXPECT_EQ(driver_.answers().file_dialogs().size(), 4u);  // the first save, Step 1, then two
    EXPECT_EQ(project_folder(), folder);
    EXPECT_TRUE(file("TB/Projects/graph.bmp") == other_picture_);
    ::close(fd);
}

// Save Project of the work shown, whose picture is not the stopped save's: that save is put
// back, and the marks are saved beside the picture they were placed on.
TEST_F(StoppedSave, SaveProjectPutsBackAStoppedSaveOfAnotherPicture) {
    saved_then_stopped_by_another_program();
    add_mark(250, 300);
    driver_.answers().save_file(projects("graph.bmp")).message_box(kPutBack);
    save_project();
    EXPECT_TRUE(file("TB/Projects/graph.bmp") == saved_bitmap_);
    EXPECT_TRUE(file("TB/Projects/graph.dat").ends_with("         250         300\r\n"));
    EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
}

// The picture shown is the one the stopped save wrote (opened while it could not be put
// back): Save Project keeps that save's picture, writes the marks beside it, and names where
// the project as it was before that save is kept.
TEST_F(StoppedSave, SaveProjectKeepsAStoppedSaveWhosePictureIsTheOneShown) {
    saved_then_stopped_by_another_program();
    note_picture_shown(projects("graph.bmp"), bytes_digest(file("TB/Projects/graph.dat")));
    add_mark(250, 300);
    driver_.answers().save_file(projects("graph.bmp")).message_box(kPictureKept);
    save_project();
    const std::string box = driver_.answers().message_boxes().back().text;
    EXPECT_TRUE(file("TB/Projects/graph.bmp") == other_picture_);
    EXPECT_TRUE(file("TB/Projects/graph.dat").ends_with("         250         300\r\n"));
    std::set<std::string> kept = project_folder();
    kept.erase("graph.bmp");
    kept.erase("graph.dat");
    ASSERT_EQ(kept.size(), 2u);  // the copies of the old pair, named in the box
    std::set<std::string> old_pair;
    for (const std::string& name : kept) {
        EXPECT_NE(box.find(projects(name)), std::string::npos) << name;
        old_pair.insert(file("TB/Projects/" + name));
    }
    EXPECT_TRUE(old_pair == (std::set<std::string>{saved_bitmap_, saved_marks_}));
}

// A file under the record's name that is no record stops Existing Project, and the reason is
// the program's own, in the user's language.
TEST_F(StoppedSave, ARecordThatCannotBeReadIsToldInTheUsersLanguage) {
    struct Case {
        int language;
        const char* reason;
    };
    const Case cases[] = {{1, "\nnão é o registro de um salvamento de projeto\n"},
                          {2, "\nnot the record of a project save\n"}};
    start_with_small_picture();
    driver_.answers().save_file(projects("graph.bmp"));
    save_project();
    folder_.write("TB/Projects/.graph.dat~project-save", "hello\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        DIGITIZING_STATE.MARK_COUNT = 0;
        step_one(true, projects("graph.bmp"), {c.reason});
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);  // not opened
    }
}

}  // namespace
}  // namespace tessara::testing

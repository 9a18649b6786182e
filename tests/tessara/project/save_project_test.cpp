// Save Project: the step checks, the project Save-As dialog and its keep question, the project
// bitmap (the work area without the marks), the project file beside it, and that nothing is
// replaced unless both are complete.
#include <QImage>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "platform/gui/window.h"
#include "platform/runtime/file_call_hook.h"
#include "platform/runtime/replacement_temporaries.h"
#include "tessara/project/project_file.h"
#include "tessara/project/save_project.h"
#include "tests/runtime/file_size_limit.h"
#include "tessara/digitizing/work_area.h"
#include "save_project_fixture.h"

namespace tessara::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kImageNotSaved = "There was an unknown problem: the image was not saved";

std::string mark_record(const std::string& x, const std::string& y) {
    return blanks(12 - static_cast<int>(x.size())) + x + blanks(12 - static_cast<int>(y.size())) + y;
}

TEST_F(SaveProject, WithoutTheStepsDoneOnlyTheMissingStepIsNamed) {
    start_standalone();
    struct Case {
        int loaded, marks;
        const char* message;
    };
    const Case cases[] = {{0, 5, "Go to the \"Step 1: Bitmap\"!"},
                          {1, 3, "Go to the \"Step 2: Axes\"!"},
                          {1, 4, "Go to the \"Step 3: Points\"!"}};
    calibrate();
    add_mark(300, 600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        DIGITIZING_STATE.BITMAP_LOADED = c.loaded;
        DIGITIZING_STATE.MARK_COUNT = c.marks;
        driver_.answers().message_box(c.message);
        save_project();
        EXPECT_EQ(driver_.answers().message_boxes().back().text, c.message);
        EXPECT_TRUE(menu_enabled(1) && menu_enabled(2) && menu_enabled(3));
    }
    EXPECT_TRUE(driver_.answers().file_dialogs().empty());
}

TEST_F(SaveProject, FirstSaveWritesThePictureWithoutMarksAndTheProjectFile) {
    start_with_small_picture();
    const std::string chosen = projects("graph.bmp");
    driver_.answers().save_file(chosen);
    driver_.journal().clear();
    save_project();

    const auto dialogs = driver_.answers().file_dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].initial_folder, DIGITIZING_STATE.START_DIRECTORY + "\\TB\\Projects\\");
    EXPECT_EQ(dialogs[0].file_name, "");
    ASSERT_EQ(dialogs[0].filters.size(), 1u);
    EXPECT_EQ(dialogs[0].filters[0].label, "Bitmap Files");
    EXPECT_EQ(dialogs[0].filters[0].pattern, "*.bmp");
    EXPECT_EQ(dialogs[0].default_extension, "bmp");

    EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
    EXPECT_EQ(file("TB/Projects/graph.dat"),
              crlf_lines({blanks(2) + "0.0000000E+00" + blanks(3) + "10.00000" + blanks(4) +
                              blanks(3) + "1.000000" + blanks(4) + blanks(3) + "1000.000" +
                              blanks(4) + blanks(11) + "6" + " F" + " T",
                          mark_record("100", "800"), mark_record("500", "800"),
                          mark_record("100", "800"), mark_record("100", "400"),
                          mark_record("200", "300"), mark_record("20", "80")}));

    // The work area (2, 67)-(1179, 889), the marks absent: background beside the picture.
    const QImage saved(QString::fromStdString(chosen));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.width(), 1178);
    EXPECT_EQ(saved.height(), 823);
    EXPECT_EQ(saved.pixel(200 - 2, 300 - 67) & 0xFFFFFF, 0xF5F5F5u);
    EXPECT_EQ(saved.pixel(20 - 2, 80 - 67) & 0xFFFFFF, kPicture);

    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, chosen);
    EXPECT_EQ(DIGITIZING_STATE.PROJECT_NAMED, 1);
    EXPECT_EQ(title(), "graph.bmp");
    // The dots come back over the project bitmap.
    EXPECT_EQ(driver_.pixel(200, 300), kRed);
    EXPECT_EQ(driver_.pixel(20, 80), kRed);
    const auto images = records_of(driver_.journal().records(), "LOADIMAGE");
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images.back().text, chosen);
    EXPECT_TRUE(menu_enabled(1) && menu_enabled(2) && menu_enabled(3));
}

TEST_F(SaveProject, SavingAgainUnderTheProposedNameRewritesOnlyTheProjectFile) {
    start_with_small_picture();
    const std::string chosen = projects("graph.bmp");
    driver_.answers().save_file(chosen);
    save_project();
    const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(chosen, old_time);
    const std::size_t boxes_before = driver_.answers().message_boxes().size();

    add_mark(250, 300);
    driver_.answers().save_file(chosen);
    save_project();
    const auto dialogs = driver_.answers().file_dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].file_name, "graph.bmp");
    EXPECT_EQ(driver_.answers().message_boxes().size(), boxes_before);  // no question
    EXPECT_EQ(fs::last_write_time(chosen), old_time);
    const std::string project = file("TB/Projects/graph.dat");
    EXPECT_TRUE(project.ends_with(mark_record("20", "80") + "\r\n" + mark_record("250", "300") +
                                  "\r\n"));
    EXPECT_EQ(project.substr(0, 78).substr(60, 18), blanks(11) + "7 F T\r\n");
    EXPECT_EQ(title(), "graph.bmp");
    EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
}

// Another program has saved this project with another picture since: saving again under the
// proposed name would write these marks beside a picture they were not placed on. The keep
// question comes first; Yes changes nothing, No saves the picture the marks were placed on
// (not the other program's, now under its name) with its marks.
TEST_F(SaveProject, SavingAgainBesideAnotherProgramsPictureAsksFirst) {
    start_with_small_picture();
    const std::string chosen = projects("graph.bmp");
    driver_.answers().save_file(chosen);
    save_project();
    const std::string ours = file("TB/Projects/graph.bmp"), our_marks = file("TB/Projects/graph.dat");
    QImage theirs(40, 30, QImage::Format_RGB888);
    theirs.fill(QColor::fromRgb(0x00FF00));
    ASSERT_TRUE(theirs.save(QString::fromStdString(chosen), "BMP"));
    const std::string their_picture = file("TB/Projects/graph.bmp");
    folder_.write("TB/Projects/graph.dat", "their marks");

    driver_.answers().save_file(chosen).message_box(kKeepProject, platform::MB_RESULT_YES).save_file(std::nullopt);
    save_project();
    EXPECT_EQ(driver_.answers().message_boxes().back().text, kKeepProject);
    EXPECT_TRUE(file("TB/Projects/graph.bmp") == their_picture);
    EXPECT_EQ(file("TB/Projects/graph.dat"), "their marks");

    driver_.answers().save_file(chosen).message_box(kKeepProject, platform::MB_RESULT_NO);
    save_project();
    EXPECT_TRUE(file("TB/Projects/graph.bmp") == ours);
    EXPECT_EQ(file("TB/Projects/graph.dat"), our_marks);
    EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
}

// Two bitmaps of one name but their ending share one project file: a new project under the one
// would replace the other's marks. The keep question comes first; Yes changes nothing, No
// saves the new pair and leaves the other bitmap as it stands.
TEST_F(SaveProject, AProjectFileAnotherBitmapSharesIsReplacedOnlyAfterTheQuestion) {
    struct Case {
        const char* standing;  // the other project's bitmap, beside graph.dat
        const char* chosen;
    };
    const Case cases[] = {{"graph.png", "graph.bmp"}, {"graph.bmp", "graph.png"}};
    start_with_small_picture();
    const std::string picture = DIGITIZING_STATE.BITMAP_PATH;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        new_project_of(picture);
        folder_.write(std::string("TB/Projects/") + c.standing, "their picture");
        folder_.write("TB/Projects/graph.dat", "their marks");
        const std::string chosen = projects(c.chosen);
        driver_.answers().save_file(chosen).message_box(kKeepProject, platform::MB_RESULT_YES).save_file(std::nullopt);
        save_project();
        EXPECT_EQ(driver_.answers().message_boxes().back().text, kKeepProject);
        EXPECT_EQ(project_folder(), (std::set<std::string>{c.standing, "graph.dat"}));
        EXPECT_EQ(file("TB/Projects/graph.dat"), "their marks");

        driver_.answers().save_file(chosen).message_box(kKeepProject, platform::MB_RESULT_NO);
        save_project();
        EXPECT_TRUE(file(std::string("TB/Projects/") + c.chosen).starts_with("BM"));
        EXPECT_NE(file("TB/Projects/graph.dat"), "their marks");
        EXPECT_EQ(file(std::string("TB/Projects/") + c.standing), "their picture");
    }
}

const std::string kProjectFileTaken =
    "The project just saved took the project file of another bitmap, which no longer has a project file of its own:\n\n";

// Saving again needs the project file to hold what this window last wrote there, not only the
// bitmap to hold the picture shown: graph.png's window, after another program's new graph.bmp
// took graph.dat, asks before it writes its marks there again.
TEST_F(SaveProject, SavingAgainAfterAnotherBitmapTookTheProjectFileAsksFirst) {
    start_with_small_picture();
    const std::string chosen = projects("graph.png");
    driver_.answers().save_file(chosen);
    save_project();
    ASSERT_EQ(DIGITIZING_STATE.BITMAP_PATH, chosen);
    const std::string ours = file("TB/Projects/graph.png");
    folder_.write("TB/Projects/graph.bmp", ours);
    folder_.write("TB/Projects/graph.dat", "their marks");

    add_mark(250, 300);
    driver_.answers().save_file(chosen).message_box(kKeepProject, platform::MB_RESULT_YES).save_file(std::nullopt);
    save_project();
    EXPECT_EQ(driver_.answers().message_boxes().back().text, kKeepProject);
    EXPECT_EQ(file("TB/Projects/graph.dat"), "their marks");

    // No: graph.bmp, which shares graph.dat, is told to have lost it.
    driver_.answers()
        .save_file(chosen)
        .message_box(kKeepProject, platform::MB_RESULT_NO)
        .message_box(kProjectFileTaken + projects("graph.bmp"));
    save_project();
    EXPECT_TRUE(file("TB/Projects/graph.dat").ends_with(mark_record("250", "300") + "\r\n"));
    EXPECT_TRUE(file("TB/Projects/graph.png") == ours);
}

// A new project whose project file another standing bitmap used: after No, the box names that
// bitmap, which has no project file of its own from then on.
TEST_F(SaveProject, TheBitmapWhoseProjectFileANewProjectTookIsNamed) {
    start_with_small_picture();
    const std::string picture = DIGITIZING_STATE.BITMAP_PATH;
    new_project_of(picture);
    QImage theirs(40, 30, QImage::Format_RGB888);
    theirs.fill(QColor::fromRgb(0x00FF00));
    ASSERT_TRUE(theirs.save(QString::fromStdString(projects("graph.png")), "BMP"));
    folder_.write("TB/Projects/graph.dat", "their marks");
    folder_.write("TB/Projects/graph.txt", "notes, no bitmap");
    driver_.answers()
        .save_file(projects("graph.bmp"))
        .message_box(kKeepProject, platform::MB_RESULT_NO)
        .message_box(kProjectFileTaken);
    save_project();
    EXPECT_NE(file("TB/Projects/graph.dat"), "their marks");
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes.back().text, kProjectFileTaken + projects("graph.png") + "\n(" + projects("graph.dat") + ")");
    EXPECT_EQ(boxes[boxes.size() - 2].text, kKeepProject) << "more than one bitmap named";
}

TEST_F(SaveProject, KeepQuestionYesAsksAgainAndNoReplacesTheExistingProject) {
    start_with_small_picture();
    folder_.write("TB/Projects/other.bmp", "old");
    const std::string other = projects("other.bmp");
    const std::string shown = DIGITIZING_STATE.BITMAP_PATH;
    driver_.answers()
        .save_file(other)
        .message_box(kKeepProject, platform::MB_RESULT_YES)
        .save_file(std::nullopt);
    save_project();
    EXPECT_EQ(file("TB/Projects/other.bmp"), "old");
    EXPECT_EQ(project_folder(), std::set<std::string>{"other.bmp"});
    EXPECT_EQ(driver_.answers().file_dialogs().back().file_name, other);
    EXPECT_EQ(driver_.answers().message_boxes().back().caption, "Attention: Risk of data loss");
    EXPECT_EQ(driver_.answers().message_boxes().back().type, platform::MB_YESNO);
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, shown);

    driver_.answers().save_file(other).message_box(kKeepProject, platform::MB_RESULT_NO);
    save_project();
    EXPECT_TRUE(file("TB/Projects/other.bmp").starts_with("BM"));
    EXPECT_EQ(project_folder(), (std::set<std::string>{"other.bmp", "other.dat"}));
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, other);
}

TEST_F(SaveProject, TheProjectFileNameReplacesTheLastThreeCharacters) {
    start_with_small_picture();
    driver_.answers().save_file(projects("graph.jpeg"));
    save_project();
    EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.jpeg", "graph.jdat"}));
    EXPECT_TRUE(file("TB/Projects/graph.jpeg").starts_with("BM"));
}

TEST_F(SaveProject, NamesEndingInDatAreRefused) {
    start_with_small_picture();
    const std::string refusal = "The name cannot end in \"dat\": that ending belongs to the "
                                "project file. Please choose another name!";
    driver_.answers()
        .save_file(projects("x.dat"))
        .message_box(refusal)
        .save_file(projects("X.DAT"))
        .message_box(refusal)
        .save_file(std::nullopt);
    save_project();
    EXPECT_TRUE(project_folder().empty());
    EXPECT_EQ(DIGITIZING_STATE.PROJECT_NAMED, 0);
}

TEST_F(SaveProject, AProjectFileThatCannotBeWrittenReplacesNothing) {
    start_with_small_picture();
    folder_.write("TB/Projects/graph.bmp", "old");
    fs::create_directory(folder_.path() / "TB" / "Projects" / "graph.dat");
    const std::string shown = DIGITIZING_STATE.BITMAP_PATH;
    driver_.answers()
        .save_file(projects("graph.bmp"))
        .message_box(kKeepProject, platform::MB_RESULT_NO)
        .message_box(kNotWritten + projects("graph.dat"));
    save_project();
    EXPECT_EQ(driver_.answers().message_boxes().back().text,
              kNotWritten + projects("graph.dat") + "\nIs a directory" + kNothingSaved);
    EXPECT_EQ(file("TB/Projects/graph.bmp"), "old");
    EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, shown);
    EXPECT_EQ(driver_.pixel(200, 300), kRed);  // the marks are back
}

// A write-protected bitmap or project file is kept after No to the keep question, as a data
// file is: the renames that put a new pair in place need only the folder's permission.
TEST_F(SaveProject, AWriteProtectedPairIsKeptWithTheReason) {
    struct Case {
        const char* what;
        std::vector<std::string> protected_files;
        const char* named;  // the file the warning names
    };
    const Case cases[] = {
        {"the bitmap", {"graph.bmp"}, "graph.bmp"},
        {"the project file", {"graph.dat"}, "graph.dat"},
        {"both", {"graph.bmp", "graph.dat"}, "graph.bmp"},
    };
    start_with_small_picture();
    const std::string picture = DIGITIZING_STATE.BITMAP_PATH;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        new_project_of(picture);
        folder_.write("TB/Projects/graph.bmp", "old picture");
        folder_.write("TB/Projects/graph.dat", "old project\r\n");
        for (const std::string& name : c.protected_files)
            fs::permissions(projects(name), fs::perms::owner_write | fs::perms::group_write |
                                                fs::perms::others_write,
                            fs::perm_options::remove);
        const std::string message = kNotWritten + projects(c.named);
        driver_.answers()
            .save_file(projects("graph.bmp"))
            .message_box(kKeepProject, platform::MB_RESULT_NO)
            .message_box(message);
        save_project();
        EXPECT_EQ(driver_.answers().message_boxes().back().text,
                  message + "\nPermission denied" + kNothingSaved);
        // Compared whole but not printed: a replaced bitmap is megabytes of pixels.
        EXPECT_TRUE(file("TB/Projects/graph.bmp") == "old picture") << "the bitmap was replaced";
        EXPECT_EQ(file("TB/Projects/graph.dat"), "old project\r\n");
        EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
        EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, picture);
        EXPECT_EQ(driver_.pixel(200, 300), kRed);  // the marks are back
    }
}

// A write that fails part-way, as on a full disk: the old pair stays byte for byte, no
// temporary file is left, and the warning names the file, the system's reason and what is on
// disk.
TEST_F(SaveProject, AWriteThatFailsKeepsTheOldPairAndSaysWhy) {
    struct Case {
        const char* what;
        bool same;        // saved again under the proposed name: only the project file is written
        rlim_t limit;     // bytes a file may take
        const char* failing;
    };
    const Case cases[] = {
        {"the bitmap", false, 4096, "graph.bmp"},
        {"the project file alone", true, 100, "graph.dat"},
    };
    start_with_small_picture();
    const std::string picture = DIGITIZING_STATE.BITMAP_PATH;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        new_project_of(picture);
        driver_.answers().save_file(projects("graph.bmp"));
        save_project();
        const std::string old_bitmap = file("TB/Projects/graph.bmp");
        const std::string old_project = file("TB/Projects/graph.dat");
        driver_.answers().save_file(projects("graph.bmp"));
        if (!c.same) {
            // The picture again, as a new project under the same name: the keep question, No.
            DIGITIZING_STATE.BITMAP_PATH = picture;
            DIGITIZING_STATE.PROJECT_NAMED = 0;
            driver_.answers().message_box(kKeepProject, platform::MB_RESULT_NO);
        }
        add_mark(250, 300);
        const std::string message = kNotWritten + projects(c.failing);
        driver_.answers().message_box(message);
        {
            FileSizeLimit limit(c.limit);
            save_project();
        }
        EXPECT_EQ(driver_.answers().message_boxes().back().text,
                  message + "\nFile too large" + kNothingSaved);
        EXPECT_EQ(file("TB/Projects/graph.bmp"), old_bitmap);
        EXPECT_EQ(file("TB/Projects/graph.dat"), old_project);
        EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
    }
}

// The project file has taken its place when the bitmap cannot (another program has put a
// folder under its name): the old project file comes back, the new pair goes, and the old
// bitmap, no longer under its name, is kept and named.
TEST_F(SaveProject, ABitmapThatCannotTakeItsPlaceBringsTheOldProjectFileBack) {
    start_with_small_picture();
    folder_.write("TB/Projects/graph.bmp", "old picture");
    folder_.write("TB/Projects/graph.dat", "old project\r\n");
    const fs::path bitmap = folder_.path() / "TB" / "Projects" / "graph.bmp";
    bool folder_made = false;
    project_save::set_step_hook([&](project_save::Step step, const fs::path&) {
        if (step != project_save::Step::place_new_file || folder_made) return 0;
        fs::remove(bitmap);
        fs::create_directories(bitmap / "inside");
        folder_made = true;
        return 0;
    });
    const std::string shown = DIGITIZING_STATE.BITMAP_PATH;
    driver_.answers()
        .save_file(projects("graph.bmp"))
        .message_box(kKeepProject, platform::MB_RESULT_NO)
        .message_box(kNotWritten + projects("graph.bmp"));
    save_project();
    std::set<std::string> folder = project_folder();
    ASSERT_EQ(folder.size(), 4u);
    folder.erase("graph.bmp");
    folder.erase("graph.dat");
    EXPECT_EQ(folder.erase(".graph.dat~project-save.told"), 1u) << "what was told of the pair is not kept";
    const std::string copy = *folder.begin();
    EXPECT_EQ(file("TB/Projects/" + copy), "old picture");
    EXPECT_EQ(driver_.answers().message_boxes().back().text,
              kNotWritten + projects("graph.bmp") + "\nIs a directory\n\nNothing of this save was kept on disk.\n\n" +
                  projects("graph.bmp") +
                  " holds neither what the save wrote nor what it held before it, and is left as it stands; "
                  "what it held before the save is kept as:\n" + projects(copy) +
                  "\n\nWhether the picture and its project file still belong together, this program cannot "
                  "tell: one of them was changed after that save.");
    EXPECT_EQ(file("TB/Projects/graph.dat"), "old project\r\n");
    EXPECT_TRUE(fs::is_directory(bitmap));
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, shown);

    // With no old project file, the new one goes again.
    fs::remove(folder_.path() / "TB" / "Projects" / "graph.dat");
    fs::remove(folder_.path() / "TB" / "Projects" / copy);
    fs::remove_all(bitmap);
    folder_.write("TB/Projects/graph.bmp", "old picture");
    folder_made = false;
    driver_.answers()
        .save_file(projects("graph.bmp"))
        .message_box(kKeepProject, platform::MB_RESULT_NO)
        .message_box(kNotWritten + projects("graph.bmp"));
    save_project();
    EXPECT_EQ(project_folder().count("graph.dat"), 0u);
}

// The keep question is about what stood under the pair's names when it was asked: another
// program's file put under either name afterwards (before the save reads it, or while the save
// waits for its lock) is left as it stands, and the box, headed as a project not saved (nothing
// failed to write), says why, in the user's language.
TEST_F(SaveProject, AFileAnotherProgramPutThereAfterTheKeepQuestionIsNotReplaced) {
    using project_save::Step;
    struct Case {
        int language;
        Step at;
        const char* name;
        const char* question;
        std::string box;  // after the file's name
    };
    const std::string english = "\nthe file under this name is no longer the one that stood there when the name was chosen";
    const Case cases[] = {
        {kEnglish, Step::lock_claim, "graph.bmp", "The project already exists!", english + kNothingSaved},
        {kEnglish, Step::write_new_file, "graph.dat", "The project already exists!", english + kNothingSaved},
        {kPortuguese, Step::lock_claim, "graph.bmp", "O projeto já existe!",
         "\no arquivo com este nome já não é o que estava ali quando o nome foi escolhido\n\nNada foi gravado: os "
         "arquivos no disco continuam como estavam."},
    };
    start_with_small_picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in language " + std::to_string(c.language));
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        folder_.write("TB/Projects/graph.bmp", "old picture");
        folder_.write("TB/Projects/graph.dat", "old project\r\n");
        const std::string theirs = projects("theirs");
        bool renamed = false;
        project_save::set_step_hook([&](Step step, const fs::path&) {
            if (step == c.at && !renamed) {
                folder_.write("TB/Projects/theirs", "BM their file");
                fs::rename(theirs, projects(c.name));
                renamed = true;
            }
            return 0;
        });
        const std::string heading = c.language == kEnglish ? "The project was not saved:\n" : "O projeto não foi salvo:\n";
        driver_.answers()
            .save_file(projects("graph.bmp"))
            .message_box(c.question, platform::MB_RESULT_NO)
            .message_box(heading);
        save_project();
        project_save::set_step_hook(nullptr);
        EXPECT_EQ(driver_.answers().message_boxes().back().text, heading + projects(c.name) + c.box);
        EXPECT_EQ(file("TB/Projects/" + std::string(c.name)), "BM their file");
        const bool bitmap_theirs = std::string(c.name) == "graph.bmp";
        EXPECT_EQ(file("TB/Projects/graph.bmp"), bitmap_theirs ? "BM their file" : "old picture");
        EXPECT_EQ(file("TB/Projects/graph.dat"), bitmap_theirs ? "old project\r\n" : "BM their file");
        EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
    }
}

// The same where the bitmap already held the picture the save writes, so that the save left it
// alone and reads it again under its lock: another program's picture renamed in after the
// question is not paired with the new marks, and the box says the project was not saved.
TEST_F(SaveProject, APictureLeftAloneThatAnotherProgramReplacedAfterTheKeepQuestionIsNotReplaced) {
    using project_save::Step;
    start_with_small_picture();
    driver_.answers().save_file(projects("graph.bmp"));
    save_project();
    folder_.write("TB/Projects/graph.dat", "their marks\r\n");
    bool renamed = false;
    project_save::set_step_hook([&](Step step, const fs::path&) {
        if (step == Step::lock_claim && !renamed) {
            folder_.write("TB/Projects/theirs", "BM their picture");
            fs::rename(projects("theirs"), projects("graph.bmp"));
            renamed = true;
        }
        return 0;
    });
    const std::string heading = "The project was not saved:\n";
    driver_.answers()
        .save_file(projects("graph.bmp"))
        .message_box(kKeepProject, platform::MB_RESULT_NO)
        .message_box(heading);
    save_project();
    project_save::set_step_hook(nullptr);
    EXPECT_TRUE(renamed);
    EXPECT_EQ(driver_.answers().message_boxes().back().text,
              heading + projects("graph.bmp") +
                  "\nthe bitmap is no longer the picture shown: another program saved this project with another "
                  "picture" +
                  kNothingSaved);
    EXPECT_EQ(file("TB/Projects/graph.bmp"), "BM their picture");
    EXPECT_EQ(file("TB/Projects/graph.dat"), "their marks\r\n");
    EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
}

// Saving again relies on the project file holding what this program last read or wrote: another
// program's save of it landing after Save Project chose to write the project file alone is left as
// it stands, and the box, headed as a project not saved (nothing failed to write), says why, in
// the user's language.
TEST_F(SaveProject, SavingAgainOverAProjectFileAnotherProgramChangedIsToldAsNotSaved) {
    struct Case {
        int language;
        std::string box;
    };
    const Case cases[] = {
        {kEnglish, "The project was not saved:\n" + projects("graph.dat") +
                       "\nthe project file no longer holds what this program read or wrote there: another program "
                       "saved this project" +
                       kNothingSaved},
        {kPortuguese, "O projeto não foi salvo:\n" + projects("graph.dat") +
                          "\no arquivo do projeto já não é o que este programa leu ou gravou: outro programa salvou "
                          "este projeto\n\nNada foi gravado: os arquivos no disco continuam como estavam."},
    };
    start_with_small_picture();
    const std::string chosen = projects("graph.bmp");
    driver_.answers().save_file(chosen);
    save_project();
    const std::string picture = file("TB/Projects/graph.bmp"), marks = file("TB/Projects/graph.dat");
    add_mark(250, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        folder_.write("TB/Projects/graph.dat", marks);  // what this program wrote
        bool changed = false;
        project_save::set_step_hook([&](project_save::Step step, const fs::path&) {
            if (step == project_save::Step::write_new_file && !changed) {
                folder_.write("TB/Projects/graph.dat", "their marks\r\n");
                changed = true;
            }
            return 0;
        });
        const std::size_t boxes_before = driver_.answers().message_boxes().size();
        driver_.answers().save_file(chosen).message_box(c.box);
        save_project();
        project_save::set_step_hook(nullptr);
        EXPECT_TRUE(changed);
        ASSERT_EQ(driver_.answers().message_boxes().size(), boxes_before + 1);  // no keep question
        EXPECT_EQ(driver_.answers().message_boxes().back().text, c.box);
        EXPECT_EQ(file("TB/Projects/graph.dat"), "their marks\r\n");
        EXPECT_TRUE(file("TB/Projects/graph.bmp") == picture);
        EXPECT_EQ(project_folder(), (std::set<std::string>{"graph.bmp", "graph.dat"}));
    }
}

// Saving again only reads the bitmap: a read of it that fails under the lock is told as a file
// that could not be read, in the user's language.
TEST_F(SaveProject, ABitmapSavingAgainCannotReadIsToldAsNotRead) {
    using platform::FileCall;
    struct Case {
        int language;
        std::string heading, after;
    };
    const Case cases[] = {
        {kEnglish, "The file could not be read:\n", kNothingSaved},
        {kPortuguese, "Não foi possível ler o arquivo:\n",
         "\n\nNada foi gravado: os arquivos no disco continuam como estavam."},
    };
    start_with_small_picture();
    const std::string chosen = projects("graph.bmp");
    driver_.answers().save_file(chosen);
    save_project();
    const std::string marks = file("TB/Projects/graph.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        bool failed = false;
        project_save::set_step_hook([&](project_save::Step step, const fs::path&) {
            if (step == project_save::Step::write_record)
                platform::set_file_call_hook([&](FileCall call, std::string_view name) {
                    if (failed || call != FileCall::open_file || name != "graph.bmp") return 0;
                    failed = true;
                    return EIO;
                });
            return 0;
        });
        add_mark(250, 300);
        driver_.answers().save_file(chosen).message_box(c.heading);
        save_project();
        project_save::set_step_hook(nullptr);
        platform::set_file_call_hook(nullptr);
        EXPECT_TRUE(failed);
        EXPECT_EQ(driver_.answers().message_boxes().back().text, c.heading + chosen + "\nInput/output error" + c.after);
        EXPECT_EQ(file("TB/Projects/graph.dat"), marks);
    }
}

// A save killed before it names its record leaves its new files and the record under the
// platform's temporary names, so the next program's first save in the folder removes those of
// a writer that no longer runs, and nothing of the user's.
TEST_F(SaveProject, WhatAKilledSaveLeftIsRemovedAtTheNextSave) {
    start_with_small_picture();
    const std::string dead = std::to_string(ended_process());
    const std::string here = "." + std::string(platform::this_machine_tag());
    const std::vector<std::string> left_by_a_kill = {".graph.bmp~unfinished." + dead + ".0" + here,
                                                     ".graph.dat~unfinished." + dead + ".1" + here,
                                                     ".graph.dat~unfinished." + dead + ".2" + here};
    const std::vector<std::string> users = {".graph.dat.2024.05", ".graph.bmp." + dead + ".0"};
    for (const auto& name : left_by_a_kill) folder_.write("TB/Projects/" + name, "cut");
    for (const auto& name : users) folder_.write("TB/Projects/" + name, "mine");
    folder_.write("TB/Projects/graph.bmp", "old picture");
    folder_.write("TB/Projects/graph.dat", "old project\r\n");

    // What this save would leave if killed before it names its record: the record under this
    // process's temporary name, and the new pair under names that carry the save's token,
    // which names this process.
    std::vector<std::string> left_now;
    project_save::set_step_hook([&](project_save::Step step, const fs::path&) {
        if (step != project_save::Step::name_record) return 0;
        for (const auto& name : project_folder())
            if (name != "graph.bmp" && name != "graph.dat" &&
                std::find(users.begin(), users.end(), name) == users.end())
                left_now.push_back(name);
        return 0;
    });
    driver_.answers()
        .save_file(projects("graph.bmp"))
        .message_box(kKeepProject, platform::MB_RESULT_NO);
    save_project();

    const std::string this_process = "-" + std::to_string(::getpid());
    ASSERT_EQ(left_now.size(), 3u);
    EXPECT_EQ(platform::replacement_temporary_writer(left_now[0]), ::getpid()) << left_now[0];
    for (const std::string& name : {left_now[1], left_now[2]})
        EXPECT_TRUE(name.starts_with(".graph.dat~project-save.") && name.find(this_process + ".new.") != std::string::npos)
            << name;
    std::set<std::string> expected(users.begin(), users.end());
    expected.insert({"graph.bmp", "graph.dat"});
    EXPECT_EQ(project_folder(), expected);
    EXPECT_NE(file("TB/Projects/graph.dat"), "old project\r\n");
}

// Axis values that are not finite numbers never reach a project file.
TEST_F(SaveProject, AxisValuesThatAreNotFiniteAreRefused) {
    start_with_small_picture();
    DIGITIZING_STATE.XMIN = -std::numeric_limits<float>::infinity();
    driver_.answers().message_box(
        "There are values that cannot be computed (NaN, infinity, or 0 on a logarithmic scale): "
        "nothing was saved. Please check the marks and the values of the axes!");
    save_project();
    EXPECT_TRUE(driver_.answers().file_dialogs().empty());
    EXPECT_TRUE(project_folder().empty());
    EXPECT_TRUE(menu_enabled(1) && menu_enabled(2) && menu_enabled(3));
}

// Axis marks moved onto one line after they were accepted (the adjustment can do so): the project
// would not open again, and is not written.
TEST_F(SaveProject, ACalibrationThatWouldNotOpenAgainIsNotSaved) {
    start_with_small_picture();
    DIGITIZING_STATE.MARK_X(4) = 300;  // Ymax on the line through Xmin and Xmax
    DIGITIZING_STATE.MARK_Y(4) = 800;
    driver_.answers().message_box("The axis marks and values cannot convert points");
    save_project();
    EXPECT_TRUE(driver_.answers().file_dialogs().empty());
    EXPECT_TRUE(project_folder().empty());
    EXPECT_TRUE(menu_enabled(1) && menu_enabled(2) && menu_enabled(3));
}

// X 0.001 to 1695500.62 on a log scale over the 20 pixels between the x marks: a point 90 pixels
// right of Xmin's mark is recorded just below the largest float (3.40282E+38). The project file
// holds Xmax to seven digits, 1695501, with which that point passes the largest float: the
// project reopened would hold a point a click refuses, so it is not saved, and the box names the
// point as the project file would give it. With 1695500, which the file holds as it is, the
// project is saved and reopens with that point finite.
TEST_F(SaveProject, PointsAreJudgedWithTheAxisValuesAsTheProjectFileHoldsThem) {
    struct Case {
        float xmax;
        const char* refusal;  // nullptr: saved
    };
    const Case cases[] = {
        {1695500.62f,
         "There are values that cannot be computed (NaN, infinity, or 0 on a logarithmic scale): nothing was "
         "saved. Please check the marks and the values of the axes!\nP 1: ( Infinity ; 0.500E+02)"},
        {1695500.0f, nullptr},
    };
    start_with_small_picture();
    DigitizingState& s = DIGITIZING_STATE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xmax);
        const PixelMark axis_marks[] = {{500, 600}, {520, 600}, {500, 600}, {500, 400}};
        for (int k = 1; k <= 4; ++k) {
            s.MARK_X(k) = axis_marks[k - 1].x;
            s.MARK_Y(k) = axis_marks[k - 1].y;
        }
        s.MARK_COUNT = 4;
        s.XMIN = 0.001f;
        s.XMAX = c.xmax;
        s.YMIN = 0;
        s.YMAX = 100;
        s.LOG_X = true;
        s.LOG_Y = false;
        add_mark(590, 500);
        convert_marks(5, 5);  // as the click recorded it
        ASSERT_TRUE(std::isfinite(s.VALUE_X(5)));
        ASSERT_GT(s.VALUE_X(5), 3.4e38f);

        const std::size_t dialogs_before = driver_.answers().file_dialogs().size();
        if (c.refusal)
            driver_.answers().message_box(c.refusal);
        else
            driver_.answers().save_file(projects("edge.bmp"));
        save_project();
        EXPECT_EQ(driver_.answers().pending(), 0);
        if (c.refusal) {
            EXPECT_EQ(driver_.answers().message_boxes().back().text, c.refusal);
            EXPECT_EQ(driver_.answers().file_dialogs().size(), dialogs_before);
            EXPECT_TRUE(project_folder().empty());
            continue;
        }
        auto read = std::make_unique<DigitizingState>();
        ASSERT_EQ(read_project_file(projects("edge.bmp"), *read), nullptr);
        EXPECT_EQ(read->XMAX, c.xmax);
        convert_marks(5, 5, *read);
        EXPECT_TRUE(std::isfinite(read->VALUE_X(5)));
    }
}

TEST_F(SaveProject, APictureWhoseFileIsGoneIsNotSaved) {
    start_with_small_picture();
    fs::remove(DIGITIZING_STATE.BITMAP_PATH);
    driver_.answers().save_file(projects("graph.bmp")).message_box(kImageNotSaved);
    save_project();
    EXPECT_TRUE(project_folder().empty());
}

TEST_F(SaveProject, CancelWritesAndRedrawsNothing) {
    start_with_small_picture();
    driver_.answers().save_file(std::nullopt);
    driver_.journal().clear();
    save_project();
    EXPECT_TRUE(project_folder().empty());
    EXPECT_TRUE(records_of(driver_.journal().records(), "LOADIMAGE").empty());
    EXPECT_TRUE(menu_enabled(1) && menu_enabled(2) && menu_enabled(3));
}

TEST_F(SaveProject, TheProjectFileReadsBackTheMarksExactlyAndTheValuesToSevenDigits) {
    start_with_small_picture();
    DigitizingState& s = DIGITIZING_STATE;
    s.XMIN = 0.123456789f;
    s.XMAX = 12345.678f;
    s.YMIN = 1e-5f;
    s.YMAX = 123456789.0f;
    s.LOG_X = true;
    add_mark(1179, 889);
    driver_.answers().save_file(projects("graph.bmp"));
    save_project();

    // Read back by Step 1's own reader into a fresh record.
    auto read = std::make_unique<DigitizingState>();
    ASSERT_EQ(read_project_file(projects("graph.bmp"), *read), nullptr);
    EXPECT_EQ(read->XMIN, 0.1234568f);
    EXPECT_EQ(read->XMAX, 12345.68f);
    EXPECT_EQ(read->YMIN, 1e-5f);
    EXPECT_EQ(read->YMAX, 1.2345679e8f);
    ASSERT_EQ(read->MARK_COUNT, 7);
    EXPECT_TRUE(read->LOG_X && read->LOG_Y);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(read->MARK_X(i), s.MARK_X(i)) << i;
        EXPECT_EQ(read->MARK_Y(i), s.MARK_Y(i)) << i;
    }
}

}  // namespace
}  // namespace tessara::testing

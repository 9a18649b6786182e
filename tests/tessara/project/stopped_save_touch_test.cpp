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
#include "tessara/project/project_file.h"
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
        saved_then_stopped();
    }
    // The same in the program already started, its projects folder empty.
    void saved_then_stopped() {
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

    // An empty projects folder, the picture saved there as graph.bmp, graph.dat (`old_marks`)
    // with a hard-linked backup; then a save of `other_marks` stopped between its two renames,
    // and the backup edited in place: the old marks' copy, a second name of the backup, no
    // longer holds them, and the touch can put nothing back. The copy's name.
    std::string mixed_pair_left(const std::string& old_marks = "old marks\r\n",
                                const std::string& other_marks = "other marks\r\n") {
        const fs::path projects_folder = folder_.path() / "TB" / "Projects";
        fs::remove_all(projects_folder);
        fs::create_directories(projects_folder);
        fs::remove(folder_.path() / "backup.dat");
        const std::string chosen = projects("graph.bmp");
        EXPECT_TRUE(save_project_pair(chosen, pair_seen(chosen), file("small.bmp"), old_marks, [](const SaveReport&) {}));
        fs::create_hard_link(projects_folder / "graph.dat", folder_.path() / "backup.dat");
        stop_between_renames("BM other picture", other_marks);
        folder_.write("backup.dat", "backup marks");
        for (const std::string& name : project_folder())
            if (name.ends_with(".1")) return name;
        return {};
    }

    void stop_between_renames(const std::string& picture, const std::string& marks) {
        int places = 0;
        project_save::set_step_hook([&](project_save::Step step, const fs::path&) -> int {
            if (step == project_save::Step::place_new_file && ++places == 2) throw Killed{};
            return 0;
        });
        const std::string chosen = projects("graph.bmp");
        EXPECT_THROW(save_project_pair(chosen, pair_seen(chosen), picture, marks, [](const SaveReport&) {}), Killed);
        project_save::set_step_hook(nullptr);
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

// A stopped save that left the project file new beside the old bitmap, the copy of the old
// project file gone since: that name is left as it stands, and said so once; Existing Project
// does not open the mixed pair, a new project of the picture alone does.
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

    step_one(true, projects("graph.bmp"), {"holds what that save wrote, but no copy of its earlier file stands"});
    EXPECT_NE(driver_.answers().message_boxes().back().text.find("The picture and its project file no longer belong together"), std::string::npos);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, shown);

    // Told once in this run: the picture alone opens without the same box again.
    step_one(false, projects("graph.bmp"), {"Put the cursor on the mark of Xmin"});
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, projects("graph.bmp"));
}

// A pair the first touch left mixed is never opened as a project: the second Existing Project
// says so again in a line naming the copy kept, as the first box found it, what putting it back
// would replace and what removing the told file does, and opens nothing; a Save Project of that name writes a whole pair,
// which then opens.
TEST_F(StoppedSave, AMixedPairIsToldAtEveryOpeningUntilSaved) {
    start_with_small_picture();
    const std::string copy = mixed_pair_left();
    ASSERT_FALSE(copy.empty());
    const std::string shown = DIGITIZING_STATE.BITMAP_PATH;
    const int marks = DIGITIZING_STATE.MARK_COUNT;
    const std::string marks_file = projects("graph.dat");
    const std::string told = projects(".graph.dat~project-save.told");
    step_one(true, projects("graph.bmp"), {"The picture and its project file no longer belong together"});
    step_one(true, projects("graph.bmp"), {"as told before"});
    EXPECT_EQ(driver_.answers().message_boxes().back().text,
              "A save of this project did not finish, as told before.\n\nThe picture and its project file no "
              "longer belong together: only one of them is that save's. The project is not opened.\n\n" +
                  marks_file + " holds what that save wrote. What it held before was to be kept as:\n" +
                  projects(copy) + "\nbut this program found there no file it made, as told the first time. Put back "
                  "under " + marks_file + ", it would replace the project file that holds that save's marks, and "
                  "would make the picture and its project file belong together only where it holds what that name "
                  "held before that save.\n\nThis is said at every opening until a file "
                  "of the pair changes (a Save Project under this name writes both), or until this file is "
                  "removed:\n" + told + "\nRemoving it makes the next opening open the picture and its project file "
                  "as they stand, the one as that save wrote it beside the other as before it, and say nothing of "
                  "that save; the copy above stays under its name, and no box names it any more.");
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    DIGITIZING_STATE.LANGUAGE_CODE = kPortuguese;
    step_one(true, projects("graph.bmp"), {"como já foi dito"});
    DIGITIZING_STATE.LANGUAGE_CODE = language;
    EXPECT_TRUE(driver_.answers().message_boxes().back().text.ends_with(
        "O projeto não é aberto.\n\n" + marks_file + " contém o que aquele salvamento gravou. O que tinha antes "
        "devia estar guardado em:\n" + projects(copy) + "\nmas ali este programa não encontrou um arquivo que ele "
        "fez, como foi dito da primeira vez. Posto de volta com o nome " + marks_file + ", ele substituiria o "
        "arquivo de projeto que contém as marcas daquele salvamento, e faria a imagem e o seu arquivo de projeto "
        "formarem um par só se contiver o que o nome continha antes daquele salvamento."
        "\n\nIsto é dito a cada abertura até que um arquivo do par mude (Salvar Projeto com este nome grava os "
        "dois), ou até que este arquivo seja removido:\n" + told + "\nRemovê-lo faz a próxima abertura abrir a "
        "imagem e o seu arquivo de projeto como estão, um como aquele salvamento o gravou ao lado do outro como "
        "antes dele, sem dizer nada daquele salvamento; a cópia acima fica com o seu nome, e nenhuma caixa a "
        "nomeia mais."))
        << driver_.answers().message_boxes().back().text;
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, marks);
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, shown);

    // A later save stopped once both its files were placed, and put back to the mixed pair:
    // its box says the pair is as told, and nothing is opened.
    project_save::set_step_hook([](project_save::Step step, const fs::path&) -> int {
        if (step == project_save::Step::mark_done) throw Killed{};
        return 0;
    });
    const std::string chosen = projects("graph.bmp");
    EXPECT_THROW(save_project_pair(chosen, pair_seen(chosen), "BM third picture", "third marks\r\n",
                                   [](const SaveReport&) {}),
                 Killed);
    project_save::set_step_hook(nullptr);
    step_one(true, chosen, {kPutBack});
    EXPECT_TRUE(driver_.answers().message_boxes().back().text.ends_with(
        "\n\nThe picture and its project file are as they were before that save, when, as told before, they no "
        "longer belonged together: only one of them was an earlier unfinished save's."))
        << driver_.answers().message_boxes().back().text;
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, marks);

    add_mark(250, 300);
    driver_.answers().save_file(projects("graph.bmp")).message_box(kKeepProject, platform::MB_RESULT_NO);
    save_project();
    DIGITIZING_STATE.MARK_COUNT = 0;
    step_one(true, projects("graph.bmp"), {"Click on the remaining points"});
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 7);
}

// Each way out the line of a mixed pair names does what the line says: the copy put back
// under the project file's name (its backup's edit undone, so it holds the old marks again)
// makes the pair whole, which opens with the old marks; the told file removed, the next
// opening opens the pair as it stands, the stopped save's marks on the old picture, with no
// word of that save, and the copy stays where no box names it.
TEST_F(StoppedSave, EachWayOutOfAMixedPairDoesWhatItsLineSays) {
    struct Case {
        const char* way;
        bool put_copy_back;
    };
    const Case cases[] = {{"the copy put back", true}, {"the told file removed", false}};
    start_with_small_picture();
    const std::string old_marks = project_file_text();
    const int old_count = DIGITIZING_STATE.MARK_COUNT;
    add_mark(250, 300);
    const std::string stopped_marks = project_file_text();
    const std::string marks_file = projects("graph.dat");
    const std::string told = projects(".graph.dat~project-save.told");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const std::string copy = mixed_pair_left(old_marks, stopped_marks);
        ASSERT_FALSE(copy.empty());
        step_one(true, projects("graph.bmp"), {"The picture and its project file no longer belong together"});
        folder_.write("backup.dat", old_marks);  // the copy, a second name of it, holds the old marks again
        step_one(true, projects("graph.bmp"), {"as told before"});
        const std::string line = driver_.answers().message_boxes().back().text;
        if (c.put_copy_back) {
            EXPECT_NE(line.find(projects(copy) + "\nbut this program found there no file it made, as told the first "
                                "time. Put back under " + marks_file + ", it would replace the project file that "
                                "holds that save's marks, and would make the picture and its project file belong "
                                "together only where it holds what that name held before that save."),
                      std::string::npos)
                << line;
            fs::rename(projects(copy), marks_file);
        } else {
            EXPECT_NE(line.find(told + "\nRemoving it makes the next opening open the picture and its project file "
                                       "as they stand, the one as that save wrote it beside the other as before it, "
                                       "and say nothing of that save; the copy above stays under its name"),
                      std::string::npos)
                << line;
            fs::remove(told);
        }
        DIGITIZING_STATE.MARK_COUNT = 0;
        step_one(true, projects("graph.bmp"), {"Click on the remaining points"});
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, c.put_copy_back ? old_count : old_count + 1);
        EXPECT_EQ(file("TB/Projects/graph.dat"), c.put_copy_back ? old_marks : stopped_marks);
        EXPECT_TRUE(file("TB/Projects/graph.bmp") == file("small.bmp")) << "the old picture";
        // What stands beside the pair but the stopped save's bitmap under its temporary name
        // (its writer, this process, lives on).
        std::set<std::string> beside;
        for (const std::string& name : project_folder())
            if (name != "graph.bmp" && name != "graph.dat" && name.find("~unfinished.") == std::string::npos)
                beside.insert(name);
        EXPECT_EQ(beside, c.put_copy_back ? std::set<std::string>{} : std::set<std::string>{copy});
    }
}

// A pair the first touch could not judge (the marks edited after the stop) opens, and is told
// so again at each opening, with the copies kept.
TEST_F(StoppedSave, APairThatCannotBeJudgedIsToldSoAgainWhenOpened) {
    saved_then_stopped_by_another_program();
    folder_.write("TB/Projects/graph.dat", saved_marks_ + "\r\n");  // the user's marks over the stopped save's
    for (const char* told : {"this program cannot tell: one of them was changed after that save",
                             "A save of this project did not finish, as told before.\n\nWhether the picture"}) {
        SCOPED_TRACE(told);
        DIGITIZING_STATE.MARK_COUNT = 0;
        step_one(true, projects("graph.bmp"), {told, "Click on the remaining points"});
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
        EXPECT_TRUE(file("TB/Projects/graph.bmp") == other_picture_) << "the stopped save's picture was put back";
    }
    const auto& boxes = driver_.answers().message_boxes();
    EXPECT_NE(boxes.at(boxes.size() - 4).text.find(projects("graph.bmp") + " holds what that save wrote and is left so, "
                                                   "as the other file of the project was changed after that save"),
              std::string::npos)
        << boxes.at(boxes.size() - 4).text;
    const std::string line = boxes.at(boxes.size() - 2).text;
    std::set<std::string> copies = project_folder();
    for (const char* pair : {"graph.bmp", "graph.dat", ".graph.dat~project-save.told"}) copies.erase(pair);
    ASSERT_EQ(copies.size(), 2u);
    for (const std::string& name : copies) EXPECT_NE(line.find(projects(name)), std::string::npos) << line;
}

// A project's first save stopped once both its files were placed, then its picture saved by
// the user's program by a rename: Existing Project leaves graph.dat, the only copy of the
// marks, as that save wrote it beside the user's picture, says so in the user's language, and
// opens the project; the next opening says in a line that the pair could not be judged.
TEST_F(StoppedSave, AFirstSavesMarksStayBesideThePictureTheUserSavedAfterTheStop) {
    struct Case {
        int language;
        const char* picture_left;
        const char* marks_left;
        const char* told_before;
        const char* opened;
    };
    const Case cases[] = {
        {kEnglish, " does not hold what the save wrote, and no file stood under that name before it: it is left as it "
                   "stands.",
         " holds what that save wrote and is left so, as the other file of the project was changed after that save.",
         "A save of this project did not finish, as told before.\n\nWhether the picture", "Click on the remaining points"},
        {kPortuguese, " não contém o que o salvamento gravou, e nenhum arquivo existia com esse nome antes dele: ficou "
                      "como está.",
         " contém o que aquele salvamento gravou e fica assim, pois o outro arquivo do projeto foi mudado depois "
         "daquele salvamento.",
         "Um salvamento deste projeto não terminou, como já foi dito.\n\nSe a imagem", "Clique nos pontos restantes"},
    };
    start_with_small_picture();
    driver_.answers().save_file(projects("first.bmp"));
    save_project();
    const std::string picture = file("TB/Projects/first.bmp"), marks = file("TB/Projects/first.dat");
    std::string edited = picture;
    edited.back() = static_cast<char>(edited.back() ^ 0x7f);  // a pixel changed
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        new_project_of(path_of("small.bmp"));
        project_save::set_step_hook([](project_save::Step step, const fs::path&) -> int {
            if (step == project_save::Step::mark_done) throw Killed{};
            return 0;
        });
        const std::string chosen = projects("graph.bmp");
        EXPECT_THROW(save_project_pair(chosen, pair_seen(chosen), picture, marks, [](const SaveReport&) {}), Killed);
        project_save::set_step_hook(nullptr);
        folder_.write("edited.bmp", edited);
        fs::rename(folder_.path() / "edited.bmp", chosen);
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;

        DIGITIZING_STATE.MARK_COUNT = 0;
        step_one(true, chosen, {c.marks_left, c.opened});
        const auto& boxes = driver_.answers().message_boxes();
        const std::string box = boxes.at(boxes.size() - 2).text;
        EXPECT_NE(box.find(chosen + c.picture_left), std::string::npos) << box;
        EXPECT_NE(box.find(projects("graph.dat") + c.marks_left), std::string::npos) << box;
        EXPECT_EQ(file("TB/Projects/graph.dat"), marks);
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);

        DIGITIZING_STATE.MARK_COUNT = 0;
        step_one(true, chosen, {c.told_before, c.opened});
        EXPECT_EQ(file("TB/Projects/graph.dat"), marks);
        EXPECT_TRUE(file("TB/Projects/graph.bmp") == edited);
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
    }
    DIGITIZING_STATE.LANGUAGE_CODE = language;
}

// A name of the pair the user removed after a save over the pair stopped once both files were
// placed: the opening's box says the name holds no file now and names the copy that keeps
// what it held, in the user's language; nothing says no file stood there.
TEST_F(StoppedSave, ANameRemovedAfterTheStopIsToldWithTheCopyOfWhatItHeld) {
    struct Case {
        int language;
        const char* removed;
        const char* copy_end;
        const char* gone;
        const char* then;
    };
    const Case cases[] = {
        {kEnglish, "graph.bmp", ".0", " holds no file now; what it held before that save is kept as:\n",
         "Failed to load the bitmap!"},
        {kEnglish, "graph.dat", ".1", " holds no file now; what it held before that save is kept as:\n",
         "The opening of the project failed!"},
        {kPortuguese, "graph.bmp", ".0",
         " não contém arquivo agora; o que tinha antes daquele salvamento está guardado em:\n",
         "Falha ao carregar o bitmap!"},
    };
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    start_with_small_picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.removed) + " " + std::to_string(c.language));
        const fs::path projects_folder = folder_.path() / "TB" / "Projects";
        fs::remove_all(projects_folder);
        fs::create_directories(projects_folder);
        saved_then_stopped();
        fs::remove(projects_folder / c.removed);
        std::string copy;
        for (const std::string& name : project_folder())
            if (name.starts_with(".graph.dat~project-save.") && name.ends_with(c.copy_end)) copy = name;
        ASSERT_FALSE(copy.empty());
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;

        step_one(true, projects("graph.bmp"), {c.gone, c.then});
        DIGITIZING_STATE.LANGUAGE_CODE = language;
        const auto& boxes = driver_.answers().message_boxes();
        const std::string box = boxes.at(boxes.size() - 2).text;
        EXPECT_NE(box.find(projects(c.removed) + c.gone + projects(copy)), std::string::npos) << box;
        EXPECT_EQ(box.find("none stood"), std::string::npos) << box;
        EXPECT_EQ(box.find("nenhum existia"), std::string::npos) << box;
        EXPECT_EQ(box.find("No project file stands"), std::string::npos) << box;
        EXPECT_TRUE(file("TB/Projects/" + copy) == (std::string(c.removed) == "graph.bmp" ? saved_bitmap_ : saved_marks_));
    }
}

// A project's first save stopped once both files were placed, its picture then removed: every
// opening of that picture's name says, in its line, a way out that can be taken there (a file
// put under that name again, or the told file removed), as no marks can be shown under it; a
// picture put there again ends it, and the project opens with that save's marks.
TEST_F(StoppedSave, AFirstSavesRemovedPictureIsToldAWayOutThatCanBeTaken) {
    start_with_small_picture();
    driver_.answers().save_file(projects("first.bmp"));
    save_project();
    const std::string picture = file("TB/Projects/first.bmp"), marks = file("TB/Projects/first.dat");
    new_project_of(path_of("small.bmp"));
    project_save::set_step_hook([](project_save::Step step, const fs::path&) -> int {
        if (step == project_save::Step::mark_done) throw Killed{};
        return 0;
    });
    const std::string chosen = projects("graph.bmp");
    EXPECT_THROW(save_project_pair(chosen, pair_seen(chosen), picture, marks, [](const SaveReport&) {}), Killed);
    project_save::set_step_hook(nullptr);
    fs::remove(chosen);

    step_one(true, chosen, {"holds no file now, and none stood under that name before that save", "Failed to load"});
    const std::string told = projects(".graph.dat~project-save.told");
    step_one(true, chosen,
             {"A save of this project did not finish, as told before.\n\nWhether the picture", "Failed to load"});
    const auto& boxes = driver_.answers().message_boxes();
    const std::string line = boxes.at(boxes.size() - 2).text;
    EXPECT_NE(line.find("This is said at every opening until a file stands under this name again, or until this "
                        "file is removed:\n" + told),
              std::string::npos)
        << line;
    EXPECT_EQ(line.find("Save Project"), std::string::npos) << line;

    folder_.write("TB/Projects/graph.bmp", picture);
    DIGITIZING_STATE.MARK_COUNT = 0;
    step_one(true, chosen, {"Click on the remaining points"});
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
    EXPECT_FALSE(fs::exists(told));
}

// The box of a copy the touch refuses says what was seen there, in the user's language: other
// bytes than the old file held, or, for a record of an earlier version, a second name.
TEST_F(StoppedSave, ACopyRefusedIsToldWithWhatWasSeen) {
    struct Case {
        int language;
        bool earlier_record;
        const char* seen;
    };
    const Case cases[] = {
        {2, false, ": it holds other bytes than the earlier file held when that save read it. Nothing was moved;"},
        {1, false, ": contém bytes diferentes dos que o arquivo anterior continha quando aquele salvamento o leu. Nada"},
        {2, true, ": it has another name too, and the record of that save, written by an earlier version of this "
                  "program, does not say what the earlier file held. Nothing was moved;"},
        {1, true, ": tem também outro nome, e o registro daquele salvamento, de uma versão anterior deste programa, "
                  "não diz o que o arquivo anterior continha. Nada"},
    };
    start_with_small_picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        const std::string copy = mixed_pair_left();
        if (c.earlier_record) {
            // The record as an earlier version wrote it, with no "old" lines.
            const std::string record = "TB/Projects/.graph.dat~project-save";
            std::string text = file(record);
            for (std::size_t old = text.find("\nold "); old != std::string::npos; old = text.find("\nold "))
                text.erase(old, text.find('\n', old + 1) - old);
            folder_.write(record, text);
            folder_.write("backup.dat", "old marks\r\n");  // its bytes as they were
        }
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        const std::size_t shown = driver_.answers().message_boxes().size();
        step_one(false, projects("graph.bmp"), {c.seen, c.language == 1 ? "Coloque o cursor" : "Put the cursor"});
        const std::string box = driver_.answers().message_boxes().at(shown).text;
        for (const char* old_list : {"a link, a folder, a pipe", "um link, uma pasta, um pipe"})
            EXPECT_EQ(box.find(old_list), std::string::npos) << box;
    }
}

// A project's first save stopped between its two renames: the next Save Project removes its
// project file, and says that neither file stands (not that the two belong together), then
// saves.
TEST_F(StoppedSave, AFirstSaveStoppedBetweenItsRenamesIsToldAsNeitherStanding) {
    start_with_small_picture();
    stop_between_renames(file("small.bmp"), "other marks\r\n");
    ASSERT_EQ(file("TB/Projects/graph.dat"), "other marks\r\n");
    driver_.answers().save_file(projects("graph.bmp")).message_box(kPutBack);
    save_project();
    const std::string box = driver_.answers().message_boxes().back().text;
    EXPECT_TRUE(box.ends_with("\n\nNeither the picture nor its project file stands: neither stood before that save."))
        << box;
    EXPECT_TRUE(file("TB/Projects/graph.bmp").starts_with("BM"));
    EXPECT_NE(file("TB/Projects/graph.dat"), "other marks\r\n");
}

// A put-back whose record cannot be marked done (a folder made read-only after a save stopped
// before it placed anything) names, in its box, the files that stay beside the project
// meanwhile: the record, both copies and both new files.
TEST_F(StoppedSave, ARecordThatCannotBeMarkedNamesWhatStaysInItsBox) {
    start_with_small_picture();
    driver_.answers().save_file(projects("graph.bmp"));
    save_project();
    project_save::set_step_hook([](project_save::Step step, const fs::path&) -> int {
        if (step == project_save::Step::place_new_file) throw Killed{};
        return 0;
    });
    const std::string chosen = projects("graph.bmp");
    EXPECT_THROW(save_project_pair(chosen, pair_seen(chosen), "BM other picture", "other marks\r\n", [](const SaveReport&) {}),
                 Killed);
    project_save::set_step_hook(nullptr);
    std::set<std::string> stays;
    for (const std::string& name : project_folder())
        if (name.starts_with(".graph.dat~project-save")) stays.insert(name);
    ASSERT_EQ(stays.size(), 5u);
    platform::set_file_call_hook([](platform::FileCall call, std::string_view) {
        return call == platform::FileCall::open_new_file ? EROFS : 0;
    });
    step_one(false, projects("graph.bmp"), {kPutBack, "could not be marked as told", "Put the cursor"});
    platform::set_file_call_hook(nullptr);
    const auto& boxes = driver_.answers().message_boxes();
    const std::string box = boxes.at(boxes.size() - 2).text;
    const std::size_t list = box.find("\n\nUntil then these files stay beside the project:");
    ASSERT_NE(list, std::string::npos) << box;
    for (const std::string& name : stays) EXPECT_NE(box.find(projects(name), list), std::string::npos) << name;
}

// Where the told file of a mixed pair cannot be written, the box is headed by that, in the
// user's language, and names it.
TEST_F(StoppedSave, AToldFileThatCannotBeWrittenHeadsItsBox) {
    struct Case {
        int language;
        const char* heading;
    };
    const Case cases[] = {
        {kEnglish, "The file that keeps what was told of this project could not be written, so the record of that save was "
            "not marked as told. This program tries again"},
        {kPortuguese, "O arquivo que guarda o que foi dito deste projeto não pôde ser gravado, e por isso o registro daquele "
            "salvamento não foi marcado como informado. Este programa tenta de novo"},
    };
    start_with_small_picture();
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_FALSE(mixed_pair_left().empty());
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        project_save::set_step_hook([](project_save::Step step, const fs::path&) {
            return step == project_save::Step::keep_told ? EIO : 0;
        });
        step_one(true, projects("graph.bmp"), {"graph.dat", c.heading});
        project_save::set_step_hook(nullptr);
        const std::string box = driver_.answers().message_boxes().back().text;
        EXPECT_TRUE(box.starts_with(c.heading)) << box;
        EXPECT_NE(box.find(":\n" + projects(".graph.dat~project-save.told") + "\n"), std::string::npos) << box;
    }
    DIGITIZING_STATE.LANGUAGE_CODE = language;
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

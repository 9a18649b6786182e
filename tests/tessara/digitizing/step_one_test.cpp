// Step 1: dialog 114 and the open dialog, the remembered folder, a new project, a saved project
// reopened from its project file, and a picture or a project file that does not load, refused
// before anything of the work changes.
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/gui/mouse.h"
#include "platform/gui/window.h"
#include "platform/runtime/system.h"
#include "tests/tessara/picture_files.h"
#include "tessara/resources/resources.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

using platform::testing::DialogDriver;

constexpr int kPictureColour = 0x00C000;  // green
constexpr int kDotColour = 0x0000FF;      // red marks
constexpr int kBelowToolbarRow = 31;      // the first row of the band under the toolbar

constexpr const char* kXminPrompt =
    "Click on OK. After...\n\nPut the cursor on the mark of Xmin and click the mouse!";
constexpr const char* kProjectWarning = "The opening of the project failed! Corrupted file?\n";
constexpr const char* kProjectMissing = "The opening of the project failed! File not found:\n";
constexpr const char* kProjectWarningPortuguese = "A abertura do projeto falhou! Arquivo corrompido?\n";

// A calibration and one point reopened from their project file.
constexpr const char* kFiveMarks =
    " 0.0 10.0 10.0 1000.0 5 F T\r\n"
    " 100 800\r\n"
    " 500 800\r\n"
    " 100 800\r\n"
    " 100 400\r\n"
    " 300 700\r\n";

class StepOne : public TessaraProgram {
protected:
    enum class Kind { fresh, saved };

    // Step 1 from the File menu: dialog 114 answered with a kind, the open dialog, then the one
    // warning expected.
    void run_step_1(Kind kind, std::optional<std::string> chosen, const std::string& warning) {
        answer_bitmap_dialog(kind);
        driver_.answers().open_file(std::move(chosen));
        driver_.answers().message_box(warning);
        ASSERT_TRUE(driver_.click_menu(kFile, 1));
        ASSERT_TRUE(wait_until_idle());
    }

    void answer_bitmap_dialog(Kind kind) {
        driver_.answers().dialog(IDD_BITMAP, [kind](DialogDriver& dlg) {
            if (kind == Kind::saved) dlg.set_checked(IDC_EXISTING_PROJECT, true);
            dlg.press(platform::IDOK);
        });
    }

    std::string picture(const std::string& relative, int width = 600, int height = 400) {
        const auto file = folder_.path() / relative;
        EXPECT_TRUE(write_picture(file, width, height, kPictureColour));
        return file.string();
    }

    std::string title() {
        platform::windowconfig config;
        platform::GETWINDOWCONFIG(config);
        return std::string(config.title.trimmed());
    }

    // The texts of the status boxes with where they were drawn.
    std::vector<std::pair<std::string, std::vector<int>>> box_texts() {
        std::vector<std::pair<std::string, std::vector<int>>> texts;
        for (const auto& r : driver_.journal().of("OUTGTEXT"))
            if (r.text.find_first_not_of(' ') != std::string::npos && r.rgb == 0x000000)
                texts.push_back({r.text, r.args});
        return texts;
    }

    std::vector<std::vector<int>> dots() {
        std::vector<std::vector<int>> found;
        for (const auto& r : driver_.journal().of("ELLIPSE"))
            if (r.rgb == kDotColour) found.push_back(r.args);
        return found;
    }

    // A project being worked on: a picture, four axis marks and one point.
    void set_worked_project() {
        DigitizingState& s = DIGITIZING_STATE;
        s.BITMAP_PATH = picture("work/fig.bmp");
        s.BITMAP_LOADED = 1;
        const int xs[] = {100, 500, 100, 100, 300};
        const int ys[] = {300, 300, 300, 100, 200};
        for (int i = 1; i <= 5; ++i) {
            s.MARK_X(i) = xs[i - 1];
            s.MARK_Y(i) = ys[i - 1];
        }
        s.MARK_COUNT = 5;
        s.VALUE_X(5) = 5.0f;
        s.VALUE_Y(5) = 50.0f;
        s.XMIN = 1.0f;
        s.XMAX = 2.0f;
        s.YMIN = 3.0f;
        s.YMAX = 4.0f;
        s.LOG_X = true;
        s.PROJECT_NAMED = 1;
        s.XY_OPTIONS_KEPT = 1;
        s.LAST_CLICK_TIME = 12.5f;
        s.POINT_COLOR = kDotColour;
        s.POPUP_STATE = -1;  // the action popup on screen
    }

    // What the user sees and works on: the window's picture and title, the remembered folder
    // and the fields of the work.
    struct Session {
        QImage screen;
        std::string title;
        std::string remembered_folder;
        std::string bitmap_path;
        int bitmap_loaded, mark_count, project_named, xy_options_kept, popup_state;
        std::vector<int> marks;  // x and y of every slot
        std::vector<float> values;
        std::vector<float> axes;  // XMIN, XMAX, YMIN, YMAX
        bool log_x, log_y;
        float last_click_time;
    };

    Session session() {
        const DigitizingState& s = DIGITIZING_STATE;
        Session now{driver_.canvas(), title(), file("path"), s.BITMAP_PATH, s.BITMAP_LOADED,
                    s.MARK_COUNT, s.PROJECT_NAMED, s.XY_OPTIONS_KEPT, s.POPUP_STATE, {}, {},
                    {s.XMIN, s.XMAX, s.YMIN, s.YMAX}, s.LOG_X, s.LOG_Y, s.LAST_CLICK_TIME};
        for (int i = 1; i <= kMaxMarks; ++i) {
            now.marks.insert(now.marks.end(), {s.MARK_X(i), s.MARK_Y(i)});
            now.values.insert(now.values.end(), {s.VALUE_X(i), s.VALUE_Y(i)});
        }
        return now;
    }

    // The smallest rectangle that holds every pixel that differs; the whole canvas when the
    // size changed, an empty rectangle when nothing did.
    static QRect changed_area(const QImage& before, const QImage& after) {
        if (before.size() != after.size()) return before.rect() | after.rect();
        QRect changed;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        return changed;
    }

    void expect_same_session(const Session& before) {
        const Session after = session();
        EXPECT_EQ(changed_area(before.screen, after.screen), QRect()) << "where the window's picture changed";
        EXPECT_EQ(after.title, before.title);
        EXPECT_EQ(after.remembered_folder, before.remembered_folder);
        EXPECT_EQ(after.bitmap_path, before.bitmap_path);
        EXPECT_EQ(after.bitmap_loaded, before.bitmap_loaded);
        EXPECT_EQ(after.mark_count, before.mark_count);
        EXPECT_TRUE(after.marks == before.marks) << "the marks changed";
        EXPECT_TRUE(after.values == before.values) << "the values of the marks changed";
        EXPECT_EQ(after.axes, before.axes);
        EXPECT_EQ(after.log_x, before.log_x);
        EXPECT_EQ(after.log_y, before.log_y);
        EXPECT_EQ(after.project_named, before.project_named);
        EXPECT_EQ(after.xy_options_kept, before.xy_options_kept);
        EXPECT_EQ(after.popup_state, before.popup_state);
        EXPECT_EQ(after.last_click_time, before.last_click_time);
    }

    // A left click in the work area, taken as a mark once the handler is done with it.
    void click_work_area(int x, int y, int marks_after) {
        driver_.mouse(platform::MOUSE_LBUTTONDOWN, 1, x, y);
        ASSERT_TRUE(driver_.run_until([&] { return DIGITIZING_STATE.MARK_COUNT == marks_after; }));
    }

    // Step 1 refusing the file chosen: its warning in the language of the run, then the session
    // of before.
    void expect_refused(Kind kind, int language, const std::string& chosen,
                        const std::string& warning, const Session& before) {
        DIGITIZING_STATE.LANGUAGE_CODE = language;
        run_step_1(kind, chosen, warning);
        ASSERT_FALSE(driver_.answers().message_boxes().empty());
        EXPECT_EQ(driver_.answers().message_boxes().back().text, warning);
        expect_same_session(before);
    }

    // A project being worked on, opened from its files in English: a calibration and one point.
    std::string open_worked_project() {
        DIGITIZING_STATE.LANGUAGE_CODE = kEnglish;
        DIGITIZING_STATE.POINT_COLOR = kDotColour;
        const std::string project = picture("TB/Projects/p5.bmp", 700, 800);
        folder_.write("TB/Projects/p5.dat", kFiveMarks);
        run_step_1(Kind::saved, project, "Click on the remaining points");
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 5);
        EXPECT_EQ(driver_.pixel(300, 700), kDotColour);
        return project;
    }

    // The work on that project goes on: a click places point 2 on the same picture, converted
    // with the calibration kept, and Undo takes it back.
    void expect_work_goes_on(const std::string& project) {
        const DigitizingState& s = DIGITIZING_STATE;
        ASSERT_EQ(s.BITMAP_LOADED, 1) << "the work area no longer takes clicks";
        click_work_area(400, 300, 6);
        EXPECT_EQ(s.MARK_X(6), 400);
        EXPECT_EQ(driver_.pixel(400, 300), kDotColour);
        EXPECT_NEAR(s.VALUE_X(6), 7.5f, 1e-4);
        EXPECT_NEAR(s.VALUE_Y(6), 3162.28f, 0.5f);  // 10^3.5: the log scale kept
        ASSERT_TRUE(driver_.click_menu(kFile, 4));
        ASSERT_TRUE(wait_until_idle());
        EXPECT_EQ(s.MARK_COUNT, 5);
        EXPECT_EQ(driver_.pixel(400, 300), kPictureColour);
        EXPECT_EQ(driver_.pixel(300, 700), kDotColour);
        EXPECT_EQ(s.BITMAP_PATH, project);
    }

    static constexpr int kFile = 1;
};

TEST_F(StepOne, CancelInEitherDialogChangesNothing) {
    start_standalone();
    set_worked_project();
    const std::string worked_path = DIGITIZING_STATE.BITMAP_PATH;
    const std::string start_title = title();
    struct Case {
        const char* what;
        std::function<void()> script;
    };
    const Case cases[] = {
        {"Cancel in dialog 114",
         [&] {
             driver_.answers().dialog(IDD_BITMAP,
                                      [](DialogDriver& dlg) { dlg.press(platform::IDCANCEL); });
         }},
        {"Escape in dialog 114",
         [&] { driver_.answers().dialog(IDD_BITMAP, [](DialogDriver& dlg) { dlg.escape(); }); }},
        {"Cancel in the open dialog of a new project",
         [&] {
             answer_bitmap_dialog(Kind::fresh);
             driver_.answers().open_file(std::nullopt);
         }},
        {"Cancel in the open dialog of a saved project",
         [&] {
             answer_bitmap_dialog(Kind::saved);
             driver_.answers().open_file(std::nullopt);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.script();
        driver_.journal().clear();
        ASSERT_TRUE(driver_.click_menu(kFile, 1));
        ASSERT_TRUE(wait_until_idle());
        const DigitizingState& s = DIGITIZING_STATE;
        EXPECT_EQ(s.BITMAP_PATH, worked_path);
        EXPECT_EQ(s.BITMAP_LOADED, 1);
        EXPECT_EQ(s.MARK_COUNT, 5);
        EXPECT_EQ(s.MARK_X(5), 300);
        EXPECT_EQ(s.VALUE_Y(5), 50.0f);
        EXPECT_EQ(s.XMAX, 2.0f);
        EXPECT_TRUE(s.LOG_X);
        EXPECT_EQ(s.PROJECT_NAMED, 1);
        EXPECT_EQ(s.XY_OPTIONS_KEPT, 1);
        EXPECT_EQ(s.LAST_CLICK_TIME, 12.5f);
        EXPECT_EQ(s.POPUP_STATE, -1);
        EXPECT_EQ(title(), start_title);
        EXPECT_TRUE(driver_.journal().of("CLEARSCREEN").empty());
        EXPECT_TRUE(driver_.journal().of("ELLIPSE").empty());
        EXPECT_EQ(platform::GETDRIVEDIRQQ(), s.START_DIRECTORY);
    }
    EXPECT_EQ(file("path"), "");  // read (and created empty), never written

    // Undo still works on the same picture.
    driver_.journal().clear();
    ASSERT_TRUE(driver_.click_menu(kFile, 4));
    bool same_picture = false;
    for (const auto& r : driver_.journal().of("LOADIMAGE"))
        if (r.text == worked_path && r.args == std::vector<int>{2, 67, 0}) same_picture = true;
    EXPECT_TRUE(same_picture);
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 4);
}

TEST_F(StepOne, NewProjectClearsTheMarksShowsThePictureAndAsksForXmin) {
    start_standalone();
    set_worked_project();
    const std::string chosen = picture("graphs/fig.bmp", 300, 200);
    driver_.journal().clear();
    run_step_1(Kind::fresh, chosen, kXminPrompt);

    const DigitizingState& s = DIGITIZING_STATE;
    EXPECT_EQ(s.BITMAP_PATH, chosen);
    EXPECT_EQ(s.BITMAP_LOADED, 1);
    EXPECT_EQ(s.MARK_COUNT, 0);
    for (int i = 1; i <= kMaxMarks; ++i) {
        ASSERT_EQ(s.MARK_X(i), -1) << i;
        ASSERT_EQ(s.MARK_Y(i), -1) << i;
        ASSERT_EQ(s.VALUE_X(i), 0.0f) << i;
        ASSERT_EQ(s.VALUE_Y(i), 0.0f) << i;
    }
    EXPECT_EQ(s.XY_OPTIONS_KEPT, 0);
    EXPECT_EQ(s.LAST_CLICK_TIME, 0.0f);
    EXPECT_EQ(s.PROJECT_NAMED, 0);
    EXPECT_EQ(s.POPUP_STATE, 0);  // the popup was painted over: the next click places a mark
    // The axis values wait for the new axis dialogs.
    EXPECT_EQ(s.XMIN, 1.0f);
    EXPECT_EQ(s.YMAX, 4.0f);
    EXPECT_TRUE(s.LOG_X);

    EXPECT_EQ(title(), "fig.bmp");
    EXPECT_EQ(driver_.pixel(2, 67), kPictureColour);    // the picture's corner
    EXPECT_EQ(driver_.pixel(301, 266), kPictureColour);  // and the opposite one
    EXPECT_EQ(driver_.pixel(302, 266), 0xF5F5F5);        // around it, the background
    EXPECT_EQ(driver_.pixel(600, 890), 0x000000);        // the frame lines
    EXPECT_EQ(driver_.pixel(1180, 500), 0x000000);
    EXPECT_EQ(driver_.pixel(600, 65), 0x000000);
    // The rebuild drew the boxes of the old marks; they are painted over.
    EXPECT_EQ(driver_.pixel(10, 40), 0xB0B0B0);   // no pixel box
    EXPECT_EQ(driver_.pixel(600, 40), 0xB0B0B0);  // no scale box
    EXPECT_EQ(driver_.pixel(10, 10), 0xC0C0C0);   // no value box
    EXPECT_EQ(driver_.pixel(600, 10), 0xC0C0C0);  // no angle box
    EXPECT_TRUE(dots().empty());
    EXPECT_EQ(platform::GETDRIVEDIRQQ(), s.START_DIRECTORY);
}

TEST_F(StepOne, NewProjectsRememberTheirFolderAndSavedProjectsDoNot) {
    start_standalone();
    const std::string graphs = (folder_.path() / "graphs").string() + "/";
    struct Case {
        Kind kind;
        std::string chosen;
        std::string expected_start;  // the open dialog's starting folder
        std::string path_after;      // the content of `path`
    };
    const std::string projects = DIGITIZING_STATE.START_DIRECTORY + "\\TB\\Projects";
    picture("fig.bmp");
    picture("sub/fig.bmp");
    picture("TB/Projects/p1.bmp");
    folder_.write("TB/Projects/p1.dat", kSixMarks);
    const Case cases[] = {
        // No `path` yet: the Windows default, a folder that does not exist here.
        {Kind::fresh, picture("graphs/fig.bmp"), "c:\\", graphs + "\r\n"},
        {Kind::fresh, picture("graphs/fig2.bmp"), graphs, graphs + "\r\n"},
        {Kind::saved, (folder_.path() / "TB/Projects/p1.bmp").string(), projects,
         graphs + "\r\n"},
        {Kind::fresh, "sub\\fig.bmp", graphs, "sub\\\r\n"},
        {Kind::fresh, "fig.bmp", "sub\\", "sub\\\r\n"},  // no folder in the name: kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const std::size_t dialogs_before = driver_.answers().file_dialogs().size();
        run_step_1(c.kind, c.chosen,
                   c.kind == Kind::fresh ? kXminPrompt : "Click on the remaining points");
        const auto requests = driver_.answers().file_dialogs();
        ASSERT_EQ(requests.size(), dialogs_before + 1);
        const auto& request = requests.back();
        EXPECT_EQ(request.initial_folder, c.expected_start);
        ASSERT_EQ(request.filters.size(), 1u);
        EXPECT_EQ(request.filters[0].label, "Bitmap Files");
        EXPECT_EQ(request.filters[0].pattern, "*.bmp");
        EXPECT_EQ(request.default_extension, "bmp");
        EXPECT_EQ(request.title, "");
        EXPECT_EQ(request.file_name, "");
        EXPECT_EQ(file("path"), c.path_after);
        EXPECT_EQ(DIGITIZING_STATE.BITMAP_LOADED, 1);
        EXPECT_EQ(platform::GETDRIVEDIRQQ(), DIGITIZING_STATE.START_DIRECTORY);
    }
}

TEST_F(StepOne, SavedProjectShowsItsMarksBoxesAndConvertedPoints) {
    start_standalone();
    DIGITIZING_STATE.POINT_COLOR = kDotColour;
    DIGITIZING_STATE.XY_OPTIONS_KEPT = 1;
    const std::string chosen = picture("TB/Projects/p1.bmp", 700, 800);
    folder_.write("TB/Projects/p1.dat", kSixMarks);
    driver_.journal().clear();
    run_step_1(Kind::saved, chosen, "Click on the remaining points");

    const DigitizingState& s = DIGITIZING_STATE;
    EXPECT_EQ(s.MARK_COUNT, 6);
    const std::vector<std::vector<int>> expected_dots{
        {3, 99, 799, 101, 801}, {3, 499, 799, 501, 801}, {3, 99, 799, 101, 801},
        {3, 99, 399, 101, 401}, {3, 299, 699, 301, 701}, {3, 419, 479, 421, 481}};
    EXPECT_EQ(dots(), expected_dots);
    EXPECT_EQ(driver_.pixel(420, 480), kDotColour);

    // Scale, pixel, angle and value box, the scale text two pixels left of its usual place.
    using Texts = std::vector<std::pair<std::string, std::vector<int>>>;
    EXPECT_EQ(box_texts(), (Texts{{"X: Lin        Y: Log", {623, 35}},
                                  {"P   2 (pix):   420   480", {10, 36}},
                                  {"H-X: 0.0 °    X-Y: 90. °", {610, 8}},
                                  {"(0.800E+01 ; 0.398E+03)", {10, 8}}}));
    for (const auto& r : driver_.journal().of("OUTGTEXT"))
        if (r.text.find("(pix)") != std::string::npos) {
            EXPECT_EQ(r.font, "t'Arial'h14");
        }

    // Only the data points have values: 10^1.5 = 31.6228, 10^2.6 = 398.107.
    EXPECT_NEAR(s.VALUE_X(5), 5.0f, 1e-5);
    EXPECT_NEAR(s.VALUE_Y(5), 31.6228f, 1e-3);
    EXPECT_NEAR(s.VALUE_X(6), 8.0f, 1e-5);
    EXPECT_NEAR(s.VALUE_Y(6), 398.107f, 1e-2);
    for (int i : {1, 2, 3, 4, 7}) {
        EXPECT_EQ(s.VALUE_X(i), 0.0f) << i;
        EXPECT_EQ(s.VALUE_Y(i), 0.0f) << i;
    }
    EXPECT_EQ(s.MARK_X(7), -1);
    EXPECT_EQ(s.XMAX, 10.0f);
    EXPECT_EQ(s.YMAX, 1000.0f);
    EXPECT_FALSE(s.LOG_X);
    EXPECT_TRUE(s.LOG_Y);
    EXPECT_EQ(s.BITMAP_LOADED, 1);
    EXPECT_EQ(s.XY_OPTIONS_KEPT, 0);
    EXPECT_EQ(s.LAST_CLICK_TIME, -10.0f);
    EXPECT_EQ(s.PROJECT_NAMED, 1);
    EXPECT_EQ(title(), "p1.bmp");
    EXPECT_EQ(file("path"), "");
}

// A project file that is missing or cannot be whole is refused before Step 1 changes anything:
// its warning, naming the file looked for beside the picture, in the language of the run, and
// then everything as Cancel leaves it, before any picture and over a project being worked on.
TEST_F(StepOne, ProjectFileIsLookedForBesideThePictureAndRefusedWhenItCannotBeWhole) {
    std::string whole_table = " 0.0 10.0 10.0 1000.0 1505 F T\r\n 100 800\r\n 500 800\r\n"
                              " 100 800\r\n 100 400\r\n";
    for (int i = 5; i <= kMaxMarks + 1; ++i) whole_table += " 300 700\r\n";
    constexpr char kGarbage[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe 0.0 10.0 \x01\x7f";
    struct Case {
        const char* picture;
        const char* project;  // nullptr: none
        std::string content;
        const char* english;
        const char* portuguese;
        const char* looked_for;
    };
    const Case cases[] = {
        {"none.bmp", nullptr, "", kProjectMissing,
         "A abertura do projeto falhou! Arquivo não encontrado:\n", "none.dat"},
        {"x2.jpeg", "x2.jpeg.dat", kSixMarks, kProjectMissing,  // not the name looked for
         "A abertura do projeto falhou! Arquivo não encontrado:\n", "x2.jdat"},
        {"garbage.bmp", "garbage.dat", std::string(kGarbage, sizeof kGarbage - 1), kProjectWarning,
         kProjectWarningPortuguese, "garbage.dat"},
        {"p8.bmp", "p8.dat",
         " 0.0 10.0 0.0 100.0 8 F F\n 1 100\n 2 100\n 3 100\n 4 100\n 5 100\n 6 100\n 7 100\n",
         kProjectWarning, kProjectWarningPortuguese, "p8.dat"},
        {"p3.bmp", "p3.dat", " 0.0 10.0 0.0 100.0 3 F F\n 1 100\n 2 100\n 3 100\n",
         kProjectWarning, kProjectWarningPortuguese, "p3.dat"},
        {"p1505.bmp", "p1505.dat", whole_table, kProjectWarning, kProjectWarningPortuguese,
         "p1505.dat"},
        {"xmax.bmp", "xmax.dat",
         " 10.0 0.0 10.0 1000.0 6 F T\n 100 800\n 500 800\n 100 800\n 100 400\n 300 700\n"
         " 420 480\n",
         "The opening of the project failed! Xmax must be GREATER than Xmin:\n",
         "A abertura do projeto falhou! Xmax tem que ser MAIOR que Xmin:\n", "xmax.dat"},
        {"parallel.bmp", "parallel.dat",
         " 0.0 10.0 10.0 1000.0 6 F T\n 100 800\n 500 800\n 100 700\n 300 700\n 300 700\n"
         " 420 480\n",
         "The opening of the project failed! The X and Y axes lie along one line:\n",
         "A abertura do projeto falhou! Os eixos X e Y estão sobre uma mesma linha:\n",
         "parallel.dat"},
        // Ymax one pixel above Ymin's row, on an x axis along one row.
        {"nearly.bmp", "nearly.dat",
         " 10.0 50.0 50.0 250.0 5 F F\n 322 757\n 882 757\n 212 645\n 800 644\n 600 500\n",
         "The opening of the project failed! The X and Y axes lie along one line:\n",
         "A abertura do projeto falhou! Os eixos X e Y estão sobre uma mesma linha:\n",
         "nearly.dat"},
    };
    for (const auto& c : cases) {
        picture(std::string("TB/Projects/") + c.picture, 200, 100);
        if (c.project) folder_.write(std::string("TB/Projects/") + c.project, c.content);
    }
    const auto refuse_each = [&](const Session& before) {
        for (const auto& c : cases)
            for (const int language : {kEnglish, kPortuguese}) {
                SCOPED_TRACE(std::string(c.picture) + (language == kEnglish ? ", English" : ", Portuguese"));
                const std::filesystem::path projects = folder_.path() / "TB/Projects";
                const std::string project = (projects / c.looked_for).string();
                expect_refused(Kind::saved, language, (projects / c.picture).string(),
                               (language == kEnglish ? c.english : c.portuguese) + project, before);
            }
    };
    start_standalone();
    {
        SCOPED_TRACE("before any picture");
        refuse_each(session());
    }
    {
        SCOPED_TRACE("over a project being worked on");
        const std::string worked = open_worked_project();
        refuse_each(session());
        expect_work_goes_on(worked);
    }
    // A missing project file is not created by looking for it.
    EXPECT_FALSE(exists("TB/Projects/none.dat"));
    EXPECT_FALSE(exists("TB/Projects/x2.jdat"));

    // The project file is named by the picture's last three characters, whatever they are.
    DIGITIZING_STATE.LANGUAGE_CODE = kEnglish;
    const std::string jpeg = picture("TB/Projects/x.jpeg", 200, 100);
    folder_.write("TB/Projects/x.jdat", kSixMarks);
    run_step_1(Kind::saved, jpeg, "Click on the remaining points");
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, jpeg);
    EXPECT_EQ(title(), "x.jpeg");
}

// Sound axes whose far pixels would take values past the largest float: a calibration is judged
// by its axes and values alone, so such projects open again, their points converted as before.
TEST_F(StepOne, ProjectsWithSoundAxesOpenWhateverTheirFarPixelsWouldGive) {
    struct Case {
        const char* name;
        const char* content;
        int width, height;
        std::vector<std::pair<float, float>> values;  // of the data points, in order
    };
    const Case cases[] = {
        // A 500 x 400 figure with six decades over its 125-pixel plot, three points: the project
        // file the previous version's Save Project wrote, byte for byte, beside the work area's
        // bitmap, and the values that version converted the points to.
        {"figure3",
         "  1.0000000E-03   1000.000      0.0000000E+00   100.0000               7 T F\r\n"
         "          62         397\r\n"
         "         187         397\r\n"
         "          62         397\r\n"
         "          62         297\r\n"
         "          83         367\r\n"
         "         124         347\r\n"
         "         166         317\r\n",
         1178, 823,
         {{0.0101859141f, 30.0f}, {0.946237266f, 50.0f}, {98.1748123f, 80.0f}}},
        // Ten decades over ten pixels: past the largest float a hundred pixels on.
        {"decades",
         " 1.0 1.0E+10 0.0 100.0 5 T F\n 100 800\n 110 800\n 100 800\n 100 400\n 105 700\n", 200,
         100, {{100000.0f, 25.0f}}},
    };
    start_standalone();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string chosen = picture(std::string("TB/Projects/") + c.name + ".bmp", c.width, c.height);
        folder_.write(std::string("TB/Projects/") + c.name + ".dat", c.content);
        run_step_1(Kind::saved, chosen, "Click on the remaining points");
        const DigitizingState& s = DIGITIZING_STATE;
        EXPECT_EQ(s.BITMAP_PATH, chosen);
        EXPECT_EQ(s.MARK_COUNT, 4 + static_cast<int>(c.values.size()));
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            const int i = 5 + static_cast<int>(k);
            EXPECT_EQ(s.VALUE_X(i), c.values[k].first) << i;
            EXPECT_EQ(s.VALUE_Y(i), c.values[k].second) << i;
        }
    }
}

// A project file that is there but cannot be opened is not damaged: the refusal says why, as the
// picture's does, and a named pipe does not hold Step 1. A file that opens and holds no project
// is still taken for a damaged one.
TEST_F(StepOne, ProjectFileThatDoesNotOpenSaysWhy) {
    const std::filesystem::path projects = folder_.path() / "TB/Projects";
    struct Case {
        const char* name;  // the picture's, without ".bmp"
        const char* english;
        const char* portuguese;
    };
    std::vector<Case> cases{
        {"folder", "The opening of the project failed! The file could not be opened: Is a directory.\n",
         "A abertura do projeto falhou! O arquivo não pôde ser aberto: Is a directory.\n"},
        {"pipe", "The opening of the project failed! The file could not be opened: not a regular file.\n",
         "A abertura do projeto falhou! O arquivo não pôde ser aberto: não é um arquivo comum.\n"},
        {"zero", "The opening of the project failed! The file could not be opened: not a regular file.\n",
         "A abertura do projeto falhou! O arquivo não pôde ser aberto: não é um arquivo comum.\n"},
        {"loop", "The opening of the project failed! The file could not be opened: Too many levels of symbolic links.\n",
         "A abertura do projeto falhou! O arquivo não pôde ser aberto: Too many levels of symbolic links.\n"},
        {"cycle", "The opening of the project failed! The file could not be opened: Too many levels of symbolic links.\n",
         "A abertura do projeto falhou! O arquivo não pôde ser aberto: Too many levels of symbolic links.\n"},
        {"garbage", kProjectWarning, kProjectWarningPortuguese},
    };
    std::filesystem::create_directories(projects / "folder.dat");
    ASSERT_EQ(::mkfifo((projects / "pipe.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", projects / "zero.dat");
    std::filesystem::create_symlink("loop.dat", projects / "loop.dat");
    std::filesystem::create_symlink("cycle.other", projects / "cycle.dat");
    std::filesystem::create_symlink("cycle.dat", projects / "cycle.other");
    folder_.write("TB/Projects/garbage.dat", "\x89PNG\r\n\x1a\n 0.0 ten \x01\x7f\r\n");
    folder_.write("TB/Projects/locked.dat", kSixMarks);
    std::filesystem::permissions(projects / "locked.dat", std::filesystem::perms::none);
    if (::geteuid() != 0)
        cases.push_back(
            {"locked", "The opening of the project failed! The file could not be opened: Permission denied.\n",
             "A abertura do projeto falhou! O arquivo não pôde ser aberto: Permission denied.\n"});
    else  // the superuser reads a file of mode 000: nothing keeps it from opening
        std::printf("[   NOTE   ] run as root: the row of a file without permission is left out\n");
    for (const Case& c : cases) picture(std::string("TB/Projects/") + c.name + ".bmp", 200, 100);

    start_standalone();
    const std::string worked = open_worked_project();
    const Session before = session();
    for (const Case& c : cases)
        for (const int language : {kEnglish, kPortuguese}) {
            SCOPED_TRACE(std::string(c.name) + (language == kEnglish ? ", English" : ", Portuguese"));
            const std::string project = (projects / (std::string(c.name) + ".dat")).string();
            expect_refused(Kind::saved, language, (projects / (std::string(c.name) + ".bmp")).string(),
                           (language == kEnglish ? c.english : c.portuguese) + project, before);
        }
    expect_work_goes_on(worked);
}

// A name that is no picture is refused before Step 1 changes anything: a warning that says why,
// in the language of the run, and then everything as Cancel leaves it, in every edition (the
// parameter: the edition's marker file, "" standalone).
class StepOneLoadFailure : public StepOne, public ::testing::WithParamInterface<const char*> {
protected:
    struct Refusal {
        std::string name;
        const char* portuguese;
        const char* english;
    };

    // Files of every kind Step 1 refuses, written in the working folder, with their warnings.
    std::vector<Refusal> write_refused_files() {
        folder_.write("notes.bmp", "these are notes, not a picture\r\n");
        // A good project file beside a refused picture: nothing of it is taken either.
        folder_.write("notes.dat", kSixMarks);
        folder_.write("empty.bmp", "");
        std::string whole;
        EXPECT_TRUE(write_picture(folder_.path() / "whole.bmp", 20, 10, kPictureColour));
        {
            std::ifstream in(folder_.path() / "whole.bmp", std::ios::binary);
            whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        folder_.write("cut.bmp", whole.substr(0, whole.size() - 61));
        // A picture in another format, under a bitmap's name and under its own.
        const QImage png(QString::fromStdString((folder_.path() / "whole.bmp").string()));
        for (const char* name : {"picture.png", "picture-png.bmp"})
            EXPECT_TRUE(png.save(QString::fromStdString((folder_.path() / name).string()), "PNG"));
        std::string jpeg_inside = whole;  // a BMP whose pixels would be a JPEG stream
        jpeg_inside[30] = 4;
        folder_.write("jpeg-inside.bmp", jpeg_inside);
        std::string wide = whole.substr(0, 54);  // 40000 pixels wide: more than can be shown
        wide[18] = '\x40';
        wide[19] = '\x9C';
        folder_.write("wide.bmp", wide);
        EXPECT_EQ(::mkfifo((folder_.path() / "pipe.bmp").c_str(), 0600), 0);

        const char* const kNotBmpPortuguese = "  Falha ao carregar o bitmap! O arquivo não é um arquivo BMP.";
        const char* const kNotBmpEnglish = "  Failed to load the bitmap! The file is not a BMP file.";
        return {
            {"gone/missing.bmp",
             "  Falha ao carregar o bitmap! O arquivo não pôde ser aberto: No such file or directory.",
             "  Failed to load the bitmap! The file could not be opened: No such file or directory."},
            {"pipe.bmp", "  Falha ao carregar o bitmap! O arquivo não pôde ser aberto: não é um arquivo comum.",
             "  Failed to load the bitmap! The file could not be opened: not a regular file."},
            {"notes.bmp", kNotBmpPortuguese, kNotBmpEnglish},
            {"empty.bmp", kNotBmpPortuguese, kNotBmpEnglish},
            {"picture.png", kNotBmpPortuguese, kNotBmpEnglish},
            {"picture-png.bmp", kNotBmpPortuguese, kNotBmpEnglish},
            {"jpeg-inside.bmp", "  Falha ao carregar o bitmap! O arquivo não é uma imagem que este programa consiga ler.",
             "  Failed to load the bitmap! The file is not a picture this software can read."},
            {"cut.bmp", "  Falha ao carregar o bitmap! O arquivo está incompleto ou danificado.",
             "  Failed to load the bitmap! The file is cut off or damaged."},
            {"wide.bmp",
             "  Falha ao carregar o bitmap! Se o bitmap for maior que\n1170x820 (em pixels), reduza as "
             "suas dimensões.",
             "  Failed to load the bitmap! If the bitmap is greater than 1170x820 (in pixels), reduce "
             "its dimensions."},
        };
    }

    // Step 1 with each refused file, as a new project in Portuguese and as an existing one in
    // English: each time its warning, and the session of before.
    void refuse_each(const std::vector<Refusal>& refusals, const Session& before) {
        struct Attempt {
            Kind kind;
            int language;
        };
        for (const Refusal& refusal : refusals)
            for (const Attempt a : {Attempt{Kind::fresh, kPortuguese}, Attempt{Kind::saved, kEnglish}}) {
                const std::string name = (folder_.path() / refusal.name).string();
                SCOPED_TRACE(name + (a.kind == Kind::fresh ? ", new project" : ", existing project"));
                expect_refused(a.kind, a.language, name,
                               a.language == kPortuguese ? refusal.portuguese : refusal.english, before);
            }
    }
};

TEST_P(StepOneLoadFailure, WarnsAndKeepsTheWorkOnScreen) {
    folder_.write("path", "/graphs/\r\n");
    start_edition(GetParam());
    const std::string project = open_worked_project();
    const std::vector<Refusal> refusals = write_refused_files();
    const Session before = session();
    ASSERT_EQ(before.title, "p5.bmp");

    refuse_each(refusals, before);

    expect_work_goes_on(project);
}

// Before any picture: the standalone edition's logo screen or a hosted edition's start screen
// stays, and nothing is loaded.
TEST_P(StepOneLoadFailure, BeforeAnyPictureOnlyWarns) {
    const char* marker = GetParam();
    folder_.write("path", "/graphs/\r\n");
    const std::vector<Refusal> refusals = write_refused_files();
    std::optional<Session> before;
    if (*marker) {
        // The hosted start runs Step 1 by itself, over its start screen.
        folder_.write(marker, "");
        folder_.write("idioma", " 2\r\n");
        driver_.answers().dialog(IDD_BITMAP, [&](DialogDriver& dlg) {
            before = session();
            dlg.press(platform::IDOK);
        });
        const auto png = std::find_if(refusals.begin(), refusals.end(),
                                      [](const Refusal& r) { return r.name == "picture.png"; });
        ASSERT_NE(png, refusals.end());
        driver_.answers().open_file((folder_.path() / png->name).string());
        driver_.answers().message_box(png->english);
        start();
        ASSERT_TRUE(wait_until_idle());
        ASSERT_TRUE(before);
        EXPECT_EQ(driver_.answers().message_boxes().back().text, png->english);
        // Step 1's toolbar button shows pressed while its dialogs are open: the toolbar row is
        // compared by the refusals that follow, which start and end with it raised.
        const QImage ended = driver_.canvas();
        QPainter(&before->screen).drawImage(0, 0, ended.copy(0, 0, ended.width(), kBelowToolbarRow));
        expect_same_session(*before);
        before = session();
    } else {
        start_standalone();
        before = session();
    }
    ASSERT_EQ(before->bitmap_loaded, 0);
    EXPECT_EQ(before->bitmap_path, "");

    refuse_each(refusals, *before);
}

INSTANTIATE_TEST_SUITE_P(Tessara, StepOneLoadFailure,
                         ::testing::Values("", "KVN3.bmp", "Tesslo.bmp"));

// The hosted editions open Step 1 by themselves, with File and Preferences grey and Help usable,
// and dialog 114 speaks the language of the run.
struct HostedCase {
    int language;
    const char* cancel;
    const char* group;
    const char* fresh;
    const char* saved;
    const char* prompt;
    const char* caption;
};

class HostedStepOne : public StepOne, public ::testing::WithParamInterface<HostedCase> {};

TEST_P(HostedStepOne, OpensByItselfInTheLanguageOfTheRun) {
    const HostedCase& c = GetParam();
    folder_.write("KVN3.bmp", "");
    folder_.write("idioma", " " + std::to_string(c.language) + "\r\n");
    const std::string chosen = picture("fig.bmp", 100, 100);

    std::vector<platform::testing::MenuInfo> bar_during;
    std::string texts;
    bool fresh_first = false;
    driver_.answers().dialog(IDD_BITMAP, [&](DialogDriver& dlg) {
        bar_during = driver_.menu_bar();
        texts = dlg.caption() + "|" + dlg.text(platform::IDOK) + "|" +
                dlg.text(platform::IDCANCEL) + "|" + dlg.text(IDC_BITMAP_GROUP) + "|" +
                dlg.text(IDC_NEW_PROJECT) + "|" + dlg.text(IDC_EXISTING_PROJECT);
        fresh_first = dlg.checked(IDC_NEW_PROJECT) && !dlg.checked(IDC_EXISTING_PROJECT);
        dlg.press(platform::IDOK);
    });
    driver_.answers().open_file(chosen);
    driver_.answers().message_box(c.prompt);
    start();
    ASSERT_TRUE(wait_until_idle());

    ASSERT_EQ(bar_during.size(), 3u);
    EXPECT_FALSE(bar_during[0].enabled);
    EXPECT_FALSE(bar_during[1].enabled);
    EXPECT_TRUE(bar_during[2].enabled);
    EXPECT_EQ(texts, std::string("Bitmap|&OK|") + c.cancel + "|" + c.group + "|" + c.fresh +
                         "|" + c.saved);
    EXPECT_TRUE(fresh_first);
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, c.caption);
    EXPECT_EQ(boxes[0].type, platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_LOADED, 1);
    EXPECT_EQ(DIGITIZING_STATE.BITMAP_PATH, chosen);
    EXPECT_EQ(driver_.pixel(50, 100), kPictureColour);
}

INSTANTIATE_TEST_SUITE_P(
    Tessara, HostedStepOne,
    ::testing::Values(
        HostedCase{2, "&Cancel", "Open Bitmap...", "New Project", "Existing Project",
                   kXminPrompt, "Attention"},
        HostedCase{1, "&Cancelar", "Abrir Bitmap...", "Novo Projeto", "Projeto existente",
                   "Clique OK. Depois...\n\nColoque o cursor sobre a marca de Xmin e clique o "
                   "mouse!",
                   "Atenção"}));

}  // namespace
}  // namespace tessara::testing

// Save Data File: the step checks, the save dialog and its keep question, the Check dialog, the
// xy Data dialog with its pages and options, the data file, and the hand-over of the hosted
// editions.
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/dialogs.h"
#include "tessara/export/export_dialogs.h"
#include "tessara/digitizing/pixel_to_value.h"
#include "tessara/digitizing/status_panel.h"
#include "export_fixture.h"
#include "tests/tessara/picture_files.h"
#include "tests/runtime/file_size_limit.h"

namespace tessara::testing {
namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::testing::DialogDriver;

constexpr const char* kResultsShown =
    "The results will be shown in \"Results\" directory! Click \"OK\" to see.";
constexpr const char* kKeepQuestion =
    "                  The file already exists! \n \n Do you want to MAINTAIN the existent file?";
constexpr const char* kNotWritten = "The file could not be written:\n";
constexpr const char* kNotFinite =
    "There are values that cannot be computed (NaN, infinity, or 0 on a logarithmic scale): "
    "nothing was saved. Please check the marks and the values of the axes!";
constexpr const char* kNotFinitePortuguese =
    "Há valores que não podem ser calculados (NaN, infinito, ou 0 numa escala logarítmica): nada "
    "foi gravado. Confira as marcas e os valores dos eixos, por favor!";

// The refusal of a save, naming the first point whose values cannot be computed.
std::string not_finite(const char* refusal, const char* point) { return refusal + std::string("\n") + point; }

void press_ok(DialogDriver& dlg) { dlg.press(IDOK); }
void press_cancel(DialogDriver& dlg) { dlg.press(IDCANCEL); }

bool journal_has_text(const std::vector<DrawingRecord>& records, const std::string& text) {
    for (const auto& r : records_of(records, "OUTGTEXT"))
        if (r.text == text) return true;
    return false;
}

TEST_F(ExportProgram, WithoutTheStepsDoneOnlyTheMissingStepIsNamed) {
    start_standalone();
    struct Case {
        int loaded, marks;
        const char* message;
    };
    const Case cases[] = {
        {0, 6, "Go to the \"Step 1: Bitmap\"!"}, {1, 0, "Go to the \"Step 2: Axes\"!"},
        {1, 3, "Go to the \"Step 2: Axes\"!"},   {1, 4, "Go to the \"Step 3: Points\"!"},
    };
    std::size_t shown = driver_.answers().message_boxes().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        calibrate();
        add_mark(300, 600);
        add_mark(310, 600);
        DIGITIZING_STATE.BITMAP_LOADED = c.loaded;
        DIGITIZING_STATE.MARK_COUNT = c.marks;
        driver_.answers().message_box(c.message);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
        const auto boxes = driver_.answers().message_boxes();
        ASSERT_EQ(boxes.size(), ++shown);
        EXPECT_EQ(boxes.back().text, c.message);
        EXPECT_EQ(boxes.back().caption, "Attention");
    }
    EXPECT_TRUE(driver_.answers().file_dialogs().empty());
    EXPECT_FALSE(exists("dt_temp"));
}

TEST_F(ExportProgram, StandaloneSaveWritesTheHeaderAndEveryPointIntoTheChosenFile) {
    start_with_marks({{300, 600}, {100, 800}, {140, 796}});  // (5, 50), (0, 0), (1, 1)
    const std::string chosen = path_of("Results/points.txt");
    const std::vector<std::string> point_lines{" 0.500000E+01 0.500000E+02",
                                               " 0.000000E+00 0.000000E+00",
                                               " 0.100000E+01 0.100000E+01"};
    driver_.answers()
        .save_file(chosen)
        .dialog(IDD_CHECK,
                [](DialogDriver& dlg) {
                    EXPECT_EQ(dlg.text(IDC_XMIN), "0.000000E+00");
                    EXPECT_EQ(dlg.text(IDC_XMAX), "0.100000E+02");
                    EXPECT_EQ(dlg.text(IDC_YMIN), "0.000000E+00");
                    EXPECT_EQ(dlg.text(IDC_YMAX), "0.100000E+03");
                    EXPECT_FALSE(dlg.checked(IDC_X_LOG));
                    EXPECT_FALSE(dlg.checked(IDC_Y_LOG));
                    EXPECT_EQ(dlg.text(IDCANCEL), "&Cancel");
                    EXPECT_EQ(dlg.text(IDC_CHECK_GROUP), "Scales - limit values: please check!");
                    dlg.press(IDOK);
                })
        .dialog(IDD_XY_DATA,
                [&](DialogDriver& dlg) {
                    EXPECT_EQ(dlg.text(IDOK), "&Save");
                    EXPECT_EQ(dlg.text(IDCANCEL), "&Cancel");
                    EXPECT_EQ(dlg.text(IDC_XY_GROUP), "3 points. (Showing: 1 up to 3)");
                    EXPECT_EQ(dlg.text(IDC_TAB), "Change the delimiter 'Space' for 'Tab'");
                    EXPECT_EQ(dlg.text(IDC_COMMA), "Change the floating 'Point' for 'Comma'");
                    EXPECT_EQ(dlg.text(IDC_LOG_X), "When saving, substitute X for Log(X)");
                    EXPECT_TRUE(dlg.enabled(IDC_TAB) && dlg.enabled(IDC_COMMA));
                    EXPECT_FALSE(dlg.enabled(IDC_LOG_X));  // linear axes
                    EXPECT_FALSE(dlg.enabled(IDC_LOG_Y));
                    // While the dialog is open dt_temp holds the point lines.
                    EXPECT_EQ(file("dt_temp"), crlf_lines(point_lines));
                    dlg.press(IDOK);
                })
        .message_box(kResultsShown);
    driver_.journal().clear();
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));

    std::vector<std::string> expected{blanks(7) + "X" + blanks(11) + "Y"};
    for (const auto& line : point_lines) expected.push_back(line + blanks(4));
    EXPECT_EQ(read_file(chosen), crlf_lines(expected));
    EXPECT_FALSE(exists("dt_temp"));
    EXPECT_EQ(driver_.answers().documents_opened(), std::vector<std::string>{"Results"});
    EXPECT_EQ(std::filesystem::current_path(), folder_.path());

    const auto dialogs = driver_.answers().file_dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].initial_folder, DIGITIZING_STATE.START_DIRECTORY + "\\Results\\");
    EXPECT_EQ(dialogs[0].file_name, "Untitled");
    ASSERT_EQ(dialogs[0].filters.size(), 2u);
    EXPECT_EQ(dialogs[0].filters[0].label, "Text Files");
    EXPECT_EQ(dialogs[0].filters[0].pattern, "*.txt");
    EXPECT_EQ(dialogs[0].filters[1].pattern, "*.*");
    EXPECT_EQ(dialogs[0].default_extension, "txt");

    // The values of every point, and the value box of the last one.
    EXPECT_NEAR(DIGITIZING_STATE.VALUE_X(5), 5.0f, 1e-5);
    EXPECT_NEAR(DIGITIZING_STATE.VALUE_Y(5), 50.0f, 1e-4);
    EXPECT_NEAR(DIGITIZING_STATE.VALUE_X(7), 1.0f, 1e-5);
    EXPECT_TRUE(journal_has_text(driver_.journal().records(), "(0.100E+01 ; 0.100E+01)"));
    EXPECT_TRUE(journal_has_text(driver_.journal().records(), "X: Lin        Y: Lin"));
}

TEST_F(ExportProgram, TabAndCommaChangeThePointLinesAndTheLongerHeader) {
    start_with_marks({{300, 600}, {-400, 800}});  // (5, 50), (-12.5, 0)
    const std::string chosen = path_of("Results/points.txt");
    driver_.answers()
        .save_file(chosen)
        .dialog(IDD_CHECK, press_ok)
        .dialog(IDD_XY_DATA,
                [](DialogDriver& dlg) {
                    dlg.set_checked(IDC_TAB, true);
                    dlg.set_checked(IDC_COMMA, true);
                    dlg.press(IDOK);
                })
        .message_box(kResultsShown);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(read_file(chosen),
              crlf_lines({blanks(7) + "X" + blanks(14) + "Y",
                          " 0,500000E+01\t0,500000E+02" + blanks(4),
                          " -,125000E+02\t0,000000E+00" + blanks(4)}));
}

TEST_F(ExportProgram, LogOfXGoesIntoTheSavedLinesOnly) {
    start_with_marks({{300, 600}});
    calibrate(1, 1000, 0, 100, true, false);  // half way along x is 10^1.5 = 31.62...
    add_mark(300, 600);
    const std::string chosen = path_of("Results/log.txt");
    driver_.answers()
        .save_file(chosen)
        .dialog(IDD_CHECK,
                [](DialogDriver& dlg) {
                    EXPECT_TRUE(dlg.checked(IDC_X_LOG));
                    EXPECT_EQ(dlg.text(IDC_XMIN), "0.100000E+01");
                    EXPECT_EQ(dlg.text(IDC_XMAX), "0.100000E+04");
                    dlg.press(IDOK);
                })
        .dialog(IDD_XY_DATA,
                [](DialogDriver& dlg) {
                    EXPECT_TRUE(dlg.enabled(IDC_LOG_X));
                    EXPECT_FALSE(dlg.enabled(IDC_LOG_Y));
                    EXPECT_NE(dlg.text(IDC_XY_VALUES).find("31.62"), std::string::npos)
                        << dlg.text(IDC_XY_VALUES);
                    dlg.set_checked(IDC_LOG_X, true);
                    dlg.press(IDOK);
                })
        .message_box(kResultsShown);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(read_file(chosen), crlf_lines({blanks(7) + "X" + blanks(11) + "Y",
                                             " 0.150000E+01 0.500000E+02" + blanks(4)}));
    EXPECT_NEAR(DIGITIZING_STATE.VALUE_X(5), 31.6228f, 1e-3);  // still the value, not its log
    EXPECT_TRUE(EXPORT_OPTIONS.LOG_X_KEPT);
}

TEST_F(ExportProgram, UpToTwoHundredFiftyPointsShowOnOnePage) {
    start_with_marks({});
    for (int k = 0; k < 250; ++k) add_mark(100 + k, 700);
    driver_.answers()
        .save_file(path_of("Results/p.txt"))
        .dialog(IDD_CHECK, press_ok)
        .dialog(IDD_XY_DATA, [](DialogDriver& dlg) {
            EXPECT_EQ(dlg.text(IDC_XY_GROUP), "250 points. (Showing: 1 up to 250)");
            dlg.press(IDCANCEL);
        });
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_FALSE(exists("dt_temp"));
    EXPECT_FALSE(exists("Results/p.txt"));
}

TEST_F(ExportProgram, PagesKeepTheOptionsAndSaveOnAnyPageWritesEveryPoint) {
    start_with_marks({});
    for (int k = 0; k <= 250; ++k) add_mark(100 + k, 700);  // x = k / 40, y = 25
    const std::string chosen = path_of("Results/pages.txt");
    driver_.answers()
        .save_file(chosen)
        .dialog(IDD_CHECK, press_ok)
        .dialog(IDD_XY_DATA_PAGES,
                [](DialogDriver& dlg) {
                    EXPECT_EQ(dlg.text(IDC_XY_GROUP), "251 points. (Showing: 1 up to 250)");
                    // One point to a line, its x and y side by side.
                    std::istringstream lines(dlg.text(IDC_XY_VALUES));
                    int line_count = 0;
                    for (std::string line; std::getline(lines, line); ++line_count) {
                        std::istringstream values(line);
                        double x = 0, y = 0, more = 0;
                        EXPECT_TRUE(values >> x >> y) << line;
                        EXPECT_FALSE(values >> more) << line;
                        EXPECT_NEAR(x, line_count / 40.0, 1e-6) << line;
                        EXPECT_DOUBLE_EQ(y, 25.0) << line;
                    }
                    EXPECT_EQ(line_count, 250);
                    EXPECT_FALSE(dlg.enabled(IDC_PREVIOUS_PAGE));
                    EXPECT_TRUE(dlg.enabled(IDC_NEXT_PAGE));
                    dlg.set_checked(IDC_TAB, true);
                    dlg.press(IDC_NEXT_PAGE);
                })
        .dialog(IDD_XY_DATA_PAGES,
                [](DialogDriver& dlg) {
                    EXPECT_EQ(dlg.text(IDC_XY_GROUP), "251 points. (Showing: 251 up to 251)");
                    EXPECT_EQ(dlg.text(IDC_XY_VALUES), blanks(3) + "6.250000" + blanks(7) + "25.00000");
                    EXPECT_TRUE(dlg.enabled(IDC_PREVIOUS_PAGE));
                    EXPECT_FALSE(dlg.enabled(IDC_NEXT_PAGE));
                    EXPECT_TRUE(dlg.checked(IDC_TAB));
                    dlg.press(IDC_PREVIOUS_PAGE);
                })
        .dialog(IDD_XY_DATA_PAGES,
                [](DialogDriver& dlg) {
                    EXPECT_EQ(dlg.text(IDC_XY_GROUP), "251 points. (Showing: 1 up to 250)");
                    EXPECT_TRUE(dlg.checked(IDC_TAB));
                    dlg.press(IDC_NEXT_PAGE);
                })
        .dialog(IDD_XY_DATA_PAGES, press_ok)
        .message_box(kResultsShown);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));

    const std::string text = read_file(chosen);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    ASSERT_EQ(lines.size(), 252u);
    EXPECT_EQ(lines[0], blanks(7) + "X" + blanks(14) + "Y");
    EXPECT_EQ(lines[1], " 0.000000E+00\t0.250000E+02" + blanks(4));
    EXPECT_EQ(lines[251], " 0.625000E+01\t0.250000E+02" + blanks(4));
}

TEST_F(ExportProgram, OptionsLastFromOneSaveToTheNextUntilACancel) {
    start_with_marks({{300, 600}});
    auto save_as = [&](const std::string& name, std::function<void(DialogDriver&)> xy) {
        driver_.answers()
            .save_file(path_of("Results/" + name))
            .dialog(IDD_CHECK, press_ok)
            .dialog(IDD_XY_DATA, std::move(xy));
    };
    save_as("one.txt", [](DialogDriver& dlg) {
        EXPECT_FALSE(dlg.checked(IDC_TAB));
        dlg.set_checked(IDC_COMMA, true);
        dlg.press(IDOK);
    });
    driver_.answers().message_box(kResultsShown);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    save_as("two.txt", [](DialogDriver& dlg) {
        EXPECT_TRUE(dlg.checked(IDC_COMMA));
        EXPECT_FALSE(dlg.checked(IDC_TAB));
        dlg.press(IDCANCEL);
    });
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(DIGITIZING_STATE.XY_OPTIONS_KEPT, 0);
    save_as("three.txt", [](DialogDriver& dlg) {
        EXPECT_FALSE(dlg.checked(IDC_COMMA));
        dlg.press(IDCANCEL);
    });
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_TRUE(exists("Results/one.txt"));
    EXPECT_FALSE(exists("Results/two.txt") || exists("Results/three.txt") || exists("dt_temp"));
}

// The Check dialog's refusals.
constexpr const char* kWrongInformation = "There was a wrong information. Please repeat!";
constexpr const char* kXOrder = "Xmax must be GREATER than Xmin. Please repeat!";
constexpr const char* kXLog =
    "It exists incompatible values with the logarithmic scale (X). Please repeat!";
constexpr const char* kYOrder = "Ymax must be GREATER than Ymin. Please repeat!";
constexpr const char* kYLog =
    "It exists incompatible values with the logarithmic scale (Y). Please repeat!";

// Values typed into the Check dialog, then OK.
void type_check_values(DialogDriver& dlg, const char* xmin, const char* xmax, const char* ymin, const char* ymax,
                       bool x_log, bool y_log) {
    dlg.set_text(IDC_XMIN, xmin);
    dlg.set_text(IDC_XMAX, xmax);
    dlg.set_text(IDC_YMIN, ymin);
    dlg.set_text(IDC_YMAX, ymax);
    dlg.set_checked(IDC_X_LOG, x_log);
    dlg.set_checked(IDC_Y_LOG, y_log);
    dlg.press(IDOK);
}

struct Refusal {
    const char* xmin;
    const char* xmax;
    const char* ymin;
    const char* ymax;
    bool x_log, y_log;
    const char* message;
    const char* xmin_shown_again;  // the Xmin edit when the dialog comes back
};

TEST_F(ExportProgram, CheckDialogRefusesBadValuesAndCancelLeavesTheStateAsBefore) {
    start_with_marks({{300, 600}});
    const Refusal cases[] = {
        {"", "10", "0", "100", false, false, kWrongInformation, ""},
        {"abc", "10", "0", "100", false, false, kWrongInformation, ""},
        {"0", "10", "0", "/", false, false, kWrongInformation, "0.000000E+00"},
        {"1 2", "10", "0", "100", false, false, kWrongInformation, ""},
        // 1.0e-5 in 33 characters, whose first 30 read as 1.
        {"1.0000000000000000000000000000e-5", "10", "0", "100", false, false, kWrongInformation,
         ""},
        {"10", "10", "0", "100", false, false, kXOrder, "0.100000E+02"},
        {"10,5", "5", "0", "100", false, false, kXOrder, "0.105000E+02"},
        {"0", "10", "0", "100", true, false, kXLog, "0.000000E+00"},
        {"-1", "-5", "0", "100", true, false, kXOrder, "-.100000E+01"},  // first check only
        {"0", "10", "100", "0", false, false, kYOrder, "0.000000E+00"},
        // Apart as typed, one value in a project file, which writes seven digits.
        {"1", "1.0000001", "0", "100", false, false, kXOrder, "0.100000E+01"},
        {"0", "10", "100", "100.00001", false, false, kYOrder, "0.000000E+00"},
        {"0", "10", "0", "100", false, true, kYLog, "0.000000E+00"},
    };
    std::size_t shown = driver_.answers().message_boxes().size();
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.message + std::string(" ") + c.xmin + " " + c.xmax);
        driver_.answers()
            .save_file(path_of("Results/p.txt"))
            .dialog(IDD_CHECK,
                    [&](DialogDriver& dlg) {
                        type_check_values(dlg, c.xmin, c.xmax, c.ymin, c.ymax, c.x_log, c.y_log);
                    })
            .message_box(c.message)
            .dialog(IDD_CHECK, [&](DialogDriver& dlg) {
                EXPECT_EQ(dlg.text(IDC_XMIN), c.xmin_shown_again);
                EXPECT_EQ(dlg.checked(IDC_X_LOG), c.x_log);
                dlg.press(IDCANCEL);
            });
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
        const auto boxes = driver_.answers().message_boxes();
        ASSERT_EQ(boxes.size(), ++shown);
        EXPECT_EQ(boxes.back().text, c.message);
        // Refused values never reach the state.
        EXPECT_EQ(DIGITIZING_STATE.XMIN, 0.0f);
        EXPECT_EQ(DIGITIZING_STATE.XMAX, 10.0f);
        EXPECT_EQ(DIGITIZING_STATE.YMIN, 0.0f);
        EXPECT_EQ(DIGITIZING_STATE.YMAX, 100.0f);
        EXPECT_FALSE(DIGITIZING_STATE.LOG_X || DIGITIZING_STATE.LOG_Y);
        EXPECT_EQ(DIGITIZING_STATE.VALUE_X(5), 0.0f);  // nothing converted
        EXPECT_FALSE(exists("dt_temp"));
    }
}

// The Check dialog judges the values alone, as the axis dialogs do: sixty decades over the 400
// pixels of the x marks (or of the y marks) are taken, and the points are converted with them.
// A point whose values stay finite is listed; one that now passes the largest float is not
// saved, and the refused save leaves the calibration and the point as they were.
TEST_F(ExportProgram, CheckDialogTakesSoundValuesAndTheSaveStillWritesNoValueThatIsNotFinite) {
    struct Case {
        const char* what;
        const char* xmin;
        const char* xmax;
        const char* ymin;
        const char* ymax;
        bool x_log, y_log;
        int point_x;
        bool listed;
    };
    const Case cases[] = {
        {"log x, a point half way", "1e-30", "1e30", "0", "100", true, false, 300, true},
        {"log y, a point half way", "0", "10", "1e-30", "1e30", false, true, 300, true},
        // 900 pixels right of Xmin's mark: 135 decades up.
        {"log x, a point far right", "1e-30", "1e30", "0", "100", true, false, 1000, false},
    };
    start_with_marks({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calibrate();
        add_mark(c.point_x, 600);
        DIGITIZING_STATE.VALUE_X(5) = -7.0f;
        driver_.answers()
            .save_file(path_of("Results/p.txt"))
            .dialog(IDD_CHECK, [&](DialogDriver& dlg) {
                type_check_values(dlg, c.xmin, c.xmax, c.ymin, c.ymax, c.x_log, c.y_log);
            });
        if (c.listed)
            driver_.answers().dialog(IDD_XY_DATA, press_cancel);
        else
            driver_.answers().message_box(not_finite(kNotFinite, "P 1: ( Infinity ; 0.500E+02)"));
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
        EXPECT_EQ(driver_.answers().pending(), 0);
        const DigitizingState& s = DIGITIZING_STATE;
        if (c.listed) {
            EXPECT_EQ(s.LOG_X, c.x_log);
            EXPECT_EQ(s.LOG_Y, c.y_log);
            EXPECT_EQ(s.XMAX, std::stof(c.xmax));
            EXPECT_EQ(s.YMAX, std::stof(c.ymax));
            EXPECT_NEAR(c.x_log ? s.VALUE_X(5) : s.VALUE_Y(5), 1.0f, 1e-4f);
        } else {
            EXPECT_FALSE(s.LOG_X || s.LOG_Y);
            EXPECT_EQ(s.XMAX, 10.0f);
            EXPECT_EQ(s.YMAX, 100.0f);
            EXPECT_EQ(s.VALUE_X(5), -7.0f);  // nothing converted
        }
        EXPECT_FALSE(exists("dt_temp"));
        EXPECT_FALSE(exists("Results/p.txt"));
    }
}

TEST_F(ExportProgram, AcceptedCheckStoresDecimalCommasAndDropsTheLogOptionOfALinearAxis) {
    start_with_marks({{300, 600}});
    calibrate(1, 1000, 1, 1000, true, true);
    add_mark(300, 600);
    EXPORT_OPTIONS = {false, false, true, true};
    DIGITIZING_STATE.XY_OPTIONS_KEPT = 1;
    driver_.answers()
        .save_file(path_of("Results/p.txt"))
        .dialog(IDD_CHECK,
                [](DialogDriver& dlg) {
                    dlg.set_text(IDC_XMIN, "1,5");
                    dlg.set_text(IDC_XMAX, "2,5e3");
                    dlg.set_checked(IDC_X_LOG, false);
                    dlg.press(IDOK);
                })
        .dialog(IDD_XY_DATA, [](DialogDriver& dlg) {
            EXPECT_FALSE(dlg.checked(IDC_LOG_X));
            EXPECT_FALSE(dlg.enabled(IDC_LOG_X));
            EXPECT_TRUE(dlg.checked(IDC_LOG_Y));
            EXPECT_TRUE(dlg.enabled(IDC_LOG_Y));
            dlg.press(IDCANCEL);
        });
    driver_.journal().clear();
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(DIGITIZING_STATE.XMIN, 1.5f);
    EXPECT_EQ(DIGITIZING_STATE.XMAX, 2500.0f);
    EXPECT_FALSE(DIGITIZING_STATE.LOG_X);
    EXPECT_TRUE(DIGITIZING_STATE.LOG_Y);
    EXPECT_FALSE(EXPORT_OPTIONS.LOG_X_KEPT);
    EXPECT_TRUE(EXPORT_OPTIONS.LOG_Y_KEPT);
    EXPECT_TRUE(journal_has_text(driver_.journal().records(), "X: Lin        Y: Log"));
}

// Six digits cannot show every value: a field left as shown keeps the state's value exactly,
// also when another field was refused, and OK on values the axis dialogs took is taken.
TEST_F(ExportProgram, CheckDialogKeepsTheValueOfAFieldLeftAsShown) {
    struct Case {
        const char* what;
        std::array<float, 4> state;  // Xmin, Xmax, Ymin, Ymax
        const char* xmin_shown;
        const char* xmax_shown;
        const char* refused_ymax;  // typed into Ymax on the first showing; nullptr: none
        std::array<float, 4> accepted;
    };
    const Case cases[] = {
        {"apart in seven digits, one in six", {1, 1.000001f, 0, 100}, "0.100000E+01",
         "0.100000E+01", nullptr, {1, 1.000001f, 0, 100}},
        {"seven digits", {1.234568f, 10, 0, 100}, "0.123457E+01", "0.100000E+02", nullptr,
         {1.234568f, 10, 0, 100}},
        {"after a refusal of another field", {1.234568f, 10, 0, 100}, "0.123457E+01",
         "0.100000E+02", "abc", {1.234568f, 10, 0, 50}},
    };
    start_with_marks({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto& [xmin, xmax, ymin, ymax] = c.state;
        calibrate(xmin, xmax, ymin, ymax);
        add_mark(300, 600);
        driver_.answers()
            .save_file(path_of("Results/p.txt"))
            .dialog(IDD_CHECK, [&c](DialogDriver& dlg) {
                EXPECT_EQ(dlg.text(IDC_XMIN), c.xmin_shown);
                EXPECT_EQ(dlg.text(IDC_XMAX), c.xmax_shown);
                if (c.refused_ymax) dlg.set_text(IDC_YMAX, c.refused_ymax);
                dlg.press(IDOK);
            });
        if (c.refused_ymax) {
            driver_.answers()
                .message_box(kWrongInformation)
                .dialog(IDD_CHECK, [](DialogDriver& dlg) {
                    EXPECT_EQ(dlg.type_at_once("50"), IDC_YMAX) << dlg.describe();
                });
        }
        driver_.answers().dialog(IDD_XY_DATA, press_cancel);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
        EXPECT_EQ(driver_.answers().pending(), 0);
        const DigitizingState& s = DIGITIZING_STATE;
        EXPECT_EQ((std::array{s.XMIN, s.XMAX, s.YMIN, s.YMAX}), c.accepted);
    }
}

// One showing of the Check dialog: what Xmin shows, the Tabs pressed, the keys typed at once
// with the field they must go to, and the refusal that follows (nullptr: accepted).
struct TypedShowing {
    const char* xmin_shown;
    int tabs;
    const char* keys;
    int field;
    const char* refusal;
};

// A user who types at once replaces the value of the field that has the focus, on the first
// showing, after Tab and after a refusal, on the log-log figure whose Xmin shows 0.100000E+01.
TEST_F(ExportProgram, CheckDialogTakesTheValueTypedAtOnceInPlaceOfTheOneShown) {
    struct Case {
        const char* what;
        std::vector<TypedShowing> showings;
        float xmin, xmax;
    };
    const Case cases[] = {
        {"at once", {{"0.100000E+01", 0, "5", IDC_XMIN, nullptr}}, 5, 1000},
        {"after Tab", {{"0.100000E+01", 1, "5000", IDC_XMAX, nullptr}}, 1, 5000},
        {"after a refusal",
         {{"0.100000E+01", 0, "5000", IDC_XMIN, kXOrder},
          {"0.500000E+04", 0, "6000", IDC_XMAX, nullptr}},
         5000, 6000},
    };
    start_with_marks({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calibrate(1, 1000, 1, 1000, true, true);
        add_mark(300, 600);
        driver_.answers().save_file(path_of("Results/p.txt"));
        for (const TypedShowing& s : c.showings) {
            driver_.answers().dialog(IDD_CHECK, [s](DialogDriver& dlg) {
                EXPECT_EQ(dlg.text(IDC_XMIN), s.xmin_shown);
                for (int tab = 0; tab < s.tabs; ++tab) dlg.press_tab();
                EXPECT_EQ(dlg.type_at_once(s.keys), s.field) << dlg.describe();
            });
            if (s.refusal) driver_.answers().message_box(s.refusal);
        }
        driver_.answers().dialog(IDD_XY_DATA, press_cancel);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
        EXPECT_EQ(driver_.answers().pending(), 0);
        EXPECT_EQ(DIGITIZING_STATE.XMIN, c.xmin);
        EXPECT_EQ(DIGITIZING_STATE.XMAX, c.xmax);
        EXPECT_EQ(DIGITIZING_STATE.YMIN, 1.0f);
        EXPECT_EQ(DIGITIZING_STATE.YMAX, 1000.0f);
    }
}

// A showing of the Check dialog after a refusal: the keys typed at once, with no click, the field
// they must land in, and the refusal that follows them (nullptr: accepted).
struct Correction {
    int field;
    const char* keys;
    const char* refusal;
};

// On the log-log figure (both axes 1 .. 1000, the point half way along each), a value typed by
// hand is refused; the corrections follow, and the data file saved holds the point they give.
struct RefusedCheck {
    const char* name;
    std::vector<std::pair<int, const char*>> by_hand;
    const char* refusal;
    std::vector<Correction> corrections;
    std::array<float, 4> accepted;  // Xmin, Xmax, Ymin, Ymax
    const char* point_line;
};

void PrintTo(const RefusedCheck& c, std::ostream* out) { *out << c.name; }

class CheckRefusal : public ExportProgram, public ::testing::WithParamInterface<RefusedCheck> {};

// After a refusal the dialog comes back with the focus in the field the warning is about, its text
// selected: the correction typed at once replaces the refused value and no other.
TEST_P(CheckRefusal, TheCorrectionTypedAtOnceLandsInTheRefusedField) {
    const RefusedCheck& c = GetParam();
    start_with_marks({});
    calibrate(1, 1000, 1, 1000, true, true);
    add_mark(300, 600);
    const std::string chosen = path_of("Results/corrected.txt");
    driver_.answers()
        .save_file(chosen)
        .dialog(IDD_CHECK,
                [&c](DialogDriver& dlg) {
                    for (const auto& [field, text] : c.by_hand) dlg.set_text(field, text);
                    dlg.press(IDOK);
                })
        .message_box(c.refusal);
    for (const Correction& k : c.corrections) {
        driver_.answers().dialog(IDD_CHECK, [k](DialogDriver& dlg) {
            EXPECT_EQ(dlg.type_at_once(k.keys), k.field) << dlg.describe();
        });
        if (k.refusal) driver_.answers().message_box(k.refusal);
    }
    driver_.answers().dialog(IDD_XY_DATA, press_ok).message_box(kResultsShown);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(driver_.answers().pending(), 0);
    const DigitizingState& s = DIGITIZING_STATE;
    EXPECT_EQ((std::array{s.XMIN, s.XMAX, s.YMIN, s.YMAX}), c.accepted);
    EXPECT_EQ(read_file(chosen), crlf_lines({blanks(7) + "X" + blanks(11) + "Y",
                                             c.point_line + blanks(4)}));
}

INSTANTIATE_TEST_SUITE_P(
    EveryRefusal, CheckRefusal,
    ::testing::Values(
        RefusedCheck{"UnreadYmin", {{IDC_YMIN, "abc"}}, kWrongInformation,
                     {{IDC_YMIN, "10", nullptr}}, {1, 1000, 10, 1000},
                     " 0.316228E+02 0.100000E+03"},
        // The warning names no field: the first that could not be read, then the next.
        RefusedCheck{"UnreadXmaxAndYmax", {{IDC_XMAX, ""}, {IDC_YMAX, ""}}, kWrongInformation,
                     {{IDC_XMAX, "100", kWrongInformation}, {IDC_YMAX, "100", nullptr}},
                     {1, 100, 1, 100}, " 0.100000E+02 0.100000E+02"},
        RefusedCheck{"XmaxNotGreater", {{IDC_XMAX, "0.5"}}, kXOrder,
                     {{IDC_XMAX, "100", nullptr}}, {1, 100, 1, 1000},
                     " 0.100000E+02 0.316228E+02"},
        RefusedCheck{"XminOnTheLogScale", {{IDC_XMIN, "0"}}, kXLog,
                     {{IDC_XMIN, "10", nullptr}}, {10, 1000, 1, 1000},
                     " 0.100000E+03 0.316228E+02"},
        RefusedCheck{"YmaxNotGreater", {{IDC_YMAX, "0.5"}}, kYOrder,
                     {{IDC_YMAX, "100", nullptr}}, {1, 1000, 1, 100},
                     " 0.316228E+02 0.100000E+02"},
        RefusedCheck{"YminOnTheLogScale", {{IDC_YMIN, "0"}}, kYLog,
                     {{IDC_YMIN, "10", nullptr}}, {1, 1000, 10, 1000},
                     " 0.316228E+02 0.100000E+03"},
        // Both values at or below 0: the first of them, then the order of what was typed.
        RefusedCheck{"BothYValuesOnTheLogScale", {{IDC_YMIN, "-5"}, {IDC_YMAX, "-1"}}, kYLog,
                     {{IDC_YMIN, "10", kYOrder}, {IDC_YMAX, "1000", nullptr}},
                     {1, 1000, 10, 1000}, " 0.316228E+02 0.100000E+03"}),
    [](const ::testing::TestParamInfo<RefusedCheck>& info) {
        return std::string(info.param.name);
    });

TEST_F(ExportProgram, KeepQuestionYesAsksAgainAndNoReplacesOnlyWhenTheNewFileIsComplete) {
    start_with_marks({{300, 600}});
    folder_.write("Results/old.txt", "old\r\n");
    const std::string chosen = path_of("Results/old.txt");
    driver_.answers()
        .save_file(chosen)
        .message_box(kKeepQuestion, platform::MB_RESULT_YES)
        .save_file(chosen)
        .message_box(kKeepQuestion, platform::MB_RESULT_NO)
        .dialog(IDD_CHECK, press_cancel);
    const std::size_t boxes_before = driver_.answers().message_boxes().size();
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    const auto dialogs = driver_.answers().file_dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].file_name, chosen);  // the dialog comes back on the name chosen
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), boxes_before + 2);
    EXPECT_EQ(boxes.back().caption, "Attention: Risk of data loss");
    EXPECT_EQ(boxes.back().type, platform::MB_YESNO);
    EXPECT_EQ(file("Results/old.txt"), "old\r\n");  // Cancel in Check after No: still there

    // No, then Cancel in the xy Data dialog: the old file is still kept whole.
    driver_.answers()
        .save_file(chosen)
        .message_box(kKeepQuestion, platform::MB_RESULT_NO)
        .dialog(IDD_CHECK, press_ok)
        .dialog(IDD_XY_DATA, press_cancel);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(file("Results/old.txt"), "old\r\n");
    EXPECT_FALSE(exists("dt_temp"));

    driver_.answers()
        .save_file(chosen)
        .message_box(kKeepQuestion, platform::MB_RESULT_NO)
        .dialog(IDD_CHECK, press_ok)
        .dialog(IDD_XY_DATA, press_ok)
        .message_box(kResultsShown);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(file("Results/old.txt"), crlf_lines({blanks(7) + "X" + blanks(11) + "Y",
                                                   " 0.500000E+01 0.500000E+02" + blanks(4)}));
}

TEST_F(ExportProgram, ANameThatCannotBeMadeBringsTheWarningAndTheDialogAgain) {
    start_with_marks({{300, 600}});
    const std::string unwritable = "/proc/tessara_points.txt";
    driver_.answers()
        .save_file(unwritable)
        .message_box("The file could not be written:\n" + unwritable)
        .save_file(std::nullopt);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(driver_.answers().file_dialogs().size(), 2u);
    EXPECT_EQ(std::filesystem::current_path(), folder_.path());
    EXPECT_FALSE(exists("dt_temp"));
}

TEST_F(ExportProgram, AFileThatCannotBeWrittenWarnsAndKeepsTheMarks) {
    start_with_marks({{300, 600}, {310, 600}});
    // An existing file that cannot be replaced: it lies in a folder that takes no new file.
    const std::string unwritable = path_of("Results/locked.txt");
    std::filesystem::create_symlink("/proc/version", unwritable);
    driver_.answers()
        .save_file(unwritable)
        .message_box(kKeepQuestion, platform::MB_RESULT_NO)
        .dialog(IDD_CHECK, press_ok)
        .dialog(IDD_XY_DATA, press_ok)
        .message_box("The file could not be written:\n" + unwritable);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_FALSE(driver_.ended());
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 6);
    EXPECT_FALSE(exists("dt_temp"));
    EXPECT_TRUE(driver_.answers().documents_opened().empty());
}

// The Check dialog's values are kept from its OK on, though the save goes no further.
TEST_F(ExportProgram, AHandOverFileThatCannotBeWrittenWarnsBeforeTheXyDataDialog) {
    start_with_marks({{300, 600}});
    std::filesystem::create_directory(folder_.path() / "dt_temp");
    driver_.answers()
        .save_file(path_of("Results/p.txt"))
        .dialog(IDD_CHECK, [](DialogDriver& dlg) { type_check_values(dlg, "0", "20", "0", "100", false, false); })
        .message_box("The file could not be written:\ndt_temp");
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(driver_.answers().message_boxes().back().text,
              "The file could not be written:\ndt_temp\nIs a directory");
    EXPECT_FALSE(driver_.ended());
    EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 5);
    EXPECT_EQ(DIGITIZING_STATE.XMAX, 20.0f);
    EXPECT_FALSE(exists("Results/p.txt"));
}

// A write that fails part-way, as on a full disk (a lowered file-size limit): the data file the
// user agreed to replace keeps its old bytes, no dt_temp stays, and the warning names the file
// and the system's reason.
TEST_F(ExportProgram, AWriteThatFailsKeepsTheOldDataFileAndSaysWhy) {
    struct Case {
        const char* what;
        rlim_t limit;
        bool from_xy_dialog;  // the limit comes once the first dt_temp is written
        const char* failing;  // "" the data file
    };
    // Two points: dt_temp takes 64 bytes, the data file with its header 86.
    const Case cases[] = {
        {"the data file", 70, true, ""},
        {"dt_temp", 20, false, "dt_temp"},
    };
    start_with_marks({{300, 600}, {140, 780}});
    const std::string chosen = path_of("Results/old.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder_.write("Results/old.txt", "old\r\n");
        std::optional<FileSizeLimit> limit;
        if (!c.from_xy_dialog) limit.emplace(c.limit);
        const std::string failing = *c.failing ? std::string(c.failing) : chosen;
        driver_.answers()
            .save_file(chosen)
            .message_box(kKeepQuestion, platform::MB_RESULT_NO)
            .dialog(IDD_CHECK, press_ok);
        if (c.from_xy_dialog)
            driver_.answers().dialog(IDD_XY_DATA, [&](DialogDriver& dlg) {
                limit.emplace(c.limit);
                dlg.press(IDOK);
            });
        driver_.answers().message_box(kNotWritten + failing);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
        limit.reset();
        EXPECT_EQ(driver_.answers().message_boxes().back().text,
                  kNotWritten + failing + "\nFile too large");
        EXPECT_EQ(file("Results/old.txt"), "old\r\n");
        EXPECT_FALSE(exists("dt_temp"));
        EXPECT_TRUE(driver_.answers().documents_opened().empty());
    }
}

// A write-protected data file is kept, and the warning says why: safe replacement refuses a
// target whose owner may not write it, even when root runs the program.
TEST_F(ExportProgram, AWriteProtectedDataFileIsKeptWithTheReason) {
    start_with_marks({{300, 600}});
    folder_.write("Results/locked.txt", "old\r\n");
    const std::string chosen = path_of("Results/locked.txt");
    ::chmod(chosen.c_str(), 0444);
    driver_.answers()
        .save_file(chosen)
        .message_box(kKeepQuestion, platform::MB_RESULT_NO)
        .dialog(IDD_CHECK, press_ok)
        .dialog(IDD_XY_DATA, press_ok)
        .message_box(kNotWritten + chosen);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(driver_.answers().message_boxes().back().text,
              kNotWritten + chosen + "\nPermission denied");
    EXPECT_EQ(file("Results/locked.txt"), "old\r\n");
    EXPECT_FALSE(exists("dt_temp"));
}

// dt_temp in the start folder is the program's working file, deleted after every save: no data
// file may be written there, whatever the letter case or the way the name reaches it.
TEST_F(ExportProgram, TheWorkingFileIsNoNameForADataFile) {
    start_with_marks({{300, 600}});
    folder_.write("dt_temp", "");
    std::filesystem::create_symlink(folder_.path() / "dt_temp", folder_.path() / "Results" / "link.txt");
    struct Case {
        std::string name;
        bool refused;
    };
    const Case cases[] = {
        {path_of("dt_temp"), true},          {path_of("DT_Temp"), true},
        {path_of("Results/../dt_temp"), true}, {"dt_temp", true},
        {path_of("Results/link.txt"), true},  {path_of("Results/dt_temp"), false},
        {path_of("dt_temp.txt"), false},      {path_of("dt_temp2"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(names_working_file(c.name), c.refused) << c.name;
}

// The save dialog refuses the working file as a name that cannot be used, and comes back. The
// dialog adds ".txt" to a bare name, so here it comes through a link to a dt_temp left behind.
TEST_F(ExportProgram, TheSaveDialogRefusesTheWorkingFile) {
    start_with_marks({{300, 600}});
    folder_.write("dt_temp", "left behind\r\n");
    std::filesystem::create_symlink(folder_.path() / "dt_temp", folder_.path() / "Results" / "link.txt");
    const std::string english = "The name \"dt_temp\" cannot be used in this folder: it belongs to "
                                "the program's working file. Please choose another name!";
    const std::string portuguese = "O nome \"dt_temp\" não pode ser usado nesta pasta: ele pertence "
                                   "ao arquivo de trabalho do programa. Escolha outro nome, por favor!";
    for (int language : {kEnglish, kPortuguese}) {
        const std::string& refusal = language == kEnglish ? english : portuguese;
        SCOPED_TRACE(refusal);
        DIGITIZING_STATE.LANGUAGE_CODE = language;
        driver_.answers()
            .save_file(path_of("Results/link.txt"))
            .message_box(refusal)
            .save_file(std::nullopt);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
        EXPECT_EQ(driver_.answers().message_boxes().back().text, refusal);
        EXPECT_EQ(file("dt_temp"), "left behind\r\n");
    }
    EXPECT_EQ(driver_.answers().file_dialogs().size(), 4u);
}

// Values that are not finite numbers never reach dt_temp or the data file: axes along one line
// send a point off it to an infinity, and a value that underflowed to 0 on a log axis has no logarithm.
// The refusal comes before the xy Data dialog and names the point.
TEST_F(ExportProgram, ValuesThatAreNotFiniteAreNotSaved) {
    start_with_marks({{300, 600}});
    const std::string chosen = path_of("Results/old.txt");
    folder_.write("Results/old.txt", "old\r\n");

    DIGITIZING_STATE.MARK_X(4) = 300;  // the Ymax mark on the x axis's line
    DIGITIZING_STATE.MARK_Y(4) = 800;
    driver_.answers()
        .save_file(chosen)
        .message_box(kKeepQuestion, platform::MB_RESULT_NO)
        .dialog(IDD_CHECK, press_ok)
        .message_box(not_finite(kNotFinite, "P 1: (-.817E+17 ;  Infinity)"));
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(file("Results/old.txt"), "old\r\n");
    EXPECT_FALSE(exists("dt_temp"));

    // A log x axis from near the smallest float: a point left of Xmin's mark gives 0 (a point a
    // click would refuse, kept in a project saved before clicks were judged).
    calibrate(1e-44f, 1e-34f, 0, 100, true, false);
    add_mark(1, 600);
    driver_.answers()
        .save_file(chosen)
        .message_box(kKeepQuestion, platform::MB_RESULT_NO)
        .dialog(IDD_CHECK, press_ok)
        .message_box(not_finite(kNotFinite, "P 1: (0.000E+00 ; 0.500E+02)"));
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_EQ(driver_.answers().pending(), 0);
    EXPECT_EQ(file("Results/old.txt"), "old\r\n");
    EXPECT_FALSE(exists("dt_temp"));
}

// A dt_temp an earlier save left (one its host never took) must not pass for points whose save is
// refused: the refusal removes it, in the standalone edition and in a hosted one, which goes on.
TEST_F(ExportProgram, ASaveRefusedForAPointRemovesAStaleHandOverFile) {
    struct Case {
        const char* marker;  // nullptr: standalone
    };
    start_with_marks({});
    calibrate(1e-44f, 1e-34f, 0, 100, true, false);
    add_mark(1, 600);  // 0 on the log axis
    for (const Case c : {Case{nullptr}, Case{"KVN3.bmp"}}) {
        SCOPED_TRACE(c.marker ? c.marker : "standalone");
        if (c.marker) folder_.write(c.marker, "BM");
        folder_.write("dt_temp", " 0.100000E+01 0.200000E+01    \r\n");
        if (!c.marker) driver_.answers().save_file(path_of("Results/stale.txt"));
        driver_.answers()
            .dialog(IDD_CHECK, press_ok)
            .message_box(not_finite(kNotFinite, "P 1: (0.000E+00 ; 0.500E+02)"));
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
        EXPECT_EQ(driver_.answers().pending(), 0);
        EXPECT_FALSE(driver_.ended());
        EXPECT_FALSE(exists("dt_temp"));
        EXPECT_FALSE(exists("Results/stale.txt"));
    }
}

// A 500 x 400 figure: X 0.001 to 1000 on a log scale over the 125 pixels between its x marks,
// Y 0 to 100. Sixty decades typed into the Check dialog send a point 50 pixels left of Xmin's
// mark below the smallest float, to 0, which a click refuses on a log axis, and one 188 pixels
// right of it past the largest. The save is refused with the point named, nothing is written,
// and the calibration and the points' values stay as before the Check dialog: a project saved
// next holds them.
TEST_F(ExportProgram, ASaveRefusedForAPointAClickWouldRefuseChangesNothing) {
    struct Case {
        const char* what;
        std::vector<PixelMark> points;
        const char* named;
        const char* project;
    };
    const Case cases[] = {
        {"0 on the log axis", {{83, 367}, {12, 347}, {166, 317}}, "P 2: (0.000E+00 ; 0.500E+02)",
         "TB/Projects/zero.bmp"},
        {"past the largest float", {{83, 367}, {124, 347}, {166, 317}, {250, 347}},
         "P 4: ( Infinity ; 0.500E+02)", "TB/Projects/far.bmp"},
    };
    start_with_marks({});
    DigitizingState& s = DIGITIZING_STATE;
    const auto point_values = [&s] {
        std::vector<std::pair<float, float>> values;
        for (int i = 5; i <= s.MARK_COUNT; ++i) values.emplace_back(s.VALUE_X(i), s.VALUE_Y(i));
        return values;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calibrate(0.001f, 1000, 0, 100, true, false);
        const PixelMark axis_marks[] = {{62, 397}, {187, 397}, {62, 397}, {62, 297}};
        for (int k = 1; k <= 4; ++k) {
            s.MARK_X(k) = axis_marks[k - 1].x;
            s.MARK_Y(k) = axis_marks[k - 1].y;
        }
        for (const PixelMark& point : c.points) add_mark(point.x, point.y);
        convert_marks(5, s.MARK_COUNT);  // as the clicks left them
        const auto values_before = point_values();

        driver_.answers()
            .save_file(path_of("Results/figure.txt"))
            .dialog(IDD_CHECK,
                    [](DialogDriver& dlg) { type_check_values(dlg, "1e-30", "1e30", "0", "100", true, false); })
            .message_box(not_finite(kNotFinite, c.named));
        driver_.journal().clear();
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
        EXPECT_EQ(driver_.answers().pending(), 0);
        EXPECT_FALSE(exists("Results/figure.txt"));
        EXPECT_FALSE(exists("dt_temp"));
        EXPECT_EQ((std::array{s.XMIN, s.XMAX, s.YMIN, s.YMAX}), (std::array{0.001f, 1000.0f, 0.0f, 100.0f}));
        EXPECT_TRUE(s.LOG_X);
        EXPECT_FALSE(s.LOG_Y);
        EXPECT_EQ(point_values(), values_before);
        for (const auto& r : records_of(driver_.journal().records(), "OUTGTEXT"))
            EXPECT_EQ(r.text.find_first_not_of(' '), std::string::npos) << "no box drawn anew: " << r.text;

        driver_.answers().save_file(path_of(c.project));
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveProjectItem));
        std::string project = path_of(c.project);
        project.replace(project.size() - 3, 3, "dat");
        EXPECT_EQ(read_file(project).substr(0, 60),
                  "  1.0000000E-03   1000.000      0.0000000E+00   100.0000    ");
    }
}

// A project the previous version saved with a point recorded at 0 on a log axis (X 1 to 1000
// over the 20 pixels of marks near the right edge, a click far left of them): it opens, and
// neither Save Data File nor Save Project writes that point, in either language.
TEST_F(ExportProgram, AnOpenedProjectsPointAClickWouldRefuseIsNotSaved) {
    start_standalone();
    const std::string picture = path_of("TB/Projects/zero.bmp");
    ASSERT_TRUE(write_picture(picture, 1178, 823, 0x996633));
    const std::string project =
        "   1.000000       1000.000      0.0000000E+00   10.00000               5 T F\r\n"
        "        1000         800\r\n"
        "        1020         800\r\n"
        "        1000         800\r\n"
        "        1000         100\r\n"
        "         100         500\r\n";
    folder_.write("TB/Projects/zero.dat", project);
    driver_.answers()
        .dialog(IDD_BITMAP,
                [](DialogDriver& dlg) {
                    dlg.set_checked(IDC_EXISTING_PROJECT, true);
                    dlg.press(IDOK);
                })
        .open_file(picture)
        .message_box("Click on the remaining points");
    ASSERT_TRUE(driver_.click_menu(kFileMenu, 1));
    ASSERT_TRUE(wait_until_idle());
    ASSERT_EQ(DIGITIZING_STATE.MARK_COUNT, 5);
    EXPECT_EQ(DIGITIZING_STATE.VALUE_X(5), 0.0f);

    struct Case {
        int language;
        const char* refusal;
    };
    for (const Case c : {Case{kEnglish, kNotFinite}, Case{kPortuguese, kNotFinitePortuguese}}) {
        SCOPED_TRACE(c.refusal);
        DIGITIZING_STATE.LANGUAGE_CODE = c.language;
        const std::string refusal = not_finite(c.refusal, "P 1: (0.000E+00 ; 0.429E+01)");
        driver_.answers()
            .save_file(path_of("Results/zero.txt"))
            .dialog(IDD_CHECK, press_ok)
            .message_box(refusal)
            .message_box(refusal);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
        ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveProjectItem));
        EXPECT_EQ(driver_.answers().pending(), 0);
        EXPECT_FALSE(exists("Results/zero.txt"));
        EXPECT_FALSE(exists("dt_temp"));
        EXPECT_EQ(file("TB/Projects/zero.dat"), project);
    }
    EXPECT_EQ(driver_.answers().file_dialogs().size(), 3u);  // Step 1's and one Save Data File's in each language
}

TEST_F(ExportProgram, PortugueseTextsInBothDialogsTheQuestionAndTheResultsMessage) {
    folder_.write("idioma", " 1\r\n");
    start_standalone(kPortugueseAbout);
    show_picture();
    calibrate();
    add_mark(300, 600);
    folder_.write("Results/old.txt", "old\r\n");
    driver_.answers()
        .save_file(path_of("Results/old.txt"))
        .message_box("                   O arquivo já existe! \n \n Você deseja MANTER o arquivo "
                     "existente?",
                     platform::MB_RESULT_NO)
        .dialog(IDD_CHECK,
                [](DialogDriver& dlg) {
                    EXPECT_EQ(dlg.text(IDCANCEL), "&Cancelar");
                    EXPECT_EQ(dlg.text(IDC_CHECK_GROUP),
                              "Escalas - valores limites: por favor confira!");
                    dlg.press(IDOK);
                })
        .dialog(IDD_XY_DATA,
                [](DialogDriver& dlg) {
                    EXPECT_EQ(dlg.text(IDOK), "&Salvar");
                    EXPECT_EQ(dlg.text(IDCANCEL), "&Cancelar");
                    EXPECT_EQ(dlg.text(IDC_XY_GROUP), "1 pontos. (Mostrando: 1 a 1)");
                    EXPECT_EQ(dlg.text(IDC_TAB), "Mude o delimitador 'Space' para 'Tab'");
                    EXPECT_EQ(dlg.text(IDC_COMMA), "Mude o 'Ponto' flutuante para 'Vírgula'");
                    EXPECT_EQ(dlg.text(IDC_LOG_Y), "Ao salvar, substitua Y por Log(Y)");
                    dlg.press(IDOK);
                })
        .message_box("Os resultados serão mostrados no diretório \"Results\"! Clique \"OK\" "
                     "para ver.");
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2].caption, "Atenção: Risco de perda de dados");
    EXPECT_EQ(boxes.back().caption, "Atenção");
    EXPECT_EQ(file("Results/old.txt"), crlf_lines({blanks(7) + "X" + blanks(11) + "Y",
                                                   " 0.500000E+01 0.500000E+02" + blanks(4)}));
}

class HostedSave : public ExportProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostedSave, OkLeavesTheHandOverFileAndEndsWithoutAPrompt) {
    start_with_marks({{300, 600}, {-400, 800}});
    folder_.write(GetParam(), "BM");
    const std::size_t boxes_before = driver_.answers().message_boxes().size();
    driver_.answers()
        .dialog(IDD_CHECK, press_ok)
        .dialog(IDD_XY_DATA, [](DialogDriver& dlg) {
            EXPECT_EQ(dlg.text(IDOK), "&OK");
            EXPECT_FALSE(dlg.enabled(IDC_TAB));
            EXPECT_FALSE(dlg.enabled(IDC_COMMA));
            dlg.press(IDOK);
        });
    driver_.click_menu(kFileMenu, kSaveDataFileItem);
    ASSERT_TRUE(driver_.wait_for_end());
    EXPECT_EQ(driver_.exit_status(), 0);
    EXPECT_EQ(platform::exit_behaviour(), platform::QWIN_EXITNOPERSIST);
    EXPECT_EQ(file("dt_temp"), crlf_lines({" 0.500000E+01 0.500000E+02" + blanks(4),
                                           " -.125000E+02 0.000000E+00" + blanks(4)}));
    EXPECT_TRUE(driver_.answers().file_dialogs().empty());
    EXPECT_EQ(driver_.answers().message_boxes().size(), boxes_before);
}

INSTANTIATE_TEST_SUITE_P(Markers, HostedSave, ::testing::Values("KVN3.bmp", "Tesslo.bmp"));

TEST_F(ExportProgram, HostedSaveGivesUpWhenTheHandOverFileIsGone) {
    start_with_marks({{300, 600}});
    folder_.write("KVN3.bmp", "BM");
    set_hand_over_written_hook([this] { std::filesystem::remove(folder_.path() / "dt_temp"); });
    driver_.pauses().skip_message_thread_pauses();
    driver_.answers()
        .dialog(IDD_CHECK, press_ok)
        .dialog(IDD_XY_DATA, press_ok)
        .message_box("The file could not be written:\ndt_temp");
    driver_.pauses().clear();
    ASSERT_TRUE(driver_.click_menu(kFileMenu, kSaveDataFileItem));
    EXPECT_FALSE(driver_.ended());
    std::vector<platform::testing::Pause> waits;
    for (const auto& p : driver_.pauses().pauses())
        if (p.milliseconds == 100) waits.push_back(p);
    // 5 s in pauses of a tenth, besides the dispatcher's two.
    EXPECT_EQ(waits.size(), 52u);
}

}  // namespace
}  // namespace tessara::testing

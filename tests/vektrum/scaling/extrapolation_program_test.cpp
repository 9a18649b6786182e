// Vektrum run in-process: the Extrapolation dialog, the curve rebuild over the accepted interval
// or over the data, the builder's completion marker and the range check before loading.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/drawing.h"
#include "platform/runtime/host.h"
#include "tests/vektrum/program_fixture.h"
#include "vektrum/resources/resources.h"

namespace vektrum {
namespace {

using platform::testing::DialogDriver;

const std::string kReadError = "Error reading value! ";
const std::string kInitialAbove =
    "The new initial value must be SMALLER than or EQUAL to the old initial value ! ";
const std::string kFinalBelow =
    "The new final value must be GREATER than or EQUAL to the old final value ! ";
const std::string kFinalNotBeyond = "The final value must be GREATER than the initial value ! ";
const std::string kTooFew = "The number of points must be GREATER than or EQUAL to 41 ! ";
const std::string kTooMany = "The number of points must be SMALLER than or EQUAL to 500 ! ";
// 1.0e-5 in 305 characters; its first 256 read as 1.
const std::string kTooLongForTheField = "1." + std::string(300, '0') + "e-5";
const std::string kProblems =
    "Extrapolation with problems !  The original (or the last) graph will be presented.";

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The fitted curve file as the builder left it: its lines and its first and last x.
struct CurveSpan {
    int lines = 0;
    double first_x = 0.0;
    double last_x = 0.0;
};

CurveSpan curve_span(const WorkingFolder& folder) {
    std::istringstream text(folder.read("GRAFIC3.DAT"));
    CurveSpan span;
    std::string line;
    while (std::getline(text, line)) {
        if (trimmed(line).size() <= 1) continue;  // a last CR
        const double x = std::stod(line);
        if (span.lines == 0) span.first_x = x;
        span.last_x = x;
        ++span.lines;
    }
    return span;
}

// One showing of the Extrapolation dialog: what its fields show (blanks trimmed; nullptr: not
// looked at), what is typed into them (nullptr: left as shown) and the button pressed; or the
// keys a user types at once, which go to the new initial x, and Enter.
struct Pass {
    const char* initial = nullptr;
    const char* final = nullptr;
    const char* points = nullptr;
    int button = platform::IDOK;
    const char* shows_initial = nullptr;
    const char* shows_final = nullptr;
    const char* shows_points = nullptr;
    const char* typed_at_once = nullptr;
};

constexpr Pass kCancel{.button = platform::IDCANCEL};

struct DialogCase {
    const char* name;
    std::string data;  // GRAFIC1.DAT; empty: the example's, x from 77.6 to 760
    const char* old_initial;
    const char* old_final;
    std::vector<Pass> passes;
    std::vector<std::string> messages;  // one after each pass but the last
    std::int32_t option_after;
    CurveSpan curve;  // what the builder leaves
};

void expect_field(DialogDriver& dlg, int id, const char* text) {
    if (text) {
        EXPECT_EQ(trimmed(dlg.text(id)), text) << "field " << id;
    }
}

// The Extrapolation dialog with the real curve builder on the example's fit: the curve file's
// interval and length are the ones accepted, or the data's with 41 points after a Cancel.
TEST_F(VektrumProgram, ExtrapolationDialogChecksTheEntryAndTheBuilderUsesWhatPassed) {
    const std::string unsorted = " 760.0 81.78\r\n 77.6 10.07\r\n 400.0 44.0\r\n";
    const CurveSpan data_range{41, 77.6, 760.0};
    const DialogCase cases[] = {
        {"first showing accepted as proposed", "", "X i =  77.6", "X f =  760.0",
         {{.shows_initial = "77.6", .shows_final = "760.0", .shows_points = "250"}}, {}, 1,
         {250, 77.6, 760.0}},
        {"41 points from 0 to 1000", "", nullptr, nullptr,
         {{.initial = "0", .final = "1000", .points = "41"}}, {}, 1, {41, 0.0, 1000.0}},
        {"500 points", "", nullptr, nullptr, {{.initial = "0", .final = "1000", .points = "500"}},
         {}, 1, {500, 0.0, 1000.0}},
        {"40 points refused, then 41", "", nullptr, nullptr,
         {{.initial = "0", .final = "1000", .points = "40"},
          {.points = "41", .shows_initial = "0.0", .shows_final = "1000.0", .shows_points = "40"}},
         {kTooFew}, 1, {41, 0.0, 1000.0}},
        {"501 points refused, then Cancel", "", nullptr, nullptr,
         {{.points = "501"}, kCancel}, {kTooMany}, 0, data_range},
        {"initial x above the first data x", "", nullptr, nullptr, {{.initial = "77.7"}, kCancel},
         {kInitialAbove}, 0, data_range},
        {"final x below the last data x", "", nullptr, nullptr, {{.final = "759.9"}, kCancel},
         {kFinalBelow}, 0, data_range},
        {"decimal commas in the x fields", "", nullptr, nullptr,
         {{.initial = "2,5", .final = "1000,5", .points = "41"}}, {}, 1, {41, 2.5, 1000.5}},
        {"a decimal comma in the points field is not a point count", "", nullptr, nullptr,
         {{.points = "41,5"}, {.button = platform::IDCANCEL, .shows_points = ""}}, {kReadError},
         0, data_range},
        {"two numbers in a field", "", nullptr, nullptr,
         {{.initial = "1 2"}, {.button = platform::IDCANCEL, .shows_initial = ""}}, {kReadError},
         0, data_range},
        {"a text too long for the field", "", nullptr, nullptr,
         {{.initial = kTooLongForTheField.c_str()},
          {.button = platform::IDCANCEL, .shows_initial = "", .shows_final = "760.0"}},
         {kReadError}, 0, data_range},
        {"a letter and 30: only the read error, the letter's field comes back empty", "",
         nullptr, nullptr,
         {{.initial = "a", .points = "30"},
          {.initial = "0", .shows_initial = "", .shows_final = "760.0", .shows_points = "30"},
          kCancel},
         {kReadError, kTooFew}, 0, data_range},
        {"a lone comma", "", nullptr, nullptr,
         {{.initial = ","}, {.button = platform::IDCANCEL, .shows_initial = ""}}, {kReadError},
         0, data_range},
        {"NaN", "", nullptr, nullptr,
         {{.final = "NaN"}, {.button = platform::IDCANCEL, .shows_final = ""}}, {kReadError}, 0,
         data_range},
        {"1e39", "", nullptr, nullptr, {{.final = "1e39"}, kCancel}, {kReadError}, 0,
         data_range},
        {"99999999999 points", "", nullptr, nullptr,
         {{.points = "99999999999"}, {.button = platform::IDCANCEL, .shows_points = ""}},
         {kReadError}, 0, data_range},
        {"a prefilled 0.12345679 passes unchanged", " 0.12345679 1\r\n 0.5 2\r\n 1.0 3\r\n",
         "X i =  0.12345679", "X f =  1.0", {{}}, {}, 1, {250, 0.12345679, 1.0}},
        {"unsorted data: the smallest and the largest x", unsorted, "X i =  77.6",
         "X f =  760.0", {{.button = platform::IDCANCEL, .shows_initial = "77.6",
                          .shows_final = "760.0"}},
         {}, 0, data_range},
        {"all data at one x", " 5.0 1\r\n 5.0 2\r\n", "X i =  5.0", "X f =  5.0",
         {{}, kCancel}, {kFinalNotBeyond}, 0, {41, 5.0, 5.0}},
        {"0 typed at once replaces the initial x shown", "", nullptr, nullptr,
         {{.shows_initial = "77.6", .typed_at_once = "0"}}, {}, 1, {250, 0.0, 760.0}},
        {"typed at once after a refusal", "", nullptr, nullptr,
         {{.typed_at_once = "100"}, {.shows_initial = "100.0", .typed_at_once = "0"}},
         {kInitialAbove}, 1, {250, 0.0, 760.0}},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingFolder folder;
        folder.copy_from(std::string(EXAMPLES_DIR) + "/exponential-fit");
        if (!c.data.empty()) folder.write("GRAFIC1.DAT", c.data);
        folder.write("avs", " 1\r\n");  // left by an earlier run
        platform::testing::ProgramDriver driver;
        reset_window_state();
        reset_graph_statics();
        driver.start(nullptr, PLOT_MAIN);
        ASSERT_TRUE(wait_for_start_up(driver));
        driver.answers().dialog(IDD_SETTINGS, [](DialogDriver& dlg) {
            dlg.set_checked(IDC_EXTRAPOLATE, true);
            dlg.press(platform::IDOK);
        });
        ASSERT_EQ(c.messages.size() + 1, c.passes.size());
        for (std::size_t i = 0; i < c.passes.size(); ++i) {
            const Pass pass = c.passes[i];
            const bool first = i == 0;
            const char* old_initial = c.old_initial;
            const char* old_final = c.old_final;
            const std::filesystem::path marker = folder.path() / "avs";
            driver.answers().dialog(IDD_EXTRAPOLATION, [=](DialogDriver& dlg) {
                if (first) {
                    EXPECT_FALSE(std::filesystem::exists(marker)) << "deleted before the dialog";
                }
                EXPECT_FALSE(dlg.enabled(IDC_OLD_INITIAL_X));
                EXPECT_FALSE(dlg.enabled(IDC_OLD_FINAL_X));
                expect_field(dlg, IDC_OLD_INITIAL_X, old_initial);
                expect_field(dlg, IDC_OLD_FINAL_X, old_final);
                expect_field(dlg, IDC_NEW_INITIAL_X, pass.shows_initial);
                expect_field(dlg, IDC_NEW_FINAL_X, pass.shows_final);
                expect_field(dlg, IDC_POINT_COUNT, pass.shows_points);
                if (pass.initial) dlg.set_text(IDC_NEW_INITIAL_X, pass.initial);
                if (pass.final) dlg.set_text(IDC_NEW_FINAL_X, pass.final);
                if (pass.points) dlg.set_text(IDC_POINT_COUNT, pass.points);
                if (pass.typed_at_once) {
                    EXPECT_EQ(dlg.type_at_once(pass.typed_at_once), IDC_NEW_INITIAL_X);
                } else {
                    dlg.press(pass.button);
                }
            });
            if (i < c.messages.size()) driver.answers().message_box(c.messages[i]);
        }
        vektrum::cancel_caption(driver);
        ASSERT_TRUE(driver.click_menu(kGraphMenu, 1));
        EXPECT_EQ(driver.answers().pending(), 0);
        std::vector<std::string> shown;
        for (const auto& box : driver.answers().message_boxes()) {
            shown.push_back(box.text);
            EXPECT_EQ(box.caption, "Attention");
            EXPECT_EQ(box.type, 48);
        }
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(GRAPH_OPTIONS.EXTRAPOLATE_OPTION, c.option_after);
        const CurveSpan span = curve_span(folder);
        EXPECT_EQ(span.lines, c.curve.lines);
        EXPECT_NEAR(span.first_x, c.curve.first_x, 1e-6 * std::max(1.0, c.curve.last_x));
        EXPECT_NEAR(span.last_x, c.curve.last_x, 1e-6 * std::max(1.0, c.curve.last_x));
        EXPECT_FALSE(folder.exists("inifim.d"));
        EXPECT_FALSE(folder.exists("avs"));
        EXPECT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
    }
}

// What a stand-in builder found in inifim.d, how often it ran, and whether it leaves its marker.
struct BuilderRecord {
    std::mutex mutex;
    int runs = 0;
    float initial_x = 0.0f, final_x = 0.0f;
    std::int32_t points = 0;
};

CurveBuilderRoutine recording_builder(std::shared_ptr<BuilderRecord> record, bool leaves_marker,
                                      std::string curve = " 1 1\r\n 2 2\r\n") {
    return [record, leaves_marker, curve] {
        std::lock_guard lock(record->mutex);
        ++record->runs;
        std::ifstream interval("inifim.d");
        interval >> record->initial_x >> record->final_x >> record->points;
        std::ofstream("GRAFIC3.DAT", std::ios::binary) << curve;
        if (leaves_marker) std::ofstream("avs", std::ios::binary) << " 1\r\n";
    };
}

// A showing of the dialog after a refusal: the keys a user types at once, with no click, the
// field they must land in, and the refusal that follows them (empty: accepted).
struct Correction {
    int field;
    const char* keys;
    std::string refusal;
};

// An entry typed by hand is refused; the corrections follow, and the builder is given the
// interval they make.
struct RefusedInterval {
    const char* name;
    std::string data;  // GRAFIC1.DAT; empty: the example's, x from 77.6 to 760
    std::vector<std::pair<int, const char*>> by_hand;
    std::string refusal;
    std::vector<Correction> corrections;
    float initial_x, final_x;
    std::int32_t points;
};

void PrintTo(const RefusedInterval& c, std::ostream* out) { *out << c.name; }

class ExtrapolationRefusal : public VektrumProgram,
                             public ::testing::WithParamInterface<RefusedInterval> {};

// After a refusal the dialog comes back with the focus in the field the warning is about, its
// text selected: the correction typed at once replaces the refused value and no other.
TEST_P(ExtrapolationRefusal, TheCorrectionTypedAtOnceLandsInTheRefusedField) {
    const RefusedInterval& c = GetParam();
    use_example();
    if (!c.data.empty()) folder_.write("GRAFIC1.DAT", c.data);
    auto record = std::make_shared<BuilderRecord>();
    CurveBuilderStandIn builder(recording_builder(record, true));
    ASSERT_TRUE(start());
    settings_ok({IDC_EXTRAPOLATE});
    driver_.answers()
        .dialog(IDD_EXTRAPOLATION,
                [&c](DialogDriver& dlg) {
                    for (const auto& [field, text] : c.by_hand) dlg.set_text(field, text);
                    dlg.press(platform::IDOK);
                })
        .message_box(c.refusal);
    for (const Correction& k : c.corrections) {
        driver_.answers().dialog(IDD_EXTRAPOLATION, [k](DialogDriver& dlg) {
            EXPECT_EQ(dlg.type_at_once(k.keys), k.field) << dlg.describe();
        });
        if (!k.refusal.empty()) driver_.answers().message_box(k.refusal);
    }
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    EXPECT_EQ(driver_.answers().pending(), 0);
    EXPECT_EQ(GRAPH_OPTIONS.EXTRAPOLATE_OPTION, 1);
    std::lock_guard lock(record->mutex);
    EXPECT_EQ(record->runs, 1);
    EXPECT_EQ(record->initial_x, c.initial_x);
    EXPECT_EQ(record->final_x, c.final_x);
    EXPECT_EQ(record->points, c.points);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRefusal, ExtrapolationRefusal,
    ::testing::Values(
        RefusedInterval{"TooFewPoints", "", {{IDC_POINT_COUNT, "40"}}, kTooFew,
                        {{IDC_POINT_COUNT, "50", ""}}, 77.6f, 760.0f, 50},
        RefusedInterval{"TooManyPoints", "", {{IDC_POINT_COUNT, "501"}}, kTooMany,
                        {{IDC_POINT_COUNT, "500", ""}}, 77.6f, 760.0f, 500},
        RefusedInterval{"InitialAboveTheData", "", {{IDC_NEW_INITIAL_X, "100"}}, kInitialAbove,
                        {{IDC_NEW_INITIAL_X, "0", ""}}, 0.0f, 760.0f, 250},
        RefusedInterval{"FinalBelowTheData", "", {{IDC_NEW_FINAL_X, "700"}}, kFinalBelow,
                        {{IDC_NEW_FINAL_X, "1000", ""}}, 77.6f, 1000.0f, 250},
        // All data at one x: the interval proposed is empty, and the message names the final
        // value.
        RefusedInterval{"FinalNotBeyondTheInitial", " 5.0 1\r\n 5.0 2\r\n", {}, kFinalNotBeyond,
                        {{IDC_NEW_FINAL_X, "6", ""}}, 5.0f, 6.0f, 250},
        RefusedInterval{"UnreadFinal", "", {{IDC_NEW_FINAL_X, "a"}}, kReadError,
                        {{IDC_NEW_FINAL_X, "1000", ""}}, 77.6f, 1000.0f, 250},
        // The warning names no field: the first that could not be read, then the next.
        RefusedInterval{"UnreadInitialAndPoints", "",
                        {{IDC_NEW_INITIAL_X, "a"}, {IDC_POINT_COUNT, ""}}, kReadError,
                        {{IDC_NEW_INITIAL_X, "0", kReadError}, {IDC_POINT_COUNT, "60", ""}},
                        0.0f, 760.0f, 60},
        RefusedInterval{"UnreadInitialThenTooFewPoints", "",
                        {{IDC_NEW_INITIAL_X, "a"}, {IDC_POINT_COUNT, "30"}}, kReadError,
                        {{IDC_NEW_INITIAL_X, "0", kTooFew}, {IDC_POINT_COUNT, "41", ""}}, 0.0f,
                        760.0f, 41}),
    [](const ::testing::TestParamInfo<RefusedInterval>& info) {
        return std::string(info.param.name);
    });

// The marker is checked after each run; only a missing one after an extrapolation is told, and
// the builder does not run again. The interval file and the marker never outlive the stage.
TEST_F(VektrumProgram, CompletionMarkerIsToldMissingOnlyAfterAnExtrapolation) {
    struct Case {
        const char* name;
        bool extrapolate;
        bool leaves_marker;
        float initial_x, final_x;
        std::int32_t points;
        bool warned;
    };
    const Case cases[] = {
        {"extrapolation, marker left", true, true, 0.0f, 1000.0f, 41, false},
        {"extrapolation, no marker", true, false, 0.0f, 1000.0f, 41, true},
        {"data range, marker left", false, true, 77.6f, 760.0f, 41, false},
        {"data range, no marker", false, false, 77.6f, 760.0f, 41, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingFolder folder;
        folder.copy_from(std::string(EXAMPLES_DIR) + "/exponential-fit");
        auto record = std::make_shared<BuilderRecord>();
        CurveBuilderStandIn builder(recording_builder(record, c.leaves_marker));
        platform::testing::ProgramDriver driver;
        reset_window_state();
        reset_graph_statics();
        driver.start(nullptr, PLOT_MAIN);
        ASSERT_TRUE(wait_for_start_up(driver));
        const bool extrapolate = c.extrapolate;
        driver.answers().dialog(IDD_SETTINGS, [extrapolate](DialogDriver& dlg) {
            if (extrapolate) dlg.set_checked(IDC_EXTRAPOLATE, true);
            dlg.press(platform::IDOK);
        });
        if (c.extrapolate) {
            driver.answers().dialog(IDD_EXTRAPOLATION, [](DialogDriver& dlg) {
                dlg.set_text(IDC_NEW_INITIAL_X, "0");
                dlg.set_text(IDC_NEW_FINAL_X, "1000");
                dlg.set_text(IDC_POINT_COUNT, "41");
                dlg.press(platform::IDOK);
            });
        }
        if (c.warned) driver.answers().message_box(kProblems);
        vektrum::cancel_caption(driver);
        ASSERT_TRUE(driver.click_menu(kGraphMenu, 1));
        EXPECT_EQ(driver.answers().pending(), 0);
        const auto boxes = driver.answers().message_boxes();
        ASSERT_EQ(boxes.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(boxes[0].text, kProblems);
            EXPECT_EQ(boxes[0].caption, "Attention");
            EXPECT_EQ(boxes[0].type, 48);
        }
        std::lock_guard lock(record->mutex);
        EXPECT_EQ(record->runs, 1);
        EXPECT_EQ(record->initial_x, c.initial_x);
        EXPECT_EQ(record->final_x, c.final_x);
        EXPECT_EQ(record->points, c.points);
        EXPECT_EQ(GRAPH_SERIES.CURVE_COUNT, 2) << "the curve files as the builder left them";
        EXPECT_FALSE(folder.exists("inifim.d"));
        EXPECT_FALSE(folder.exists("avs"));
        EXPECT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
    }
}

// The builder's prompt is drawn while it works, and a curve it leaves out of range ends the
// program after the warning, with status 1.
TEST_F(VektrumProgram, RebuiltCurveOutOfRangeEndsTheProgram) {
    use_example();
    auto record = std::make_shared<BuilderRecord>();
    CurveBuilderStandIn builder(recording_builder(record, true, " 77.6 2.0e25 (X,Y)\r\n"));
    ASSERT_TRUE(start());
    settings_ok();
    driver_.answers().message_box("Values out of the range", platform::MB_RESULT_OK);
    driver_.click_menu(kGraphMenu, 1);
    ASSERT_TRUE(driver_.wait_for_end());
    EXPECT_EQ(driver_.exit_status(), 1);
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Values out of the range from -1.0e+25 up to 1.0e+25. Modify the "
                             "initial conditions and try again!");
    bool prompt = false;
    for (const auto& text : driver_.journal().texts())
        prompt = prompt || text == "Wait. Reading data!";
    EXPECT_TRUE(prompt);
}

}  // namespace
}  // namespace vektrum

namespace vektrum {
namespace {

class VektrumExampleRun : public VektrumProgram {
protected:
    // On a 1024 x 768 screen the plot window is 800 x 600.
    bool start_800x600() {
        driver_.set_screen_size(1024, 768);
        return start();
    }
};

// The example at 800 x 600: the curve is rebuilt over the data, 77.6 to 760 with 41 points. The
// y extremes then lie between 80 and 100 with or without the bands and the error bars of 1 (the
// data reach 81.78 + 1, the curve and its narrow bands about as far): x from zero with the step
// 760 / 4 = 190 rounded to 200, ticks 0 to 800; y from zero with a step of about 20.7 rounded to
// 20, ticks 0 to 100. The box: left INT(0.2 * 800) = 160, right INT(0.9 * 800 + 10) = 729, top
// INT(0.1 * 600 + 5) = 65, bottom INT(0.7 * 600 + 5) = 424; the axes lie on its left side and
// its bottom, three pixels thick.
TEST_F(VektrumExampleRun, GraphRebuildsOverTheDataAndScalesTheExampleAt800x600) {
    for (const std::vector<int>& boxes : {std::vector<int>{}, {IDC_BANDS, IDC_ERROR_BAR}}) {
        SCOPED_TRACE(boxes.size());
        WorkingFolder folder;
        folder.copy_from(std::string(EXAMPLES_DIR) + "/exponential-fit");
        platform::testing::ProgramDriver driver;
        reset_window_state();
        reset_graph_statics();
        driver.set_screen_size(1024, 768);
        driver.start(nullptr, PLOT_MAIN);
        ASSERT_TRUE(wait_for_start_up(driver));
        ASSERT_EQ(WINDOW_STATE.plot_window.numxpixels, 800);
        ASSERT_EQ(WINDOW_STATE.plot_window.numypixels, 600);
        driver.answers().dialog(IDD_SETTINGS, [boxes](DialogDriver& dlg) {
            for (int box : boxes) dlg.set_checked(box, true);
            dlg.press(platform::IDOK);
        });
        driver.journal().clear();
        vektrum::cancel_caption(driver);
        ASSERT_TRUE(driver.click_menu(kGraphMenu, 1));
        ASSERT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
        EXPECT_TRUE(driver.answers().message_boxes().empty());

        const CurveSpan span = curve_span(folder);
        EXPECT_EQ(span.lines, 41);
        EXPECT_NEAR(span.first_x, 77.6, 1e-4);
        EXPECT_NEAR(span.last_x, 760.0, 1e-4);
        EXPECT_EQ(GRAPH_SERIES.CURVE_COUNT, 41);
        EXPECT_EQ(GRAPH_SERIES.UPPER_COUNT, boxes.empty() ? 0 : 41);

        const auto& f = PLOT_FRAME;
        EXPECT_EQ(f.X_LOW, 0.0f);
        EXPECT_EQ(f.X_HIGH, 800.0f);
        EXPECT_EQ(f.X_TICK_STEP, 200.0f);
        EXPECT_EQ(f.X_TICK_COUNT, 5);
        EXPECT_EQ(f.Y_LOW, 0.0f);
        EXPECT_EQ(f.Y_HIGH, 100.0f);
        EXPECT_EQ(f.Y_TICK_STEP, 20.0f);
        EXPECT_EQ(f.Y_TICK_COUNT, 6);

        // The axis lines come first, the ticks, points and curves after them; the filled
        // rectangles are the texts' white blocks.
        std::vector<std::vector<int>> lines, rectangles;
        for (const auto& r : driver.journal().of("LINETO")) lines.push_back(r.args);
        for (const auto& r : driver.journal().of("RECTANGLE"))
            if (r.args[0] == platform::GBORDER) rectangles.push_back(r.args);
        const std::vector<std::vector<int>> axis_lines{
            {160, 423, 729, 423}, {160, 424, 729, 424}, {160, 425, 729, 425},
            {159, 424, 159, 65},  {160, 424, 160, 65},  {161, 424, 161, 65}};
        ASSERT_GE(lines.size(), axis_lines.size());
        EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 6), axis_lines);
        EXPECT_EQ(rectangles,
                  (std::vector<std::vector<int>>{{platform::GBORDER, 160, 424, 729, 65}}));
    }
}

// "E&xtrapolate" from 0 to 1000 with 500 points: the curve and band files the builder leaves
// hold 500 points from 0 to 1000, and the graph loads them.
TEST_F(VektrumExampleRun, ExtrapolationFrom0To1000With500Points) {
    use_example();
    ASSERT_TRUE(start_800x600());
    settings_ok({IDC_EXTRAPOLATE, IDC_BANDS});
    driver_.answers().dialog(IDD_EXTRAPOLATION, [](DialogDriver& dlg) {
        dlg.set_text(IDC_NEW_INITIAL_X, "0");
        dlg.set_text(IDC_NEW_FINAL_X, "1000");
        dlg.set_text(IDC_POINT_COUNT, "500");
        dlg.press(platform::IDOK);
    });
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    ASSERT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
    EXPECT_TRUE(driver_.answers().message_boxes().empty());
    const CurveSpan span = curve_span(folder_);
    EXPECT_EQ(span.lines, 500);
    EXPECT_EQ(span.first_x, 0.0);
    EXPECT_NEAR(span.last_x, 1000.0, 1e-3);
    const auto& s = GRAPH_SERIES;
    EXPECT_EQ(s.CURVE_COUNT, 500);
    EXPECT_EQ(s.UPPER_COUNT, 500);
    EXPECT_EQ(s.LOWER_COUNT, 500);
    EXPECT_EQ(s.CURVE_X(1), 0.0f);
    EXPECT_NEAR(s.CURVE_X(500), 1000.0f, 1e-3f);
    EXPECT_FALSE(folder_.exists("inifim.d"));
    EXPECT_FALSE(folder_.exists("avs"));
}

}  // namespace
}  // namespace vektrum

// Vektrum run in-process: the start-up, the graph menu bar, the settings stage, the texts file
// of a full run, Zoom and Superzoom, and the print commands.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/drawing.h"
#include "platform/gui/test_hooks.h"
#include "platform/runtime/system.h"
#include "platform/runtime/host.h"
#include "tests/vektrum/program_fixture.h"
#include "vektrum/resources/resources.h"

namespace vektrum {
namespace {

using platform::testing::DialogDriver;

// Expected text and enabled state of one menu item, compared against the driver's MenuInfo by
// expect_bar.
struct Item {
    std::string text;
    bool enabled;
};
struct Menu {
    std::string title;
    bool enabled;
    std::vector<Item> items;
};

// Compares the bar menu by menu, then item by item. The size checks are ASSERTs so that a shorter
// bar stops the test before the loops index past its end; each item mismatch also prints the
// expected item text.
void expect_bar(const std::vector<platform::testing::MenuInfo>& bar,
                const std::vector<Menu>& expected) {
    ASSERT_EQ(bar.size(), expected.size());
    for (std::size_t m = 0; m < bar.size(); ++m) {
        SCOPED_TRACE(expected[m].title);
        EXPECT_EQ(bar[m].title, expected[m].title);
        EXPECT_EQ(bar[m].enabled, expected[m].enabled);
        ASSERT_EQ(bar[m].items.size(), expected[m].items.size());
        for (std::size_t i = 0; i < bar[m].items.size(); ++i) {
            EXPECT_EQ(bar[m].items[i].text, expected[m].items[i].text);
            EXPECT_EQ(bar[m].items[i].enabled, expected[m].items[i].enabled)
                << expected[m].items[i].text;
        }
    }
}

// The bar as start-up leaves it, before any graph is drawn: printing and saving greyed and the
// Graph items under their first names. Other tests copy it and rename items rather than write it
// out again.
const std::vector<Menu> kStartBar{
    {"&File",
     true,
     {{"&Print graph (superzoom)...", false},
      {"Print &window", false},
      {"&Save...", false},
      {"&Main menu", true}}},
    // The platform greys Copy while nothing is selected.
    {"&Edit", false, {{"Select &All", true}, {"&Copy\tCtrl+Ins", false}, {"&Pause", true}}},
    {"&Graph", true, {{"&Graph 2D", true}, {"&Zoom", false}, {"&Superzoom", false}}},
};

// Start-up on the example data: the bar, the prompt text, the zeroed flags, the 800 pixel width,
// the texts path inside the working folder, and then a clean end with status 0 from the File
// menu's last item.
TEST_F(VektrumProgram, StartsWithTheGraphMenuBarAndThePrompt) {
    use_example();
    ASSERT_TRUE(start());
    expect_bar(driver_.menu_bar(), kStartBar);
    EXPECT_FALSE(driver_.status_bar_visible());

    // The prompt is taken as the last text drawn, so texts written earlier in start-up do not
    // matter.
    const auto texts = driver_.journal().of("OUTGTEXT");
    ASSERT_FALSE(texts.empty());
    const auto& prompt = texts.back();
    EXPECT_EQ(prompt.text, kPrompt);
    EXPECT_EQ(prompt.args, (std::vector<int>{100, 100}));
    EXPECT_EQ(prompt.rgb, 0x000000);
    EXPECT_EQ(prompt.font, "t'Arial'h43");

    EXPECT_EQ(WINDOW_STATE.graph_mode, kFullRun);
    EXPECT_EQ(WINDOW_STATE.redraw_busy_flag, 0);
    EXPECT_EQ(AXES_1TO1_OPTION, 0);
    EXPECT_EQ(QUESTION_1TO1_ASKED, 0);
    EXPECT_EQ(WINDOW_STATE.plot_window.numxpixels, 800);
    EXPECT_EQ(WINDOW_STATE.texts_file_path, folder_.path().string() + "/NOMES");
    // The start-up check created the curve files it found missing.
    EXPECT_TRUE(folder_.exists("GRAFIC3.DAT"));

    // Menu items count from 1 in click_menu, so 4 is the fourth File item.
    ASSERT_TRUE(driver_.click_menu(kFileMenu, 4));  // "&Main menu"
    ASSERT_TRUE(driver_.wait_for_end());
    EXPECT_EQ(driver_.exit_status(), 0);
    EXPECT_TRUE(driver_.answers().message_boxes().empty()) << "no exit prompt";
}

// A curve value of 1.0e25 sets off the range warning during start-up, so its answer is queued
// before start; after OK the program ends with status 1 and the prompt is never drawn.
TEST_F(VektrumProgram, StartUpRangeWarningEndsTheProgramWithStatus1) {
    folder_.write("GRAFIC3.DAT", "1 1.0e25 curve\r\n");
    driver_.answers().message_box("Values out of the range", platform::MB_RESULT_OK);
    driver_.start(nullptr, PLOT_MAIN);
    ASSERT_TRUE(driver_.wait_for_end());
    EXPECT_EQ(driver_.exit_status(), 1);
    EXPECT_FALSE(prompt_drawn());
}

// The first Graph 2D on the example: the settings dialog opens with every box clear, its close box
// does not close it, and OK writes the default texts file while results.txt is read before start
// to show it is left unchanged.
TEST_F(VektrumProgram, GraphOnTheExampleWritesTheDefaultTextsFile) {
    use_example();
    const std::string results = folder_.read("results.txt");
    ASSERT_TRUE(start());
    // Dialog answers are queued before the click, since the dialogs open inside the Graph 2D
    // command and the click returns only when it is done.
    driver_.answers().dialog(IDD_SETTINGS, [](DialogDriver& dlg) {
        EXPECT_EQ(dlg.caption(), "Korvane - 2D Graph (Settings)");
        for (int box : {IDC_ERROR_BAR, IDC_BANDS, IDC_GRID, IDC_EXTRAPOLATE, IDC_COLOUR_LINES,
                        IDC_AXES_1TO1})
            EXPECT_FALSE(dlg.checked(box)) << box;
        EXPECT_EQ(dlg.text(IDC_BANDS), "Include Confidence and Predict &Bands (95.4%)");
        dlg.close_box();
        EXPECT_TRUE(dlg.is_open()) << "no close box";
        dlg.press(platform::IDOK);
    });
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));

    const std::string nomes = folder_.read("NOMES");
    const std::string head =
        " \"Title\"\r\n \" \"\r\n \"Legend\"\r\n\"\r\nA=0.2389E+03;  B=-.5502E-03\r\n\"\r\n";
    EXPECT_EQ(nomes.substr(0, head.size()), head);
    // After the axis titles comes the formula line, padded inside its quotes with 124 spaces.
    EXPECT_EQ(nomes.substr(head.size()),
              " \"X axis (Ux)\"\r\n \"Y axis (Uy)\"\r\n\"        y = A*(1-exp(B*x))" +
                  std::string(124, ' ') + "\"\r\n");
    EXPECT_EQ(folder_.read("results.txt"), results) << "results.txt left as it was";

    EXPECT_EQ(GRAPH_SERIES.DATA_COUNT, 14);
    EXPECT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
    EXPECT_EQ(WINDOW_STATE.redraw_busy_flag, 0);
    // The Caption dialog has greyed the superzoom print again: this is the normal window.
    expect_bar(driver_.menu_bar(),
               {{"&File",
                 true,
                 {{"&Print graph (superzoom)...", false},
                  {"Print &window", true},
                  {"&Save...", true},
                  {"&Main menu", true}}},
                {"&Edit",
                 true,
                 {{"Select &All", true}, {"&Copy\tCtrl+Ins", false}, {"&Pause", false}}},
                {"&Graph",
                 true,
                 {{"&Text", true}, {"&Zoom in ( + )", true}, {"&Superzoom in ( + )", true}}}});
}

// Cancel in the settings dialog keeps none of the ticked boxes, writes no texts file and leaves
// the start bar with only the Zoom items renamed; the next Graph 2D opens the dialog again with
// its boxes clear.
TEST_F(VektrumProgram, CancelLeavesTheStartMenusAndTheNextGraphAsksAgain) {
    use_example();
    ASSERT_TRUE(start());
    driver_.answers().dialog(IDD_SETTINGS, [](DialogDriver& dlg) {
        for (int box : {IDC_ERROR_BAR, IDC_BANDS, IDC_AXES_1TO1}) dlg.set_checked(box, true);
        dlg.press(platform::IDCANCEL);
    });
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    EXPECT_EQ(WINDOW_STATE.graph_mode, kFullRun);
    EXPECT_EQ(GRAPH_OPTIONS.ERROR_BAR_OPTION, 0);
    EXPECT_EQ(AXES_1TO1_OPTION, 0);
    EXPECT_FALSE(folder_.exists("NOMES")) << "nothing written";
    // The start menus; the entry stage has named the Zoom items after the width.
    auto bar = kStartBar;
    bar[2].items[1].text = "&Zoom in ( + )";
    bar[2].items[2].text = "&Superzoom in ( + )";
    expect_bar(driver_.menu_bar(), bar);

    bool asked_again = false;
    driver_.answers().dialog(IDD_SETTINGS, [&](DialogDriver& dlg) {
        asked_again = true;
        for (int box : {IDC_ERROR_BAR, IDC_BANDS, IDC_AXES_1TO1})
            EXPECT_FALSE(dlg.checked(box)) << "boxes clear again";
        dlg.press(platform::IDOK);
    });
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    EXPECT_TRUE(asked_again);
    EXPECT_TRUE(folder_.exists("NOMES"));
}

// The band flags as the settings stage leaves them: the series extremes of the drawing clear
// the flag of a band without loaded points, and the window is cleared between the two, so the
// options are taken at that clear. Takes the place of the driver's journal while it lives.
class OptionsAtWindowClear {
public:
    // The hook keeps only the first CLEARSCREEN, copying GRAPH_OPTIONS at that moment. The lambda
    // holds its own copy of the shared pointer, so the Taken it writes to stays alive for as long
    // as the hook is set, and the mutex guards that copy between the hook and options().
    OptionsAtWindowClear() {
        auto taken = taken_;
        platform::test_hooks::set_drawing_journal(
            [taken](const platform::test_hooks::DrawingRecord& record) {
                std::lock_guard lock(taken->mutex);
                if (record.primitive == "CLEARSCREEN" && !taken->options)
                    taken->options = GRAPH_OPTIONS;
            });
    }
    // Removing the hook here ends the recording, so an object should live only across the command
    // under test.
    ~OptionsAtWindowClear() { platform::test_hooks::set_drawing_journal(nullptr); }
    std::optional<GraphOptions> options() const {
        std::lock_guard lock(taken_->mutex);
        return taken_->options;
    }

private:
    struct Taken {
        std::mutex mutex;
        std::optional<GraphOptions> options;
    };
    std::shared_ptr<Taken> taken_ = std::make_shared<Taken>();
};

// One fresh run per set of ticked boxes: a new folder with the example copied in, a new driver and
// reset statics. The band flags are read as they stood at the window clear; the other options are
// read after the command ends.
TEST_F(VektrumProgram, SettingsBoxesSetTheOptionFlags) {
    struct Case {
        std::vector<int> boxes;
        GraphOptions expected;
        std::int32_t axes_1to1;
    };
    GraphOptions bands;
    bands.UPPER_BAND_FLAG = bands.LOWER_BAND_FLAG = 1;
    GraphOptions all = bands;
    all.ERROR_BAR_OPTION = all.GRID_FLAG = all.EXTRAPOLATE_OPTION = all.COLOUR_LINES_FLAG = 1;
    // No box, the bands box alone, and all six boxes.
    const Case cases[] = {
        {{}, GraphOptions{}, 0},
        {{IDC_BANDS}, bands, 0},
        {{IDC_ERROR_BAR, IDC_BANDS, IDC_GRID, IDC_EXTRAPOLATE, IDC_COLOUR_LINES, IDC_AXES_1TO1},
         all, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes.size());
        WorkingFolder folder;
        folder.copy_from(std::string(EXAMPLES_DIR) + "/exponential-fit");
        platform::testing::ProgramDriver driver;
        reset_window_state();
        reset_graph_statics();
        driver.start(nullptr, PLOT_MAIN);
        ASSERT_TRUE(wait_for_start_up(driver));
        // Copied so the dialog answer owns its own list of boxes.
        const std::vector<int> boxes = c.boxes;
        driver.answers().dialog(IDD_SETTINGS, [boxes](DialogDriver& dlg) {
            for (int box : boxes) dlg.set_checked(box, true);
            dlg.press(platform::IDOK);
        });
        // The extrapolation accepted as proposed: the data's interval with 250 points.
        if (c.expected.EXTRAPOLATE_OPTION == 1)
            driver.answers().dialog(IDD_EXTRAPOLATION,
                                    [](DialogDriver& dlg) { dlg.press(platform::IDOK); });
        vektrum::cancel_caption(driver);
        // Made just before the click, so the first clear it sees belongs to the Graph 2D command
        // and not to start-up.
        OptionsAtWindowClear at_clear;
        ASSERT_TRUE(driver.click_menu(kGraphMenu, 1));
        const auto& o = GRAPH_OPTIONS;
        const auto settings = at_clear.options();
        ASSERT_TRUE(settings.has_value())
            << "no window clear in the Graph 2D command; " << driver.describe();
        EXPECT_EQ(o.ERROR_BAR_OPTION, c.expected.ERROR_BAR_OPTION);
        EXPECT_EQ(settings->UPPER_BAND_FLAG, c.expected.UPPER_BAND_FLAG);
        EXPECT_EQ(settings->LOWER_BAND_FLAG, c.expected.LOWER_BAND_FLAG);
        EXPECT_EQ(o.GRID_FLAG, c.expected.GRID_FLAG);
        EXPECT_EQ(o.EXTRAPOLATE_OPTION, c.expected.EXTRAPOLATE_OPTION);
        EXPECT_EQ(o.COLOUR_LINES_FLAG, c.expected.COLOUR_LINES_FLAG);
        EXPECT_EQ(o.OPTIONS_COLOUR_LINES_FLAG, 0);
        EXPECT_EQ(AXES_1TO1_OPTION, c.axes_1to1);
        // Without an extrapolation the curve is rebuilt over the data with 41 points.
        EXPECT_EQ(o.NEW_POINT_COUNT, c.expected.EXTRAPOLATE_OPTION == 1 ? 250 : 41);
    }
}

// The function-only plot: the Options dialog, the histogram's disabled grid box and the probes
// of the two band curves.
TEST_F(VektrumProgram, OptionsDialogOfTheFunctionOnlyPlot) {
    // Each case builds its own folder from these files; empty strings leave the matching file out.
    struct Case {
        const char* name;
        std::string data;
        std::string model;
        std::string upper;  // empty: no graf2sup.dat
        std::int32_t count;
        bool histogram;
        std::int32_t upper_flag;
        std::string dropped;  // the drawing's warning of the lines that gave no point
    };
    // Ten lines that give no point, placed ahead of the band's one good line.
    std::string ten_bad;
    for (int i = 0; i < 10; ++i) ten_bad += "bad\r\n";
    std::string eleven_without_value;
    // Eleven lines alternating ',' (even i) and '/' (odd i): six nulls and five slashes, none of
    // them a value.
    for (int i = 0; i < 11; ++i) eleven_without_value += i % 2 ? "/\r\n" : ",\r\n";
    // Expected by the cases: ten dropped lines still give the upper band its flag and one warning,
    // while eleven leave the flag at 0 and show no warning.
    const Case cases[] = {
        {"one point", "1 1\r\n", "    1    0\r\n        y = A*x\r\n", "", 1, false, 0, ""},
        {"no point, histogram", "", "    1    1\r\n Histogram of residuals\r\n", "1 1\r\n", 0,
         true, 1, ""},
        {"ten bad lines before the band's point", "", "", ten_bad + "1 1\r\n", 0, false, 1,
         "GRAF2SUP.DAT: 10 lines give no point and are left out; the first is \"bad\"."},
        {"eleven bad lines", "", "", ten_bad + "bad\r\n1 1\r\n", 0, false, 0, ""},
        // A null or a '/' gives no value in the band's file either.
        {"a null and a slash in the band's file", "", "", "1 1\r\n,5\r\n/\r\n2 2\r\n", 0,
         false, 1,
         "GRAF2SUP.DAT: 2 lines give no point and are left out; the first is \",5\"."},
        {"eleven lines that hold no value", "", "", eleven_without_value + "1 1\r\n", 0, false,
         0, ""},
    };
    // The model file and the band file are written only when a case gives them, so their absence
    // is part of what each case tests.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingFolder folder;
        folder.write("GRAFIC1.DAT", c.data);
        if (!c.model.empty()) folder.write("iteste.npa", c.model);
        if (!c.upper.empty()) folder.write("graf2sup.dat", c.upper);
        CurveBuilderStandIn builder;  // no fit files here
        platform::testing::ProgramDriver driver;
        reset_window_state();
        reset_graph_statics();
        driver.start(nullptr, PLOT_MAIN);
        ASSERT_TRUE(wait_for_start_up(driver));
        const bool histogram = c.histogram;
        // The grid box is disabled for a histogram, so it is ticked only when enabled; colour
        // lines is ticked in every case.
        driver.answers().dialog(IDD_OPTIONS, [histogram](DialogDriver& dlg) {
            EXPECT_EQ(dlg.caption(), "Korvane - Tools: 2D Graph (Options)");
            EXPECT_EQ(dlg.enabled(IDC_OPTIONS_GRID), !histogram);
            if (!histogram) dlg.set_checked(IDC_OPTIONS_GRID, true);
            dlg.set_checked(IDC_OPTIONS_COLOUR_LINES, true);
            dlg.press(platform::IDOK);
        });
        // The warning about dropped lines is answered only for the cases that expect one.
        if (!c.dropped.empty()) driver.answers().message_box(c.dropped, platform::MB_RESULT_OK);
        vektrum::cancel_caption(driver);
        OptionsAtWindowClear at_clear;
        ASSERT_TRUE(driver.click_menu(kGraphMenu, 1));
        const auto settings = at_clear.options();
        ASSERT_TRUE(settings.has_value())
            << "no window clear in the Graph 2D command; " << driver.describe();
        EXPECT_EQ(GRAPH_SERIES.DATA_COUNT, c.count);
        // The histogram cases keep the grid off because the disabled box was never ticked.
        EXPECT_EQ(GRAPH_OPTIONS.GRID_FLAG, c.histogram ? 0 : 1);
        EXPECT_EQ(GRAPH_OPTIONS.OPTIONS_COLOUR_LINES_FLAG, 1);
        // The Options dialog's colour box sets OPTIONS_COLOUR_LINES_FLAG and leaves
        // COLOUR_LINES_FLAG at 0.
        EXPECT_EQ(GRAPH_OPTIONS.COLOUR_LINES_FLAG, 0);
        EXPECT_EQ(settings->UPPER_BAND_FLAG, c.upper_flag);
        EXPECT_EQ(settings->LOWER_BAND_FLAG, 0) << "graf2inf.dat is missing";
        EXPECT_FALSE(folder.exists("graf2inf.dat")) << "a probe creates nothing";
        const auto nomes = folder.read("NOMES");
        // The Y axis title written to NOMES differs: Frequency for the histogram, the default
        // title otherwise.
        EXPECT_NE(nomes.find(c.histogram ? " \"Frequency\"" : " \"Y axis (Uy)\""),
                  std::string::npos);
    }
}

// The full run loads the curve files, the chosen bands and the error bars before scaling.
TEST_F(VektrumProgram, GraphLoadsTheCurveBandsAndErrorBars) {
    // A three-point curve file and an error-bar file with a header line and two bars; with 14 data
    // points, points 3 to 14 have no bar line, which the queued warning answers.
    use_example();
    folder_.write("GRAFIC3.DAT", " 77.6  10.5  fitted curve\r\n 418.8  55.25  fitted curve\r\n"
                                 " 760.0  93.0  fitted curve\r\n");
    folder_.write("GRAFIC2.DAT", "x y uy\r\n 77.6 10.07 0.5\r\n 114.9 14.73 0.75\r\n");
    CurveBuilderStandIn builder;  // the curve files as written above
    ASSERT_TRUE(start());
    settings_ok({IDC_ERROR_BAR, IDC_BANDS});
    driver_.answers().message_box("GRAFIC2.DAT: no line gives the error bars of points 3 to 14.",
                                  platform::MB_RESULT_OK);
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    // No answer left over shows the missing-bar warning was shown and used.
    EXPECT_EQ(driver_.answers().pending(), 0) << "the points without a bar are said";
    const auto& s = GRAPH_SERIES;
    EXPECT_EQ(s.DATA_COUNT, 14);
    EXPECT_EQ(s.CURVE_COUNT, 3);
    EXPECT_EQ(s.CURVE_X(3), 760.0f);
    EXPECT_EQ(s.CURVE_Y(3), 93.0f);
    EXPECT_EQ(s.ERROR_BAR(1), 0.5f);
    EXPECT_EQ(s.ERROR_BAR(2), 0.75f);
    EXPECT_EQ(s.ERROR_BAR(3), 0.0f) << "no line left";
    EXPECT_EQ(s.UPPER_COUNT, 0) << "the chosen band's files are missing";
    EXPECT_TRUE(folder_.exists("PREDICT_SUP.DAT"));
    EXPECT_TRUE(folder_.exists("GRAF2INF.DAT"));
    EXPECT_FALSE(folder_.exists("graf_4.dat")) << "data points: no extra curve";
}

// 501 data lines: the load stops at 500 and a single Attention box says so before the settings
// dialog opens.
TEST_F(VektrumProgram, MoreThan500DataPointsGiveOneWarningAndTheSettingsDialog) {
    std::string points;
    for (int i = 1; i <= 501; ++i) points += std::to_string(i) + " 1\r\n";
    folder_.write("GRAFIC1.DAT", points);
    CurveBuilderStandIn builder;  // no fit files here
    ASSERT_TRUE(start());
    driver_.answers().message_box("GRAFIC1.DAT holds more than 500 points", platform::MB_RESULT_OK);
    settings_ok();
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    EXPECT_EQ(GRAPH_SERIES.DATA_COUNT, 500);
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "GRAFIC1.DAT holds more than 500 points; only the first 500 are drawn.");
    EXPECT_EQ(boxes[0].caption, "Attention");
    EXPECT_EQ(boxes[0].type, 48);
}

// Each Zoom click toggles between 800x600 and 1001x750, each Superzoom click between 800x600 and
// 2401x1801, and from the other enlarged size either command returns to 800x600 when its item
// reads out. Worked through the steps: 800, Zoom to 1001, Zoom back to 800, Superzoom to 2401,
// back to 800, Zoom to 1001, Superzoom to 2401, then Zoom back to 800.
TEST_F(VektrumProgram, ZoomAndSuperzoomCycleTheWindowSizeAndNameTheirItems) {
    use_example();
    ASSERT_TRUE(start());
    ASSERT_TRUE(draw_graph());
    struct Step {
        int item;  // 2 Zoom, 3 Superzoom
        int width, height;
        const char* zoom_text;
        const char* superzoom_text;
    };
    const Step steps[] = {
        {2, 1001, 750, "&Zoom out ( - )", "&Superzoom in ( + )"},
        {2, 800, 600, "&Zoom in ( + )", "&Superzoom in ( + )"},
        {3, 2401, 1801, "&Zoom out ( - )", "&Superzoom out ( - )"},
        {3, 800, 600, "&Zoom in ( + )", "&Superzoom in ( + )"},
        {2, 1001, 750, "&Zoom out ( - )", "&Superzoom in ( + )"},
        {3, 2401, 1801, "&Zoom out ( - )", "&Superzoom out ( - )"},
        {2, 800, 600, "&Zoom in ( + )", "&Superzoom in ( + )"},
    };
    // Every redraw opens the Caption dialog, so its cancel is queued before each click.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.width));
        cancel_caption();
        ASSERT_TRUE(driver_.click_menu(kGraphMenu, s.item));
        EXPECT_EQ(WINDOW_STATE.plot_window.numxpixels, s.width);
        EXPECT_EQ(WINDOW_STATE.plot_window.numypixels, s.height);
        EXPECT_EQ(driver_.canvas().width(), s.width);
        EXPECT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
        EXPECT_EQ(WINDOW_STATE.redraw_busy_flag, 0);
        EXPECT_EQ(item_text(kGraphMenu, 2), s.zoom_text);
        EXPECT_EQ(item_text(kGraphMenu, 3), s.superzoom_text);
        EXPECT_TRUE(item_enabled(kFileMenu, 0) && item_enabled(kGraphMenu, 0));
        // After the Caption dialog the superzoom window prints the graph; the others print
        // the window, save and copy.
        const bool superzoom = s.width == 2401;
        EXPECT_EQ(item_enabled(kFileMenu, 1), superzoom);
        EXPECT_EQ(item_enabled(kFileMenu, 2), !superzoom);
        EXPECT_EQ(item_enabled(kFileMenu, 3), !superzoom);
        EXPECT_EQ(item_enabled(kEditMenu, 0), !superzoom);
    }
    EXPECT_EQ(GRAPH_SERIES.DATA_COUNT, 14) << "a redraw keeps the points";
}

// Answers are matched by the start of a box's text, as the full texts checked at the end show. The
// superzoom print is called directly because its item is greyed, and pump gives its hint time to
// appear.
TEST_F(VektrumProgram, PrintCommands) {
    use_example();
    ASSERT_TRUE(start());
    ASSERT_TRUE(draw_graph());
    const auto pdf = (folder_.path() / "print.pdf").string();

    // Not the superzoom window: the Caption dialog has greyed the item. Its command still
    // answers with the hint, greys the item and prints nothing.
    EXPECT_FALSE(item_enabled(kFileMenu, 1));
    driver_.answers().message_box("First, on the", platform::MB_RESULT_OK);
    bool checked = false;
    MENU_PRINT_SUPERZOOM(checked);
    driver_.pump(200);
    EXPECT_FALSE(item_enabled(kFileMenu, 1));
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // print(pdf) sends the print job to the file, so its appearing is the sign the print has
    // finished.
    driver_.answers().message_box("This printing is a sketch.", platform::MB_RESULT_OK).print(pdf);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, 2));
    ASSERT_TRUE(driver_.run_until([&] { return std::filesystem::exists(pdf); }));
    std::filesystem::remove(pdf);

    cancel_caption();
    // The superzoom window, after its Caption dialog, enables the superzoom print item.
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 3));  // the superzoom window
    driver_.answers()
        .message_box("The printing process is slow.", platform::MB_RESULT_OK)
        .print(pdf);
    ASSERT_TRUE(driver_.click_menu(kFileMenu, 1));
    ASSERT_TRUE(driver_.run_until([&] { return std::filesystem::exists(pdf); }));
    EXPECT_TRUE(item_enabled(kFileMenu, 1));

    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "First, on the \"Graph\" menu, click on \"Superzoom in (+)\" item! ");
    EXPECT_EQ(boxes[1].text,
              "This printing is a sketch. A printing with quality is obtained in the item "
              "\"Print graph (superzoom)...\"");
    EXPECT_EQ(boxes[2].text, "The printing process is slow. Please: click OK and wait.");
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Attention");
        EXPECT_EQ(box.type, 48);
    }
}

}  // namespace
}  // namespace vektrum

namespace vektrum {
namespace {

// The keys a user presses in the frame window.
void press_ctrl_c(platform::testing::ProgramDriver& driver) {
    // The frame window must exist before a key can be sent to it.
    QWidget* frame = platform::test_hooks::frame_window();
    ASSERT_NE(frame, nullptr);
    frame->activateWindow();
    // The activation reaches the window through the event queue; a key before it finds no
    // shortcut.
    ASSERT_TRUE(driver.run_until([&] { return QApplication::activeWindow() == frame; },
                                 "the frame window active"));
    QTest::keyClick(frame, Qt::Key_C, Qt::ControlModifier);
    // Gives the shortcut's handler time to run before the caller checks the result.
    driver.pump(200);
}

// A program that only sleeps keeps the default bar, whose exit item answers Ctrl+C; Vektrum's own
// bar has no such shortcut (its Copy uses Ctrl+Ins), so Ctrl+C leaves it running. The inner scope
// ends the first driver and folder before Vektrum starts.
TEST(VektrumKeys, CtrlCEndsAProgramWithTheDefaultBarButNotVektrum) {
    {
        WorkingFolder folder;
        platform::testing::ProgramDriver driver;
        driver.start(nullptr, [] {
            for (;;) platform::SLEEPQQ(100);
        });
        driver.pump(200);
        press_ctrl_c(driver);
        EXPECT_TRUE(driver.ended()) << "the default bar's exit item answers Ctrl+C";
    }
    WorkingFolder folder;
    reset_window_state();
    reset_graph_statics();
    platform::testing::ProgramDriver driver;
    driver.start(nullptr, PLOT_MAIN);
    ASSERT_TRUE(wait_for_start_up(driver));
    press_ctrl_c(driver);
    EXPECT_FALSE(driver.ended());
}

TEST(VektrumStartFolder, AnUnreadableCurrentFolderEndsWithAWarning) {
    WorkingFolder folder;
    // With the current folder removed the program cannot read it, so its start folder stays unset.
    std::filesystem::remove_all(folder.path());  // the current folder is gone
    reset_window_state();
    platform::testing::ProgramDriver driver;
    driver.answers().message_box("Failed to get current directory", platform::MB_RESULT_OK);
    driver.start(nullptr, PLOT_MAIN);
    ASSERT_TRUE(driver.wait_for_end());
    EXPECT_EQ(driver.exit_status(), 1);
    const auto boxes = driver.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Attention");
    EXPECT_EQ(boxes[0].type, 48);
    // With no start folder, the texts path would be just /NOMES; nothing must have been written
    // there.
    EXPECT_FALSE(std::filesystem::exists("/NOMES"));
}

}  // namespace
}  // namespace vektrum

namespace vektrum {
namespace {

// The icons are our own pictures: readable as XPM in memory (frame and child window) and as
// the resources that the dialogs' icon controls name.
TEST(VektrumIcons, BothIconsReadAsPictures) {
    // Created only for its Qt application, which QImage and QPixmap need.
    platform::testing::ProgramDriver driver;  // the application
    for (const char* const* xpm : {child_icon(), frame_icon()}) {
        const QImage image(xpm);
        EXPECT_EQ(image.size(), QSize(16, 16));
    }
    // The same icons loaded through their resource paths, as the dialogs' icon controls name them.
    for (const char* name : {":/vektrum/childicon.xpm", ":/vektrum/frameicon.xpm"})
        EXPECT_FALSE(QPixmap(QString::fromLatin1(name)).isNull()) << name;
}

}  // namespace
}  // namespace vektrum

namespace vektrum {
namespace {

// A superzoom redraw draws the wait text once and first, then covers it; the Text item, which only
// calls the caption, draws no text and clears nothing.
TEST_F(VektrumProgram, SuperzoomRedrawWritesTheWaitTextAndTheCaptionCallDoesNot) {
    use_example();
    ASSERT_TRUE(start());
    ASSERT_TRUE(draw_graph());
    // Cleared so only the records of the commands below are counted.
    driver_.journal().clear();
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 3));
    // The wait text comes first, once; the labels and texts follow it.
    const auto waits = driver_.journal().of("OUTGTEXT");
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(std::count_if(waits.begin(), waits.end(),
                            [](const auto& r) { return r.text == "Wait. Building graph!"; }),
              1);
    EXPECT_EQ(waits[0].text, "Wait. Building graph!");
    EXPECT_EQ(waits[0].args, (std::vector<int>{10, 10}));
    EXPECT_EQ(waits[0].rgb, 0x000000);
    EXPECT_EQ(waits[0].font, "t'Arial'h43");
    const auto blanks = driver_.journal().of("RECTANGLE");
    ASSERT_FALSE(blanks.empty());
    // The last rectangle is a white fill from 0,0 to 600,110, which covers the wait text drawn at
    // 10,10.
    EXPECT_EQ(blanks.back().args, (std::vector<int>{platform::GFILLINTERIOR, 0, 0, 600, 110}));
    EXPECT_EQ(blanks.back().rgb, 0xFFFFFF);

    driver_.journal().clear();
    cancel_caption();
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));  // "&Text": a caption call
    EXPECT_TRUE(driver_.journal().of("OUTGTEXT").empty());
    EXPECT_TRUE(driver_.journal().of("CLEARSCREEN").empty());
    EXPECT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
}

}  // namespace
}  // namespace vektrum

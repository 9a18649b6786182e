// The Caption dialog: the texts it starts from, what Cancel and OK leave behind, the texts file
// after OK, the redraw in place, and a texts file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/menus.h"
#include "platform/runtime/host.h"
#include "tests/vektrum/texts_journal.h"
#include "vektrum/resources/caption_dialog.h"

namespace vektrum {
namespace {

using platform::testing::DialogDriver;

constexpr int kEdits[] = {IDC_TITLE_LINE_1, IDC_TITLE_LINE_2, IDC_LEGEND_LINE_1,
                          IDC_LEGEND_LINE_2, IDC_X_AXIS_LABEL, IDC_Y_AXIS_LABEL,
                          IDC_FUNCTION_LINE};

std::vector<std::string> edit_texts(const DialogDriver& dlg) {
    std::vector<std::string> texts;
    for (int id : kEdits) texts.push_back(dlg.text(id));
    return texts;
}

// One line of the texts file: the text padded to its length, between quotes, CR LF.
std::string line(const std::string& quoted_text, std::size_t padding) {
    return "\"" + quoted_text + std::string(padding, ' ') + "\"\r\n";
}

class CaptionDialog : public TextsProgram {
protected:
    // "&Text": the Caption dialog alone. The texts it shows go to `shown`.
    bool caption_call(std::vector<std::string>& shown, int button,
                      std::function<void(DialogDriver&)> edit = {}) {
        driver_.journal().clear();
        driver_.answers().dialog(IDD_CAPTION, [&shown, button, edit](DialogDriver& dlg) {
            shown = edit_texts(dlg);
            if (edit) edit(dlg);
            dlg.press(button);
        });
        return driver_.click_menu(kGraphMenu, 1) && driver_.answers().pending() == 0;
    }
    void set_graph_item_2(const std::string& text) {
        platform::MODIFYMENUSTRINGQQ(kGraphMenu, 2, text);
    }
};

const std::vector<std::string> kExampleTexts{
    "Title", "", "Legend", kLegend2, "X axis (Ux)", "Y axis (Uy)", kFunction};

TEST_F(CaptionDialog, ShowsTheTextsWithoutTrailingBlanksAndHasNoCloseBox) {
    ASSERT_TRUE(start_800x600_and_draw());
    std::vector<std::string> shown;
    driver_.answers().dialog(IDD_CAPTION, [&shown](DialogDriver& dlg) {
        EXPECT_EQ(dlg.caption(), "Korvane - 2D Graph (Caption)");
        shown = edit_texts(dlg);
        dlg.close_box();
        EXPECT_TRUE(dlg.is_open()) << "no close box";
        dlg.press(platform::IDCANCEL);
    });
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    EXPECT_EQ(shown, kExampleTexts);
}

// The entry reloads the texts, with defaults when the file cannot be read to its seventh text,
// after going back to the start folder.
TEST_F(CaptionDialog, EntryReloadsTheTextsOrTakesTheDefaults) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no texts file
        const char* model;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> defaults{"Title", "", "Legend", "", "X axis (Ux)",
                                            "Y axis (Uy)", ""};
    auto histogram = defaults;
    histogram[5] = "Frequency";
    const Case cases[] = {
        {"no texts file", nullptr, "        y = A*x", defaults},
        {"six texts", "\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n\"f\"\r\n", "", defaults},
        {"histogram model", nullptr, " Histogram of residuals", histogram},
        {"histogram in the first column", nullptr, "Histogram", defaults},
        {"blank lines and a legend over three lines",
         "\"a\"\r\n\r\n\"b\"\r\n\"c\"\r\n\"\r\nd d\r\n\"\r\n\"e\"\r\n\"f\"\r\n\"g\"\r\n", "",
         {"a", "b", "c", "d d", "e", "f", "g"}},
    };
    ASSERT_TRUE(start_800x600_and_draw());
    const auto elsewhere = folder_.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder_.path() / "NOMES");
        if (c.file != nullptr) folder_.write("NOMES", c.file);
        GRAPH_TEXTS.MODEL_TEXT = c.model;
        std::filesystem::current_path(elsewhere);
        std::vector<std::string> shown;
        ASSERT_TRUE(caption_call(shown, platform::IDCANCEL));
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folder_.path()))
            << "back in the start folder";
        EXPECT_TRUE(folder_.exists("NOMES")) << "a missing file is created";
        EXPECT_TRUE(driver_.journal().records().empty()) << "normal window: nothing drawn";
    }
}

// Cancel sets the four menu states for the window and leaves everything else as it was.
TEST_F(CaptionDialog, CancelChangesOnlyTheFourMenuStates) {
    ASSERT_TRUE(start_800x600_and_draw());
    platform::MODIFYMENUFLAGSQQ(kFileMenu, 1, platform::MENU_ENABLED);
    platform::MODIFYMENUFLAGSQQ(kFileMenu, 2, platform::MENU_GREYED);
    platform::MODIFYMENUFLAGSQQ(kFileMenu, 3, platform::MENU_GREYED);
    platform::MODIFYMENUFLAGSQQ(kEditMenu, 0, platform::MENU_GREYED);
    set_graph_item_2("unchanged");
    const std::string nomes = folder_.read("NOMES");

    std::vector<std::string> shown;
    ASSERT_TRUE(caption_call(shown, platform::IDCANCEL, [](DialogDriver& dlg) {
        dlg.set_text(IDC_TITLE_LINE_1, "typed, then cancelled");
    }));
    EXPECT_FALSE(item_enabled(kFileMenu, 1));
    EXPECT_TRUE(item_enabled(kFileMenu, 2));
    EXPECT_TRUE(item_enabled(kFileMenu, 3));
    EXPECT_TRUE(item_enabled(kEditMenu, 0));
    EXPECT_EQ(item_text(kGraphMenu, 2), "unchanged");
    EXPECT_EQ(folder_.read("NOMES"), nomes);
    EXPECT_EQ(GRAPH_TEXTS.TITLE_LINE_1.str(), "Title");
    EXPECT_EQ(WINDOW_STATE.graph_mode, kGraphDrawn);
    EXPECT_TRUE(driver_.journal().records().empty()) << "nothing redrawn";
}

// OK writes every text whole: a 150-character title, leading blanks over two OKs, a quote that
// reads back whole; then the texts are redrawn over the larger blocks in their places.
TEST_F(CaptionDialog, OkWritesTheTextsWholeAndRedrawsThemInPlace) {
    ASSERT_TRUE(start_800x600_and_draw());
    const std::string long_title(150, 'T');
    set_graph_item_2("renamed by OK");
    std::vector<std::string> shown;
    ASSERT_TRUE(caption_call(shown, platform::IDOK, [&](DialogDriver& dlg) {
        dlg.set_text(IDC_TITLE_LINE_1, long_title);
        dlg.set_text(IDC_TITLE_LINE_2, "   three");
        dlg.set_text(IDC_LEGEND_LINE_1, "say \"hi\"");
    }));
    const std::string expected = line(long_title, 30) + line("   three", 172) +
                                 line("say \"\"hi\"\"", 172) + line(kLegend2, 153) +
                                 line("X axis (Ux)", 169) + line("Y axis (Uy)", 69) +
                                 line(kFunction, 230);
    EXPECT_EQ(folder_.read("NOMES"), expected);
    EXPECT_EQ(item_text(kGraphMenu, 2), "&Zoom in ( + )");

    // The redraw: blocks to R + 360 = 1089, the texts where the drawing put them.
    const auto records = from_title_block({3, 70, -5, 1089, 54});
    EXPECT_EQ(white_blocks(records),
              (std::vector<std::vector<int>>{{3, 70, -5, 1089, 54},
                                             {3, 205, 43, 1089, 60},
                                             {3, 70, 454, 1089, 513},
                                             {3, 35, 354, 60, -75}}));
    const std::string title = "t'Arial'h18", function = "t'Arial'h17", legend = "t'Arial'h16";
    EXPECT_EQ(texts_of(records),
              (std::vector<Drawn>{{long_title, 80, 0, title, 0},
                                  {"   three", 80, 19, title, 0},
                                  {kFunction, 210, 42, function, 0},
                                  {"X axis (Ux)", 290, 454, function, 0},
                                  {"say \"hi\"", 140, 476, legend, 0},
                                  {kLegend2, 140, 493, legend, 0},
                                  {"Y axis (Uy)", 40, 314, legend, 900}}));

    // A second OK with nothing edited: the same texts and the same file.
    ASSERT_TRUE(caption_call(shown, platform::IDOK));
    EXPECT_EQ(shown, (std::vector<std::string>{long_title, "   three", "say \"hi\"", kLegend2,
                                               "X axis (Ux)", "Y axis (Uy)", kFunction}));
    EXPECT_EQ(folder_.read("NOMES"), expected);
}

// The menu states and the Zoom item after OK follow the window width; the superzoom redraw
// reaches R + 840 and, for the Y-axis label, T - 340.
TEST_F(CaptionDialog, OkInTheZoomAndSuperzoomWindows) {
    ASSERT_TRUE(start_800x600_and_draw());
    ASSERT_TRUE(redraw_by(2));  // 1001 x 750
    set_graph_item_2("renamed by OK");
    std::vector<std::string> shown;
    ASSERT_TRUE(caption_call(shown, platform::IDOK));
    EXPECT_EQ(item_text(kGraphMenu, 2), "&Zoom out ( - )");
    EXPECT_FALSE(item_enabled(kFileMenu, 1));
    EXPECT_TRUE(item_enabled(kFileMenu, 2) && item_enabled(kFileMenu, 3) &&
                item_enabled(kEditMenu, 0));

    ASSERT_TRUE(redraw_by(3));  // 2401 x 1801: left 480, right 2170, top 320, bottom 1400
    set_graph_item_2("renamed by OK");
    ASSERT_TRUE(caption_call(shown, platform::IDOK));
    EXPECT_EQ(item_text(kGraphMenu, 2), "&Zoom out ( - )");
    EXPECT_TRUE(item_enabled(kFileMenu, 1));
    EXPECT_FALSE(item_enabled(kFileMenu, 2) || item_enabled(kFileMenu, 3) ||
                 item_enabled(kEditMenu, 0));
    const auto records = driver_.journal().records();
    // The band over the wait message comes first, even in a caption call.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().args, (std::vector<int>{3, 0, 0, 600, 110}));
    EXPECT_EQ(white_blocks(from_title_block({3, 390, 165, 3010, 300})),
              (std::vector<std::vector<int>>{{3, 390, 165, 3010, 300},
                                             {3, 515, 268, 3010, 311},
                                             {3, 390, 1480, 3010, 1635},
                                             {3, 145, 1330, 203, -20}}));
}

// A texts file that cannot be written: a warning, and the typed texts are kept and drawn.
TEST_F(CaptionDialog, UnwritableTextsFileWarnsAndDrawsTheTypedTexts) {
    ASSERT_TRUE(start_800x600_and_draw());
    std::filesystem::remove(folder_.path() / "NOMES");
    std::filesystem::create_directory(folder_.path() / "NOMES");
    std::vector<std::string> shown;
    driver_.journal().clear();
    driver_.answers().dialog(IDD_CAPTION, [&shown](DialogDriver& dlg) {
        shown = edit_texts(dlg);
        dlg.set_text(IDC_TITLE_LINE_1, "typed title");
        dlg.press(platform::IDOK);
    });
    driver_.answers().message_box("could not be saved", platform::MB_RESULT_OK);
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    ASSERT_EQ(driver_.answers().pending(), 0);

    EXPECT_EQ(shown[0], "Title") << "the entry could not read the file: defaults";
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The texts could not be saved in NOMES: Is a directory.");
    EXPECT_EQ(boxes[0].caption, "Attention");
    EXPECT_EQ(boxes[0].type, 48);
    EXPECT_EQ(GRAPH_TEXTS.TITLE_LINE_1.str(), "typed title");
    const auto drawn = texts_of(from_title_block({3, 70, -5, 1089, 54}));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0], (Drawn{"typed title", 80, 0, "t'Arial'h18", 0}));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "NOMES"));
}

// The default texts of a full run cannot be written: a warning, and this fit's texts are drawn
// and offered in the Caption dialog all the same.
TEST_F(CaptionDialog, UnwritableDefaultTextsWarnAndThisFitsTextsAreDrawn) {
    use_example();
    driver_.set_screen_size(1024, 768);
    std::filesystem::create_directory(folder_.path() / "NOMES");
    ASSERT_TRUE(start());
    settings_ok();
    driver_.answers().message_box("could not be saved", platform::MB_RESULT_OK);
    std::vector<std::string> shown;
    driver_.answers().dialog(IDD_CAPTION, [&shown](DialogDriver& dlg) {
        shown = edit_texts(dlg);
        dlg.press(platform::IDCANCEL);
    });
    ASSERT_TRUE(driver_.click_menu(kGraphMenu, 1));
    EXPECT_EQ(driver_.answers().pending(), 0);

    const auto boxes = driver_.answers().message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The texts could not be saved in NOMES: Is a directory.");
    EXPECT_EQ(boxes[0].caption, "Attention");
    const auto drawn = texts_of(from_title_block({3, 70, -5, 839, 54}));
    std::vector<std::string> drawn_texts;
    for (const auto& d : drawn) drawn_texts.push_back(std::get<0>(d));
    EXPECT_EQ(drawn_texts, (std::vector<std::string>{"Title", "", kFunction, "X axis (Ux)",
                                                     "Legend", kLegend2, "Y axis (Uy)"}));
    EXPECT_EQ(shown, kExampleTexts);
}

}  // namespace
}  // namespace vektrum

// The action popup: where the panel opens, which row a click hits, the quarter second between
// clicks, clicks outside the work area, and a panel painted over by a repaint of the picture.
#include "tessara/shell/command_stubs.h"
#include "work_area_fixture.h"

namespace tessara::testing {
namespace {

// Gives the popup tests a call that hands one button event to action_popup_path and records how it
// returns.
class ActionPopup : public WorkAreaClicks {
protected:
    // A right or left button event handed to the popup path; the key state as it leaves it.
    struct Outcome {
        // What action_popup_path returned; it is false for a click outside the work area.
        bool goes_on;
        // The key state after the call: a right click that opens the panel leaves kRight, and a
        // closing left click leaves 0.
        int key_state;
    };
    // action_popup_path can change key_state through its argument, so press returns the changed
    // value alongside the result.
    Outcome press(int key_state, int x, int y) {
        const bool goes_on = action_popup_path(key_state, x, y);
        return {goes_on, key_state};
    }

    // Each row label is drawn as 50 characters: "        Axes", 12 long, gets 38 blanks after it.
    static std::string padded(std::string text) {
        text.resize(50, ' ');
        return text;
    }
};

TEST_F(ActionPopup, PanelOpensBesideThePointerWithinTheWorkArea) {
    struct Case {
        int x, y;
        int left, top;
    };
    // The panel opens at the pointer while x is below 1080 and y below 760. At or past either
    // limit it opens left of or above the pointer by its width 90 or height 120: (1100, 800) gives
    // (1010, 680).
    const Case cases[] = {{500, 300, 500, 300},
                          {1100, 800, 1010, 680},
                          {1079, 759, 1079, 759},
                          {1080, 759, 990, 759},
                          {1079, 760, 1079, 640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Each case starts with no panel and an empty journal, so only this press's drawing is
        // counted.
        DIGITIZING_STATE.POPUP_STATE = 0;
        driver_.journal().clear();
        const Outcome outcome = press(kRight, c.x, c.y);
        EXPECT_TRUE(outcome.goes_on);
        EXPECT_EQ(outcome.key_state, kRight);  // on to the scale box step
        // -1 marks a panel on screen.
        EXPECT_EQ(DIGITIZING_STATE.POPUP_STATE, -1);

        const int l = c.left;
        const int t = c.top;
        const auto rectangles = driver_.journal().of("RECTANGLE");
        ASSERT_EQ(rectangles.size(), 1u);
        EXPECT_EQ(rectangles[0].args, (std::vector<int>{kFilled, l, t, l + 90, t + 120}));
        EXPECT_EQ(rectangles[0].rgb, 0xC0C0C0);
        const auto lines = driver_.journal().of("LINETO");
        ASSERT_EQ(lines.size(), 14u);  // two edges of two lines, five pairs of separators
        // lines[0] and lines[1] draw the right and bottom edges one pixel outside the face, at
        // least the bottom in black. The top edge, lines[3], is 0xD0D0D0. The last separator pair,
        // lines[12] and lines[13], lies one pixel apart at t + 100, dark then white.
        EXPECT_EQ(lines[0].args, (std::vector<int>{l + 91, t - 1, l + 91, t + 121}));
        EXPECT_EQ(lines[1].args, (std::vector<int>{l + 91, t + 121, l - 1, t + 121}));
        EXPECT_EQ(lines[1].rgb, 0x000000);
        EXPECT_EQ(lines[3].args, (std::vector<int>{l - 1, t - 1, l + 91, t - 1}));
        EXPECT_EQ(lines[3].rgb, 0xD0D0D0);
        EXPECT_EQ(lines[12].args, (std::vector<int>{l + 3, t + 100, l + 87, t + 100}));
        EXPECT_EQ(lines[12].rgb, 0x909090);
        EXPECT_EQ(lines[13].args, (std::vector<int>{l + 3, t + 101, l + 87, t + 101}));
        EXPECT_EQ(lines[13].rgb, 0xFFFFFF);

        const auto texts = driver_.journal().of("OUTGTEXT");
        // The y offset of each row's text from the panel top, with labels centred by leading
        // blanks; each row is drawn at x = l + 10.
        const std::pair<int, std::string> rows[] = {
            {3, "        Axes"},   {24, "       Points"},  {44, "      Undoes"},
            {64, "   Saves (txt)"}, {84, "       Clears"}, {104, "  Adjustment"}};
        ASSERT_EQ(texts.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(texts[i].args, (std::vector<int>{l + 10, t + rows[i].first}));
            EXPECT_EQ(texts[i].rgb, 0x000000);
            EXPECT_EQ(texts[i].text, padded(rows[i].second));  // all 50 characters
        }
    }
}

TEST_F(ActionPopup, ALeftClickClosesThePanelAndRunsTheCommandOfTheRowHit) {
    struct Case {
        int x, y;
        std::vector<int> commands;
        const char* says;  // what the command asks with no mark placed, answered OK or No
    };
    // Panel face (500, 300)-(590, 420).
    const Case cases[] = {{500, 300, {2}, "Put the cursor on the mark of Xmin"},
                          {500, 320, {2}, "Put the cursor on the mark of Xmin"},
                          {500, 321, {3}, "Go to the \"Step 2: Axes\"!"},
                          {520, 365, {5}, "Go to the \"Step 2: Axes\"!"},
                          {550, 381, {6}, "Are you sure that you want to clear everything?"},
                          {590, 420, {7}, "Go to the \"Step 2: Axes\"!"},
                          {591, 350, {}, nullptr},
                          {499, 350, {}, nullptr},
                          {550, 421, {}, nullptr},
                          {550, 299, {}, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        DIGITIZING_STATE.POPUP_STATE = 0;
        // Opens the panel with its face at (500, 300)-(590, 420) for every case.
        press(kRight, 500, 300);
        driver_.journal().clear();
        // Queues the No answer to the question the command asks; pending() being 0 afterwards
        // shows that every queued answer was used.
        if (c.says) driver_.answers().message_box(c.says, platform::MB_RESULT_NO);
        const Outcome outcome = press(kLeft, c.x, c.y);
        EXPECT_EQ(driver_.answers().pending(), 0);
        EXPECT_TRUE(outcome.goes_on);
        EXPECT_EQ(outcome.key_state, 0);  // no mark from the closing click
        EXPECT_EQ(DIGITIZING_STATE.POPUP_STATE, 0);
        EXPECT_EQ(DIGITIZING_STATE.MARK_COUNT, 0);
        EXPECT_EQ(commands_run(), c.commands);
        const auto rectangles = driver_.journal().of("RECTANGLE");
        ASSERT_FALSE(rectangles.empty());
        // Closing covers the face and its one-pixel border, (499, 299)-(591, 421), and then loads
        // the picture again.
        EXPECT_EQ(rectangles[0].args, (std::vector<int>{kFilled, 499, 299, 591, 421}));
        EXPECT_EQ(rectangles[0].rgb, 0xF5F5F5);
        const auto pictures = driver_.journal().of("LOADIMAGE");
        ASSERT_FALSE(pictures.empty());
        EXPECT_EQ(pictures[0].text, picture_);
        EXPECT_EQ(pictures[0].args, (std::vector<int>{2, 67, 0}));
    }
}

TEST_F(ActionPopup, ClosingRedrawsEveryMarkAndLeavesTheStatusBoxes) {
    calibrate();
    // A second apart, so the closing click is not held back by the quarter-second wait.
    now_ = 20.0;
    press(kRight, 200, 500);
    now_ = 21.0;
    driver_.journal().clear();
    press(kLeft, 250, 700);  // below the panel: closes it only
    const auto dots = driver_.journal().of("ELLIPSE");
    ASSERT_EQ(dots.size(), 4u);
    // Closing repaints the placed marks: the fourth is a filled dot reaching one pixel around
    // (100, 400). Only the covering rectangle is drawn and no text, so the status boxes are left
    // as they were.
    EXPECT_EQ(dots[3].args, (std::vector<int>{kFilled, 99, 399, 101, 401}));
    EXPECT_EQ(dots[3].rgb, 0x0000FF);
    EXPECT_EQ(driver_.journal().of("RECTANGLE").size(), 1u);
    EXPECT_TRUE(driver_.journal().of("OUTGTEXT").empty());
}

TEST_F(ActionPopup, WithMarksClicksWithinAQuarterSecondAreIgnored) {
    calibrate();
    now_ = 20.0;
    press(kRight, 500, 300);
    EXPECT_EQ(DIGITIZING_STATE.LAST_CLICK_TIME, 20.0f);
    driver_.journal().clear();
    // 0.1 s after opening, with marks placed, the left click is dropped: the panel stays, nothing
    // is drawn, and the click time is not updated.
    now_ = 20.1;
    Outcome outcome = press(kLeft, 520, 365);
    EXPECT_TRUE(outcome.goes_on);
    EXPECT_EQ(outcome.key_state, 0);
    EXPECT_EQ(DIGITIZING_STATE.POPUP_STATE, -1);
    EXPECT_TRUE(driver_.journal().records().empty());
    EXPECT_EQ(DIGITIZING_STATE.LAST_CLICK_TIME, 20.0f);

    // Exactly a quarter second later the click counts: the panel closes and its time is kept.
    now_ = 20.25;
    outcome = press(kLeft, 700, 700);
    EXPECT_EQ(DIGITIZING_STATE.POPUP_STATE, 0);
    EXPECT_EQ(DIGITIZING_STATE.LAST_CLICK_TIME, 20.25f);
}

TEST_F(ActionPopup, WithoutMarksAnImmediateLeftClickCloses) {
    now_ = 20.0;
    // With no marks placed, a left click at the same moment as the opening still closes the panel.
    press(kRight, 500, 300);
    press(kLeft, 700, 700);
    EXPECT_EQ(DIGITIZING_STATE.POPUP_STATE, 0);
}

TEST_F(ActionPopup, OutsideTheWorkAreaTheWarningComesAndAnyPanelStays) {
    // A right click at y 60, above the work area, is warned of, returns false and opens nothing.
    driver_.answers().message_box("Out of the work area!");
    EXPECT_FALSE(press(kRight, 500, 60).goes_on);
    EXPECT_EQ(DIGITIZING_STATE.POPUP_STATE, 0);
    EXPECT_TRUE(driver_.journal().records().empty());

    press(kRight, 500, 300);
    driver_.journal().clear();
    driver_.answers().message_box("Out of the work area!");
    // A left click at x 1180 with the panel shown is warned of too, and the panel stays.
    EXPECT_FALSE(press(kLeft, 1180, 500).goes_on);
    EXPECT_EQ(DIGITIZING_STATE.POPUP_STATE, -1);
    EXPECT_TRUE(driver_.journal().records().empty());
}

TEST_F(ActionPopup, ASecondRightClickLeavesTheFirstPanel) {
    press(kRight, 500, 300);
    driver_.journal().clear();
    // A second right click draws nothing and keeps the state at -1, but still passes kRight on.
    const Outcome outcome = press(kRight, 800, 600);
    EXPECT_TRUE(outcome.goes_on);
    EXPECT_EQ(outcome.key_state, kRight);
    EXPECT_EQ(DIGITIZING_STATE.POPUP_STATE, -1);
    EXPECT_TRUE(driver_.journal().records().empty());
    // The choice is still taken from the panel at its first place: Save Data File.
    driver_.answers().message_box("Go to the \"Step 2: Axes\"!");
    // (520, 365) is the row that runs command 5 on a panel opened at (500, 300).
    press(kLeft, 520, 365);
    EXPECT_EQ(commands_run(), std::vector<int>{5});
}

TEST_F(ActionPopup, AfterUndoWithAPanelShownTheNextClickPlacesAMark) {
    calibrate();
    DigitizingState& s = DIGITIZING_STATE;
    // A fifth mark at (700, 700), ready for Undo to take away.
    s.MARK_COUNT = 5;
    s.MARK_X(5) = 700;
    s.MARK_Y(5) = 700;
    now_ = 20.0;
    press(kRight, 500, 300);
    bool checked = false;
    // Undo drops the fifth mark and sets the state to 0, although the panel is still drawn.
    RESULTADOS(checked);  // Undo from the menu while the panel is on screen
    EXPECT_EQ(s.MARK_COUNT, 4);
    EXPECT_EQ(s.POPUP_STATE, 0);  // a left click goes to the click path again
    now_ = 21.0;
    // A click inside the old panel's area places the new fifth mark there instead of choosing a
    // row.
    click_path(520, 365);
    EXPECT_EQ(s.MARK_COUNT, 5);
    EXPECT_EQ(s.MARK_X(5), 520);
}

}  // namespace
}  // namespace tessara::testing

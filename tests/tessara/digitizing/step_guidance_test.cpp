// Steps 2 and 3 tell the user what to click next, by the mark count, and change nothing.
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

constexpr int kAxes = 2;  // File menu positions of commands 2 and 3
constexpr int kPoints = 3;

constexpr const char* kStep1 = "Go to the \"Step 1: Bitmap\"!";
constexpr const char* kPasso1 = "Vá para o \"Passo 1: Bitmap\"!";
constexpr const char* kStep2 = "Go to the \"Step 2: Axes\"!";
constexpr const char* kStep3 = "Go to the \"Step 3: Points\"!";
constexpr const char* kAdjust =
    "Click on OK. If necessary make the \"Adjustment\" of the marked point. After...\n\n";

// Prompt for the next axis mark: the adjustment sentence, then the tick's name.
std::string next_tick(const char* tick) {
    return std::string(kAdjust) + "Put the cursor on the mark of " + tick + " and click the mouse!";
}

// Without a picture both steps send the user to Step 1, whatever the count. With a picture, Step 2
// names Xmin to Ymax for counts 0 to 3, and only count 0 leaves out the adjustment sentence. From
// four marks Step 2 sends the user to Step 3. Step 3 sends the user back to Step 2 below four
// marks and asks for points from four on. Code 1 is Portuguese, 2 English, and any other code
// shows nothing.
TEST_F(TessaraProgram, StepsTwoAndThreeNameWhatToClickNext) {
    struct Case {
        int command;
        int loaded;
        int n;
        int language;
        std::string text;  // "" no box at all
    };
    const Case cases[] = {
        {kPoints, 0, 0, 2, kStep1},
        {kPoints, 0, 5, 2, kStep1},  // marks without a picture
        {kAxes, 0, 2, 1, kPasso1},
        {kAxes, 1, 0, 2,
         "Click on OK. After...\n\nPut the cursor on the mark of Xmin and click the mouse!"},
        {kAxes, 1, 1, 2, next_tick("Xmax")},
        {kAxes, 1, 2, 2, next_tick("Ymin")},
        {kAxes, 1, 3, 2, next_tick("Ymax")},
        {kAxes, 1, 4, 2, kStep3},
        {kAxes, 1, 1500, 2, kStep3},
        {kAxes, 1, 2, 1,
         "Clique OK. Se necessário faça o \"Ajustamento\" do ponto marcado. Depois...\n\n"
         "Coloque o cursor sobre a marca de Ymin e clique o mouse!"},
        {kAxes, 1, 5, 1, "Vá para o \"Passo 3: Pontos\"!"},
        {kPoints, 1, 0, 2, kStep2},
        {kPoints, 1, 3, 2, kStep2},
        {kPoints, 1, 3, 1, "Vá para o \"Passo 2: Eixos\"!"},
        {kPoints, 1, 4, 2,
         std::string(kAdjust) + "Put the cursor on the center of each point and click the mouse!"},
        {kPoints, 1, 1504, 2,
         std::string(kAdjust) + "Put the cursor on the center of each point and click the mouse!"},
        {kPoints, 1, 4, 1,
         "Clique OK. Se necessário faça o \"Ajustamento\" do ponto marcado. Depois...\n\n"
         "Coloque o cursor no centro de cada ponto e clique o mouse!"},
        {kAxes, 1, 2, 3, ""},  // neither language: nothing is shown
        {kPoints, 0, 0, 3, ""},
    };
    start_standalone();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " N " + std::to_string(c.n) + " language " +
                     std::to_string(c.language));
        DigitizingState& s = DIGITIZING_STATE;
        s.BITMAP_LOADED = c.loaded;
        s.MARK_COUNT = c.n;
        s.LANGUAGE_CODE = c.language;
        // Set before each click and checked after, to show the commands leave the popup state as
        // it is.
        s.POPUP_STATE = -1;
        // The box count is taken before, and an answer is queued only when a box is expected, so
        // an unexpected box shows up in the count.
        const std::size_t boxes_before = driver_.answers().message_boxes().size();
        if (!c.text.empty()) driver_.answers().message_box(c.text);
        ASSERT_TRUE(driver_.click_menu(kFileMenu, c.command));
        ASSERT_TRUE(wait_until_idle());

        const auto boxes = driver_.answers().message_boxes();
        ASSERT_EQ(boxes.size(), boxes_before + (c.text.empty() ? 0 : 1));
        if (!c.text.empty()) {
            EXPECT_EQ(boxes.back().text, c.text);
            // The caption follows the language: code 1 is Portuguese, every other shown code
            // English.
            EXPECT_EQ(boxes.back().caption, c.language == 1 ? "Atenção" : "Attention");
            EXPECT_EQ(boxes.back().type, platform::MB_ICONEXCLAMATION);
        }
        EXPECT_EQ(s.MARK_COUNT, c.n);
        EXPECT_EQ(s.BITMAP_LOADED, c.loaded);
        EXPECT_EQ(s.POPUP_STATE, -1);
    }
}

}  // namespace
}  // namespace tessara::testing

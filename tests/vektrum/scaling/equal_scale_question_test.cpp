// Whether the 1:1 question is due, and the start of its text.
#include <gtest/gtest.h>

#include <string>

#include "vektrum/graph/scaling/equal_scale_question.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {
namespace {

// Each case starts from reset state, sets the two scales, the 1:1 option and the asked flag, then
// checks whether the question is due and what the call leaves in the ratio, the saved scales and
// the flag.
TEST(EqualScaleQuestion, DueOnlyForCloseScalesWithTheOptionOnceInARun) {
    struct Case {
        const char* name;
        float x_scale, y_scale;
        std::int32_t option, asked;
        bool due;
        float ratio;  // SCALE_RATIO afterwards; 9 is the value it held before
    };
    // The ratio is the larger scale over the smaller, so 2.5 and 1.25 give 2 in either order; 5 is
    // still due, a stored ratio just above 5 is not.
    const Case cases[] = {
        {"ratio 2", 2.5f, 1.25f, 1, 0, true, 2.0f},
        {"x scale the smaller", 1.25f, 2.5f, 1, 0, true, 2.0f},
        {"ratio exactly 5", 5.0f, 1.0f, 1, 0, true, 5.0f},
        {"stored ratio above 5", 5.000001f, 1.0f, 1, 0, false, 5.000001f},
        {"equal scales", 71.125f, 71.125f, 1, 0, false, 9.0f},
        {"option off", 2.5f, 1.25f, 0, 0, false, 2.0f},
        {"only 1 is on", 2.5f, 1.25f, 2, 0, false, 2.0f},
        {"asked before", 2.5f, 1.25f, 1, 1, false, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_window_state();
        reset_graph_statics();
        PLOT_FRAME.X_SCALE = c.x_scale;
        PLOT_FRAME.Y_SCALE = c.y_scale;
        // A prefilled 9 shows whether the call writes the ratio at all: with equal scales it stays
        // 9.
        PLOT_FRAME.SCALE_RATIO = 9.0f;
        AXES_1TO1_OPTION = c.option;
        QUESTION_1TO1_ASKED = c.asked;
        EXPECT_EQ(equal_scale_question_due(), c.due);
        EXPECT_EQ(PLOT_FRAME.SCALE_RATIO, c.ratio);
        // Saved on every pass, whatever follows; the scales themselves are left alone.
        EXPECT_EQ(PLOT_FRAME.X_SCALE_SAVED, c.x_scale);
        EXPECT_EQ(PLOT_FRAME.Y_SCALE_SAVED, c.y_scale);
        EXPECT_EQ(PLOT_FRAME.X_SCALE, c.x_scale);
        // The asked flag is only read here; it keeps the value each case set.
        EXPECT_EQ(QUESTION_1TO1_ASKED, c.asked);
    }
}

TEST(EqualScaleQuestion, StartOfTheTextNamesTheXScaleFirst) {
    reset_graph_statics();
    PLOT_FRAME.X_SCALE = 2.5f;
    PLOT_FRAME.Y_SCALE = 1.25f;
    EXPECT_EQ(equal_scale_question_start(),
              "The x and y scales are:   2.500000    and    1.250000");
    // The two numbers, without the leading words, are also left at the start of the shared work
    // text, padded with blanks.
    EXPECT_EQ(GRAPH_TEXTS.WORK_TEXT.view().substr(0, 40),
              std::string_view("   2.500000    and    1.250000          "));

    PLOT_FRAME.X_SCALE = 1.25f;
    // A large y scale keeps its field width by showing fewer decimals, 22760.00.
    PLOT_FRAME.Y_SCALE = 22760.0f;
    EXPECT_EQ(equal_scale_question_start(),
              "The x and y scales are:   1.250000    and    22760.00");
}

// The two worked texts, byte for byte: 133 + 30 and 133 + 34 bytes, line feeds only, one NUL
// at the end.
TEST(EqualScaleQuestion, WholeTextEndsInTheRequestTheSuggestionAndOneNul) {
    // The explicit length of 110 keeps the final NUL; a plain literal constructor would stop
    // before it.
    const std::string tail(
        ".\n\n     Do you want to impose the same value for both?\n\n"
        "     Suggestion: answer yes just for contour of maps.\0",
        110);
    struct Case {
        float x_scale, y_scale;
        std::string first_line_start;
        std::size_t bytes;
    };
    // Scales this small or large are written with exponents, so the first line takes 57 bytes
    // instead of 53: 57 + 110 = 167.
    const Case cases[] = {
        {1.0f, 2.5f, "The x and y scales are:   1.000000    and    2.500000", 163},
        {0.0125f, 3.0E+8f, "The x and y scales are:  1.2500000E-02and   3.0000000E+08", 167},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        reset_graph_statics();
        PLOT_FRAME.X_SCALE = c.x_scale;
        PLOT_FRAME.Y_SCALE = c.y_scale;
        const std::string text = equal_scale_question_text(equal_scale_question_start());
        EXPECT_EQ(text, c.first_line_start + tail);
        EXPECT_EQ(text.size(), c.bytes);
        // Finding the first NUL at the last byte shows there is no other NUL in the text.
        EXPECT_EQ(text.find('\0'), c.bytes - 1);
        EXPECT_EQ(text.find('\r'), std::string::npos);
    }
}

}  // namespace
}  // namespace vektrum

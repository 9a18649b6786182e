// Tick label texts in the exponent forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/scaling/tick_labels.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/graph/scaling/y_axis_range.h"

namespace vektrum {
namespace {

// Copies the first count entries of the 1-based array of 12-character texts and keeps their
// trailing blanks; "0.20E+01" comes back as "0.20E+01    ".
std::vector<std::string> labels(const platform::Array1<platform::FixedText<12>, 15>& texts,
                                std::int32_t count) {
    std::vector<std::string> result;
    for (std::int32_t i = 1; i <= count; ++i) result.emplace_back(texts(i).view());
    return result;
}

// SetUp resets the shared window state and graph statics so no test sees another's values. It sets
// the box rows and series extremes before y_axis_range_stage, which derives the y step, count,
// scale and axis pixel from them.
class TickLabels : public ::testing::Test {
protected:
    // The worked window 801 x 600: box rows 120 to 479; x ticks 0 to 8, y from the series
    // extremes -0.0055 .. 0.0155.
    void SetUp() override {
        reset_window_state();
        reset_graph_statics();
        WINDOW_STATE.plot_window.numxpixels = 801;
        WINDOW_STATE.plot_window.numypixels = 600;
        auto& f = PLOT_FRAME;
        f.PLOT_TOP = 120;
        f.PLOT_BOTTOM = 479;
        f.X_TICK_COUNT = 5;
        // x ticks 0, 2, 4, 6 and 8.
        for (int i = 1; i <= 5; ++i) f.X_TICK(i) = 2.0f * static_cast<float>(i - 1);
        f.Y_LOW = -0.0055f;
        f.Y_HIGH = 0.0155f;
        y_axis_range_stage();
    }
};

// The 359 rows from 120 to 479 span -0.01 to 0.02, seven ticks 0.005 apart, so the scale is 359 /
// 0.03, about 11966.67 rows per unit.
TEST_F(TickLabels, WorkedWindowOf801Pixels) {
    const auto& f = PLOT_FRAME;
    EXPECT_EQ(f.Y_TICK_STEP, 0.005f);
    EXPECT_EQ(f.Y_TICK_COUNT, 7);
    EXPECT_NEAR(f.Y_SCALE, 359.0 / 0.03, 0.01);
    EXPECT_EQ(f.Y_AXIS_PIXEL, 359);

    make_tick_labels();
    EXPECT_EQ(labels(f.X_LABEL, 5),
              (std::vector<std::string>{"0.00000E+00 ", "0.20000E+01 ", "0.40000E+01 ",
                                        "0.60000E+01 ", "0.80000E+01 "}));
    // A negative value gives up its leading zero to fit the eleven characters: "-.10000E-01".
    EXPECT_EQ(labels(f.Y_LABEL, 7),
              (std::vector<std::string>{"-.10000E-01 ", "-.50000E-02 ", "0.00000E+00 ",
                                        "0.50000E-02 ", "0.10000E-01 ", "0.15000E-01 ",
                                        "0.20000E-01 "}));
}

TEST_F(TickLabels, XFormByTheSquareBoxAndTheWindowWidth) {
    struct Case {
        std::int16_t width;
        std::int32_t option;
        std::vector<std::string> x_labels;
    };
    const Case cases[] = {
        {801, 1, {"0.00E+00    ", "0.20E+01    ", "0.40E+01    ", "0.60E+01    ", "0.80E+01    "}},
        {640, 1, {"0.00E+00    ", "0.20E+01    ", "0.40E+01    ", "0.60E+01    ", "0.80E+01    "}},
        {640, 0, {"0.0000E+00  ", "0.2000E+01  ", "0.4000E+01  ", "0.6000E+01  ", "0.8000E+01  "}},
        {2401, 2, {"0.00000E+00 ", "0.20000E+01 ", "0.40000E+01 ", "0.60000E+01 ", "0.80000E+01 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " option " << c.option);
        // Only the width and the square-box option change between cases; each call rebuilds the
        // labels from the same ticks.
        WINDOW_STATE.plot_window.numxpixels = c.width;
        AXES_1TO1_OPTION = c.option;
        make_tick_labels();
        EXPECT_EQ(labels(PLOT_FRAME.X_LABEL, 5), c.x_labels);
        // The y labels keep five digits.
        EXPECT_EQ(std::string(PLOT_FRAME.Y_LABEL(1).view()), "-.10000E-01 ");
    }
}

// Labels are written only up to X_TICK_COUNT: ten here, so slot 11 keeps its text, padded to 12
// characters.
TEST_F(TickLabels, TenTicksAndLabelsBeyondTheCount) {
    auto& f = PLOT_FRAME;
    f.X_LABEL(11) = "untouched";
    f.X_TICK_COUNT = 10;
    for (int i = 1; i <= 10; ++i) f.X_TICK(i) = static_cast<float>(i);
    make_tick_labels();
    EXPECT_EQ(std::string(f.X_LABEL(1).view()), "0.10000E+01 ");
    EXPECT_EQ(std::string(f.X_LABEL(9).view()), "0.90000E+01 ");
    EXPECT_EQ(std::string(f.X_LABEL(10).view()), "0.10000E+02 ");
    EXPECT_EQ(std::string(f.X_LABEL(11).view()), "untouched   ");
    EXPECT_EQ(std::string(f.Y_LABEL(7).view()), "0.20000E-01 ");
}

// tick_label gives the text without padding. With two digits, 1.05 still prints as 0.10E+01. The
// float nearest 1.0e-44 is about 9.809e-45, so it prints as 0.9809E-44.
TEST(TickLabel, TwoDigitsPrintNeighboursAlike) {
    EXPECT_EQ(tick_label(1.0f, kE8_2), "0.10E+01");
    EXPECT_EQ(tick_label(1.05f, kE8_2), "0.10E+01");
    EXPECT_EQ(tick_label(-0.005f, kE11_5), "-.50000E-02");
    EXPECT_EQ(tick_label(2.5e38f, kE11_5), "0.25000E+39");
    EXPECT_EQ(tick_label(1.0e-44f, kE10_4), "0.9809E-44");
}

}  // namespace
}  // namespace vektrum

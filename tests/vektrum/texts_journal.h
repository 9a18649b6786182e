#pragma once
// The graph texts as the drawing journal shows them, for the texts and Caption dialog tests.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "program_fixture.h"
#include "vektrum/resources/resources.h"

namespace vektrum {

using platform::testing::DrawingRecord;

// A text as drawn: text, x, y, font option text, rotation.
using Drawn = std::tuple<std::string, int, int, std::string, int>;

// The example's texts as its full run writes them into the texts file.
inline const std::string kFunction = "        y = A*(1-exp(B*x))";
inline const std::string kLegend2 = "A=0.2389E+03;  B=-.5502E-03";

inline bool is_title_chain(const DrawingRecord& r) {
    if (r.primitive != "SETFONT") return false;
    const std::string height = r.text.substr(r.text.rfind('h'));
    return height == "h18" || height == "h21" || height == "h46";
}

// The records of the texts, from the title font's chain on: the texts come last in a drawing.
inline std::vector<DrawingRecord> texts_records(platform::testing::ProgramDriver& driver,
                                                const std::vector<int>& title_block) {
    const auto records = driver.journal().records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].primitive != "RECTANGLE" || records[i].args != title_block) continue;
        while (i > 0 && is_title_chain(records[i - 1])) --i;
        return {records.begin() + static_cast<std::ptrdiff_t>(i), records.end()};
    }
    ADD_FAILURE() << "no title block";
    return {};
}

// The texts drawn, each in black.
inline std::vector<Drawn> texts_of(const std::vector<DrawingRecord>& records) {
    std::vector<Drawn> drawn;
    for (const auto& r : records) {
        if (r.primitive != "OUTGTEXT") continue;
        EXPECT_EQ(r.rgb, 0x000000) << r.text;
        drawn.emplace_back(r.text, r.args.at(0), r.args.at(1), r.font, r.rotation);
    }
    return drawn;
}

// The filled rectangles, each in white.
inline std::vector<std::vector<int>> white_blocks(const std::vector<DrawingRecord>& records) {
    std::vector<std::vector<int>> blocks;
    for (const auto& r : records) {
        if (r.primitive != "RECTANGLE") continue;
        EXPECT_EQ(r.rgb, 0xFFFFFF);
        blocks.push_back(r.args);
    }
    return blocks;
}

class TextsProgram : public VektrumProgram {
protected:
    // The example in the 800 x 600 window: plot box left 160, right 729, top 65, bottom 424.
    bool start_800x600_and_draw() {
        use_example();
        driver_.set_screen_size(1024, 768);
        return start() && draw_graph();
    }
    // A zoom or superzoom; its Caption dialog cancelled.
    bool redraw_by(int item) {
        driver_.journal().clear();
        cancel_caption();
        return driver_.click_menu(kGraphMenu, item) && WINDOW_STATE.graph_mode == kGraphDrawn;
    }
    std::vector<DrawingRecord> from_title_block(const std::vector<int>& title_block) {
        return texts_records(driver_, title_block);
    }
};

}  // namespace vektrum

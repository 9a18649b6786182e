#pragma once
// The drawing steps run on statics set by hand in the 800 x 600 box (left 160, right 729, top
// 65, bottom 424), both axes in case 11 from zero with scale 1: the column of x is 160 + x and
// the row of y is 424 - y. The steps run in the test's thread, the message thread, whose pauses
// are recorded and skipped.
#include <string_view>
#include <vector>

#include "platform/gui/drawing.h"
#include "tests/gui/gui_fixture.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

class DrawingOnSetStatics : public gui_test::IdleProgram {
protected:
    void SetUp() override {
        reset_window_state();
        reset_graph_statics();
        IdleProgram::SetUp();
        driver.pauses().skip_message_thread_pauses();
        white_canvas(800, 600);
        width(800);
        auto& f = PLOT_FRAME;
        f.PLOT_LEFT = 160;
        f.PLOT_RIGHT = 729;
        f.PLOT_TOP = 65;
        f.PLOT_BOTTOM = 424;
        f.X_AXIS_CASE = f.Y_AXIS_CASE = 11;
        f.X_OFFSET_FLAG = f.Y_OFFSET_FLAG = 0;
        f.X_SCALE = f.Y_SCALE = 1.0f;
    }
    static void width(std::int16_t pixels) { WINDOW_STATE.plot_window.numxpixels = pixels; }

    // The milliseconds of the pauses taken in this thread since clear().
    std::vector<int> message_pauses() {
        std::vector<int> result;
        for (const auto& p : driver.pauses().pauses())
            if (p.thread == platform::testing::PauseThread::message)
                result.push_back(p.milliseconds);
        return result;
    }
    void clear() {
        driver.journal().clear();
        driver.pauses().clear();
    }
    std::vector<std::vector<int>> args_of(std::string_view primitive) {
        std::vector<std::vector<int>> result;
        for (const auto& r : driver.journal().of(primitive)) result.push_back(r.args);
        return result;
    }
};

}  // namespace vektrum

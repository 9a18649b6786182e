/*
 * Gives each direct test of the graph window a fresh start: the window state, graph statics and
 * dropped lines are reset, and the start folder and texts file point into a private working
 * folder. Message boxes are recorded in boxes_ and answered OK. A call to end the program throws
 * ProgramExit with its status, so a test can catch the end. TearDown removes both hooks.
 */
#pragma once
// Direct tests of the graph window's files: a working folder, message boxes and the program's
// end recorded instead of shown or done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "vektrum/graph/scaling/dropped_lines.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/window_state.h"
#include "tests/working_folder.h"

namespace vektrum {

struct ShownBox {
    std::string text;
    std::string caption;
    int type;
};

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resets come first, because the folder paths written next would otherwise be cleared
        // by reset_window_state.
        reset_window_state();
        reset_graph_statics();
        forget_dropped_lines();
        WINDOW_STATE.start_folder = folder_.path().string();
        WINDOW_STATE.texts_file_path = WINDOW_STATE.start_folder + "/NOMES";
        platform::set_message_box_handler(
            [this](const std::string& text, const std::string& caption, int type) {
                boxes_.push_back({text, caption, type});
                return platform::MB_RESULT_OK;
            });
        // The throw unwinds out of the code under test, so nothing after the exit call runs.
        platform::set_exit_hook([](int status) { throw platform::ProgramExit{status}; });
    }
    void TearDown() override {
        platform::set_message_box_handler(nullptr);
        platform::set_exit_hook(nullptr);
    }

    WorkingFolder folder_;
    std::vector<ShownBox> boxes_;
};

// n lines "i  2*i".
inline std::string numbered_points(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += std::to_string(i) + "  " + std::to_string(2 * i) + "\r\n";
    return text;
}

}  // namespace vektrum

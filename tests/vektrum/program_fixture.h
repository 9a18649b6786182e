#pragma once
// Vektrum run in-process on the offscreen platform, in a fresh working folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gui/dialogs.h"
#include "platform/testing/program_driver.h"
#include "vektrum/graph/frame/graph_menu.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/frame/plot_main.h"
#include "vektrum/graph/scaling/point_files.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/resources/caption_dialog.h"
#include "tests/vektrum/curve_builder_stand_in.h"
#include "tests/working_folder.h"

namespace vektrum {

inline constexpr std::string_view kPrompt = "Please, click on \"Graph menu\"!";

inline bool prompt_drawn(platform::testing::ProgramDriver& driver) {
    for (const auto& text : driver.journal().texts())
        if (text == kPrompt) return true;
    return false;
}

// Waits until start-up is done: the prompt is drawn and the menu commands the main program held
// meanwhile are let go, so that a command chosen now runs at once. (A sleep of the program
// thread after the prompt does not tell: the release it posted before may still wait in the
// queue when the test looks.)
inline bool wait_for_start_up(platform::testing::ProgramDriver& driver) {
    return driver.run_until([&] { return prompt_drawn(driver) && !driver.menu_commands_held(); },
                            "the start-up's end (the prompt drawn, the menu commands let go)");
}

// Every drawing and every caption call ends in the Caption dialog: this one is cancelled.
inline void cancel_caption(platform::testing::ProgramDriver& driver) {
    driver.answers().dialog(IDD_CAPTION, [](platform::testing::DialogDriver& dlg) {
        dlg.press(platform::IDCANCEL);
    });
}

class VektrumProgram : public ::testing::Test {
protected:
    void SetUp() override {
        reset_window_state();
        reset_graph_statics();
        // The drawing's pauses hold the message thread for seconds; they are recorded instead.
        driver_.pauses().skip_message_thread_pauses();
    }

    void use_example() { folder_.copy_from(std::string(EXAMPLES_DIR) + "/exponential-fit"); }

    // Starts the program and waits until it idles.
    bool start() {
        driver_.start(nullptr, PLOT_MAIN);
        return wait_for_start_up(driver_);
    }
    bool prompt_drawn() { return vektrum::prompt_drawn(driver_); }

    std::string item_text(int menu, int item) const {
        const auto bar = driver_.menu_bar();
        if (static_cast<int>(bar.size()) < menu) return "";
        const auto& items = bar[static_cast<std::size_t>(menu - 1)].items;
        if (static_cast<int>(items.size()) < item) return "";
        return items[static_cast<std::size_t>(item - 1)].text;
    }
    bool item_enabled(int menu, int item) const {
        const auto bar = driver_.menu_bar();
        const auto& m = bar.at(static_cast<std::size_t>(menu - 1));
        return item == 0 ? m.enabled : m.items.at(static_cast<std::size_t>(item - 1)).enabled;
    }

    // Answers the Settings dialog with these boxes ticked and OK.
    void settings_ok(std::initializer_list<int> boxes = {}) {
        std::vector<int> ticked(boxes);
        driver_.answers().dialog(102, [ticked](platform::testing::DialogDriver& dlg) {
            for (int box : ticked) dlg.set_checked(box, true);
            dlg.press(platform::IDOK);
        });
    }
    void cancel_caption() { vektrum::cancel_caption(driver_); }
    // A full run with the Settings dialog answered OK: the graph is drawn; the Caption dialog
    // is cancelled.
    bool draw_graph() {
        settings_ok();
        cancel_caption();
        return driver_.click_menu(kGraphMenu, 1) && WINDOW_STATE.graph_mode == kGraphDrawn;
    }

    WorkingFolder folder_;  // outlives the program
    platform::testing::ProgramDriver driver_;
};

}  // namespace vektrum

// Times of the graph routine on the bundled example, the program run in-process on the
// offscreen platform with the pauses of the message thread skipped, so each time is the
// routine's own:
// - graph_2d_full_run: "&Graph 2D" clicked, the Settings dialog answered OK by script, the
//   Caption dialog cancelled by script, until the command returns; the curve rebuild by the
//   builder included;
// - zoom_redraw_800x600: Zoom from the 1001 x 750 window back to 800 x 600, until the command
//   returns;
// - superzoom_redraw_2401x1801: Superzoom from 800 x 600 to 2401 x 1801, until it returns.
// The way back of each zoom runs with the timing paused.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/gui/dialogs.h"
#include "platform/testing/program_driver.h"
#include "vektrum/graph/frame/graph_menu.h"
#include "vektrum/graph/frame/plot_main.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/resources/caption_dialog.h"
#include "vektrum/resources/resources.h"

namespace {

namespace fs = std::filesystem;

constexpr int kZoomItem = 2;
constexpr int kSuperzoomItem = 3;

// Runs the body with the program started on a copy of the example in an 800 x 600 window.
void with_example_program(const std::function<void(platform::testing::ProgramDriver&)>& body) {
    const fs::path previous = fs::current_path();
    const fs::path folder = fs::temp_directory_path() /
                            ("vektrum_bench_" + std::to_string(std::random_device{}()));
    fs::copy(fs::path(EXAMPLES_DIR) / "exponential-fit", folder);
    fs::current_path(folder);
    {
        platform::testing::ProgramDriver driver;
        driver.set_screen_size(1024, 768);  // the plot window is 800 x 600
        driver.start(nullptr, vektrum::PLOT_MAIN);
        driver.run_until([&] { return !driver.journal().texts().empty(); });
        driver.pump(500);  // start-up done: the menu commands run at once
        driver.pauses().skip_message_thread_pauses();
        body(driver);
    }
    fs::current_path(previous);
    fs::remove_all(folder);
}

// Every drawing ends in the Caption dialog: cancelled by script.
void cancel_caption(platform::testing::ProgramDriver& driver) {
    driver.answers().dialog(vektrum::IDD_CAPTION, [](auto& dlg) { dlg.press(platform::IDCANCEL); });
}

void prepare_full_run(platform::testing::ProgramDriver& driver) {
    vektrum::WINDOW_STATE.graph_mode = vektrum::kFullRun;
    driver.answers().dialog(vektrum::IDD_SETTINGS,
                            [](auto& dlg) { dlg.press(platform::IDOK); });
    cancel_caption(driver);
}

void full_run(platform::testing::ProgramDriver& driver) {
    prepare_full_run(driver);
    driver.click_menu(vektrum::kGraphMenu, 1);
}

void graph_2d_full_run(benchmark::State& state) {
    with_example_program([&](platform::testing::ProgramDriver& driver) {
        for (auto _ : state) {
            state.PauseTiming();
            prepare_full_run(driver);
            state.ResumeTiming();
            driver.click_menu(vektrum::kGraphMenu, 1);
        }
    });
}
BENCHMARK(graph_2d_full_run)->Unit(benchmark::kMillisecond);

// A redraw of the drawn example by one menu item, timed from the click until GRAPH_2D returns
// in the window of this width; the click that leaves it again is not timed.
void timed_redraw(benchmark::State& state, int item, std::int16_t timed_width) {
    with_example_program([&](platform::testing::ProgramDriver& driver) {
        full_run(driver);
        if (vektrum::WINDOW_STATE.graph_mode != vektrum::kGraphDrawn) {
            state.SkipWithError("the example's graph was not drawn");
            return;
        }
        for (auto _ : state) {
            state.PauseTiming();
            if (vektrum::WINDOW_STATE.plot_window.numxpixels == timed_width) {
                cancel_caption(driver);
                driver.click_menu(vektrum::kGraphMenu, item);
            }
            cancel_caption(driver);
            state.ResumeTiming();
            driver.click_menu(vektrum::kGraphMenu, item);
            state.PauseTiming();
            if (vektrum::WINDOW_STATE.plot_window.numxpixels != timed_width)
                state.SkipWithError("the redraw did not reach the window size timed");
            state.ResumeTiming();
        }
    });
}

void zoom_redraw_800x600(benchmark::State& state) { timed_redraw(state, kZoomItem, 800); }
BENCHMARK(zoom_redraw_800x600)->Unit(benchmark::kMillisecond);

void superzoom_redraw_2401x1801(benchmark::State& state) {
    timed_redraw(state, kSuperzoomItem, vektrum::kSuperzoomWidth);
}
BENCHMARK(superzoom_redraw_2401x1801)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

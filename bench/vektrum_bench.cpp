// Time of one full run of the graph routine on the bundled example: "&Graph 2D" clicked, the
// Settings dialog answered OK and the Caption dialog cancelled by script, until the command
// returns. The program runs in-process on the offscreen platform; pauses of the message thread
// are skipped, so the time is the routine's own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/gui/dialogs.h"
#include "platform/testing/program_driver.h"
#include "vektrum/graph/graph_menu.h"
#include "vektrum/graph/plot_main.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/resources/caption_dialog.h"
#include "vektrum/resources/resources.h"

namespace {

namespace fs = std::filesystem;

void graph_2d_full_run(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    const fs::path folder = fs::temp_directory_path() /
                            ("vektrum_bench_" + std::to_string(std::random_device{}()));
    fs::copy(fs::path(EXAMPLES_DIR) / "exponential-fit", folder);
    fs::current_path(folder);
    {
        platform::testing::ProgramDriver driver;
        driver.start(nullptr, vektrum::PLOT_MAIN);
        driver.run_until([&] { return !driver.journal().texts().empty(); });
        driver.pump(500);  // start-up done: the menu commands run at once
        driver.pauses().skip_message_thread_pauses();
        for (auto _ : state) {
            state.PauseTiming();
            vektrum::WINDOW_STATE.graph_mode = vektrum::kFullRun;
            driver.answers().dialog(vektrum::IDD_SETTINGS, [](auto& dlg) {
                dlg.press(platform::IDOK);
            });
            driver.answers().dialog(vektrum::IDD_CAPTION, [](auto& dlg) {
                dlg.press(platform::IDCANCEL);
            });
            state.ResumeTiming();
            driver.click_menu(vektrum::kGraphMenu, 1);
        }
    }
    fs::current_path(previous);
    fs::remove_all(folder);
}
BENCHMARK(graph_2d_full_run)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Time of one full run of the graph routine on the bundled example: "&Graph 2D" clicked, the
// Settings dialog answered OK by script, until the command returns. The program runs
// in-process on the offscreen platform; pauses of the message thread are skipped, so the time
// is the routine's own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/gui/dialogs.h"
#include "platform/gui/startup.h"
#include "platform/gui/test_hooks.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/system.h"
#include "platform/testing/program_driver.h"
#include "vektrum/graph/graph_menu.h"
#include "vektrum/graph/plot_main.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/resources/resources.h"

namespace {

namespace fs = std::filesystem;

// The program thread still sleeps, and leaves when the driver stops the program, as the
// platform's own sleep does.
void skip_message_thread_pauses() {
    platform::set_sleep_handler([](int milliseconds) {
        if (platform::on_message_thread()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        if (platform::test_hooks::program_ended())
            throw platform::ProgramExit{platform::test_hooks::exit_status()};
    });
}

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
        skip_message_thread_pauses();
        for (auto _ : state) {
            state.PauseTiming();
            vektrum::WINDOW_STATE.graph_mode = vektrum::kFullRun;
            driver.answers().dialog(vektrum::IDD_SETTINGS, [](auto& dlg) {
                dlg.press(platform::IDOK);
            });
            state.ResumeTiming();
            driver.click_menu(vektrum::kGraphMenu, 1);
        }
    }
    platform::set_sleep_handler(nullptr);
    fs::current_path(previous);
    fs::remove_all(folder);
}
BENCHMARK(graph_2d_full_run)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

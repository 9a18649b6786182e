// Time from process start to the first paint of Tessara's frame window. Each iteration starts
// this program again as a child in probe mode: the child runs Tessara's start-up hook and main
// program as the real program does and, at the frame's first paint, writes the monotonic clock
// and ends at once. The start-up's own pauses come after the first paint and are not counted.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/gui/test_hooks.h"
#include "tessara/shell/menus.h"
#include "tessara/shell/tessara.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Ends the child at the first paint of the frame window or of a widget inside it.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(object);
            QWidget* frame = platform::test_hooks::frame_window();
            if (widget && frame && widget->window() == frame) {
                std::printf("%lld\n", static_cast<long long>(monotonic_ns()));
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
        return false;
    }
};

[[noreturn]] void probe(const char* folder) {
    fs::current_path(folder);
    platform::test_hooks::ensure_application();
    FirstPaint first_paint;
    QApplication::instance()->installEventFilter(&first_paint);
    platform::test_hooks::start_program(tessara::INITIALSETTINGS,
                                        tessara::QUICKWIN_TOOLBAR_MODERNA);
    QApplication::exec();
    std::_Exit(2);  // ended without painting
}

fs::path prepare_folder() {
    const fs::path folder =
        fs::temp_directory_path() / ("tessara_bench_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(fs::path(TESSARA_ASSETS_DIR) / "TB", folder / "TB", fs::copy_options::recursive);
    return folder;
}

std::string self_path() { return fs::read_symlink("/proc/self/exe").string(); }

// Starts the probe and returns its first-paint time, or -1.
std::int64_t run_probe(const std::string& self, const fs::path& folder, std::int64_t& started) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    const std::string folder_text = folder.string();
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>("--probe"),
                    const_cast<char*>(folder_text.c_str()), nullptr};
    pid_t child = 0;
    started = monotonic_ns();
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    std::string output;
    char buffer[64];
    ssize_t n = 0;
    while (spawned == 0 && (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    if (spawned != 0 || output.empty()) return -1;
    return std::stoll(output);
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
    const fs::path folder = prepare_folder();
    const std::string self = self_path();
    for (auto _ : state) {
        std::int64_t started = 0;
        const std::int64_t painted = run_probe(self, folder, started);
        if (painted < 0) {
            state.SkipWithError("the probe did not paint its frame");
            break;
        }
        state.SetIterationTime(static_cast<double>(painted - started) * 1e-9);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--probe") == 0) probe(argv[2]);
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

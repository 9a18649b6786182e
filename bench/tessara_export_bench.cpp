// Save Data File without its dialogs: 1500 points converted (steps A and B once, step C per
// point), their lines written to dt_temp, the Tab and Comma pass written to dt_temp again, and
// the data file with its header, all in a temporary folder. Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/system.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/point_lines.h"
#include "tessara/export/save_data_file.h"

namespace {

namespace fs = std::filesystem;

// A tilted calibration, so that the conversion does its full work, and 1500 points over it.
void place_marks() {
    using tessara::DIGITIZING_STATE;
    const int xs[] = {100, 1000, 120, 80};
    const int ys[] = {800, 760, 800, 100};
    for (int i = 1; i <= 4; ++i) {
        DIGITIZING_STATE.MARK_X(i) = xs[i - 1];
        DIGITIZING_STATE.MARK_Y(i) = ys[i - 1];
    }
    DIGITIZING_STATE.XMIN = 0.0f;
    DIGITIZING_STATE.XMAX = 1000.0f;
    DIGITIZING_STATE.YMIN = 1.0f;
    DIGITIZING_STATE.YMAX = 1.0e4f;
    DIGITIZING_STATE.LOG_Y = true;
    DIGITIZING_STATE.MARK_COUNT = tessara::kMaxMarks;
    for (int i = 5; i <= tessara::kMaxMarks; ++i) {
        DIGITIZING_STATE.MARK_X(i) = 100 + (i * 37) % 1000;
        DIGITIZING_STATE.MARK_Y(i) = 100 + (i * 53) % 700;
    }
}

void BM_ExportFifteenHundredPoints(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "tessara_export_bench";
    fs::create_directories(folder);
    const std::string start = fs::current_path().string();
    platform::CHANGEDIRQQ(folder.string());
    place_marks();
    const tessara::XyDataChoice options{true, true, true, false, false};
    for (auto _ : state) {
        tessara::convert_points();
        const std::vector<std::string> lines = tessara::final_lines(options);
        tessara::write_text_file(tessara::kHandOverFile, lines);
        std::vector<std::string> data_file{tessara::data_file_header(options.tab)};
        data_file.insert(data_file.end(), lines.begin(), lines.end());
        benchmark::DoNotOptimize(tessara::write_text_file("points.txt", data_file));
    }
    platform::CHANGEDIRQQ(start);
    fs::remove_all(folder);
}
BENCHMARK(BM_ExportFifteenHundredPoints)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

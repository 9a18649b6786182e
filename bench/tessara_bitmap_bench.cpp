// Time to load and show a large bitmap in Tessara's work area: LOAD_BMP of a 4000 x 3000
// 24-bit BMP at (2, 67), then the events that put the canvas on screen. The picture is written
// here; the window is the 1280 x 1024 screen's. Target: under 150 ms. Beside it, Undo (command
// 4) with every mark taken: the picture repainted and the other 1503 marks drawn again.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/testing/program_driver.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/command_routines.h"
#include "tessara/digitizing_state.h"

namespace {

namespace fs = std::filesystem;

void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A bottom-up 24-bit BMP with a pattern that does not compress to nothing in any cache.
void write_bmp(const fs::path& path, int width, int height) {
    const std::uint32_t row_bytes = static_cast<std::uint32_t>((width * 3 + 3) / 4 * 4);
    const std::uint32_t data_bytes = row_bytes * static_cast<std::uint32_t>(height);
    std::ofstream out(path, std::ios::binary);
    out.write("BM", 2);
    put(out, 54 + data_bytes, 4);
    put(out, 0, 4);
    put(out, 54, 4);
    put(out, 40, 4);
    put(out, static_cast<std::uint32_t>(width), 4);
    put(out, static_cast<std::uint32_t>(height), 4);
    put(out, 1, 2);
    put(out, 24, 2);
    put(out, 0, 4);
    put(out, data_bytes, 4);
    put(out, 2835, 4);
    put(out, 2835, 4);
    put(out, 0, 4);
    put(out, 0, 4);
    std::vector<char> row(row_bytes, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            row[static_cast<std::size_t>(3 * x)] = static_cast<char>(x * 7 + y);
            row[static_cast<std::size_t>(3 * x + 1)] = static_cast<char>(y * 3);
            row[static_cast<std::size_t>(3 * x + 2)] = static_cast<char>((x ^ y) & 0xFF);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

// A folder with the large picture and a toolbar icon, and the program started on a
// 1280 x 1024 screen, idle, for `measure` to drive; all gone afterwards.
template <typename Measure>
void with_program_and_pictures(Measure&& measure) {
    const fs::path folder = fs::temp_directory_path() /
                            ("tessara_bitmap_bench_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const fs::path picture = folder / "large.bmp";
    write_bmp(picture, 4000, 3000);
    const fs::path icon = folder / "icon.bmp";
    write_bmp(icon, 25, 23);
    {
        std::atomic<bool> ready{false};
        platform::testing::ProgramDriver driver;
        driver.set_screen_size(1280, 1024);
        driver.start(nullptr, [&] {
            ready = true;
            for (;;) platform::SLEEPQQ(50);
        });
        driver.run_until([&] { return ready.load(); });
        driver.pump(200);
        measure(folder, picture, icon);
    }
    fs::remove_all(folder);
}

// cold: the file's time moves before each load, so the picture is read and decoded every time
// (the first showing of a graph); warm: the same file again (every later repaint of the work
// area: undo, adjustment, clearing a popup), served by the platform's kept pictures, here with
// a toolbar icon drawn before each repaint as the command buttons do.
enum class Run { cold, warm };

void load_and_show(benchmark::State& state, Run run) {
    with_program_and_pictures([&](const fs::path&, const fs::path& picture, const fs::path& icon) {
        int status = 0;
        tessara::LOAD_BMP(picture.string(), 2, 67, status);
        auto time = fs::last_write_time(picture);
        for (auto _ : state) {
            state.PauseTiming();
            if (run == Run::cold) {
                time += std::chrono::seconds(1);
                fs::last_write_time(picture, time);
            }
            tessara::LOAD_BMP(icon.string(), 300, 5, status);
            state.ResumeTiming();
            tessara::LOAD_BMP(picture.string(), 2, 67, status);
            QCoreApplication::processEvents();  // the repaint that shows it
        }
        if (status != 0) state.SkipWithError("the bitmap was not drawn");
    });
}

// Undo of the last of 1504 marks spread over the work area, the picture already shown once.
void undo_with_all_marks(benchmark::State& state) {
    with_program_and_pictures([&](const fs::path& folder, const fs::path& picture, const fs::path&) {
        tessara::DigitizingState& s = tessara::DIGITIZING_STATE;
        s.LANGUAGE_CODE = tessara::kEnglish;
        s.START_DIRECTORY = folder.string();
        s.BITMAP_PATH = picture.string();
        s.BITMAP_LOADED = 1;
        s.POINT_COLOR = 0x0000FF;
        s.BAND_COLOR = 0xFFFFFF;
        const auto place_mark = [&](int i) {
            s.MARK_X(i) = 10 + (i * 37) % 1160;
            s.MARK_Y(i) = 80 + (i * 53) % 800;
            s.VALUE_X(i) = static_cast<float>(i) * 0.25f;
            s.VALUE_Y(i) = static_cast<float>(i % 97);
        };
        for (int i = 1; i <= tessara::kMaxMarks; ++i) place_mark(i);
        int status = 0;
        tessara::LOAD_BMP(picture.string(), 2, 67, status);
        for (auto _ : state) {
            state.PauseTiming();
            place_mark(tessara::kMaxMarks);
            s.MARK_COUNT = tessara::kMaxMarks;
            state.ResumeTiming();
            tessara::RESULTADOS_DLG();
            QCoreApplication::processEvents();  // the repaint that shows it
        }
        if (status != 0 || s.MARK_COUNT != tessara::kMaxMarks - 1)
            state.SkipWithError("the picture was not drawn or the mark not undone");
    });
}
BENCHMARK(undo_with_all_marks)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_CAPTURE(load_and_show, cold_4000x3000, Run::cold)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(load_and_show, warm_4000x3000, Run::warm)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();

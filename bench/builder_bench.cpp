// Time of one full BUILD_CURVE_FILES: the fit input, fit result and interval file read, 2p + 2
// model evaluations over 500 grid points, the bands, and the six files written.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "vektrum/curves/curve_builder.h"
#include "vektrum/expressions/parser_state.h"
#include "vektrum/expressions/user_model.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDataPoints = 20;
constexpr int kParameters = 7;

// Binary mode keeps each "\n" a single line feed, and trunc replaces any earlier content.
void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string repeated(const std::string& value, int count) {
    std::string line;
    for (int i = 0; i < count; ++i) line += " " + value;
    return line + "\n";
}

// A fit input for model K with seven parameters, and its fit result.
void write_fit_files(const fs::path& folder, int model_number) {
    std::string data = "Benchmark fit\n labels\n\n\n";
    data += " " + std::to_string(kDataPoints) + "\n 1\n " + std::to_string(kParameters) + "\n";
    data += " x\n ---\n" + repeated("1.5", kDataPoints) + " ux\n ---\n" + repeated("0.0", kDataPoints);
    data += " y\n ---\n" + repeated("2.5", kDataPoints) + " uy\n ---\n" + repeated("0.1", kDataPoints);
    // Seven start values, one per parameter, matching kParameters.
    data += " start\n ---\n 1.0 0.5 0.25 0.125 0.0625 0.03125 0.015625\n";
    data += " iterations\n 50\n  0.1000E-05\n options\n 0\n 1\n 0\n 0\n";
    // The model number is the last line, so it alone separates the two benchmarks.
    data += " " + std::to_string(model_number) + "\n";
    write_file(folder / "DADOS.DAD", data);

    // Seven fitted values, then a 7 x 7 matrix with 1.0E-04 on the diagonal and 2.0E-06 elsewhere,
    // then a single value.
    std::string result = " 1.1 -0.45 0.27 -0.13 0.061 -0.032 0.0155\n";
    for (int a = 1; a <= kParameters; ++a) {
        for (int b = 1; b <= kParameters; ++b)
            result += a == b ? " 1.0E-04" : " 2.0E-06";
        result += "\n";
    }
    result += " 0.05\n";
    write_file(folder / "SOAIS.DAD", result);
    // The range 0.1 to 3.0 and the count 500 set the grid that the build evaluates.
    write_file(folder / "INIFIM.D", " 0.1 3.0\n 500\n");
    // The formula uses the seven letters a to g, one per parameter.
    write_file(folder / "iteste.npa",
               " 1 0\nY(x) =  a+b*x+c*x*x+d*exp(-e*x)+f*sin(g*x)\n");
}

// Owns a fresh temporary folder holding the input files and keeps it current while it lives.
class BuildFolder {
public:
    explicit BuildFolder(int model_number) {
        // mkdtemp replaces the trailing XXXXXX in the buffer itself, so path_ takes the changed
        // text.
        std::string pattern = (fs::temp_directory_path() / "builder-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        write_fit_files(path_, model_number);
        previous_ = fs::current_path();
        fs::current_path(path_);
    }
    ~BuildFolder() {
        // The old folder is made current again before the temporary one is removed.
        fs::current_path(previous_);
        fs::remove_all(path_);
    }

private:
    fs::path path_;
    fs::path previous_;
};

void run_builds(benchmark::State& state, int model_number) {
    BuildFolder folder(model_number);
    // Both global states are reset, so neither benchmark sees what the other left behind.
    vektrum::PARSER_STATE = {};
    vektrum::USER_MODEL_STATE = {};
    for (auto _ : state) vektrum::BUILD_CURVE_FILES();
}

// Model 53: A + B·x + ... + G·x⁶, the built-in model with seven parameters.
void BM_BuildSevenParameterModel(benchmark::State& state) { run_builds(state, 53); }
void BM_BuildUserFormula(benchmark::State& state) { run_builds(state, 0); }

BENCHMARK(BM_BuildSevenParameterModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildUserFormula)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

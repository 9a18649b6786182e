// Time per point of the built-in models, over the curve builder's largest grid of 500 points.
// The counter "per_point" is the time of one point (printed with its SI prefix, n = ns).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "vektrum/models/model_library.h"

namespace {

using vektrum::CurveArray;
using vektrum::ParameterVector;

constexpr int kPoints = 500;

// An even grid over 0.1 to 3 and parameters of a fitted-curve size: no model fails there.
CurveArray grid() {
    CurveArray x;
    for (int i = 1; i <= kPoints; ++i) x(i) = 0.1 + (3.0 - 0.1) * (i - 1) / (kPoints - 1);
    return x;
}

ParameterVector fitted_parameters() {
    ParameterVector p;
    const double values[] = {1.0, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.015625, 0, 0, 0};
    for (int k = 1; k <= 10; ++k) p(k) = values[k - 1];
    return p;
}

void set_per_point(benchmark::State& state, std::int64_t points_per_iteration) {
    state.counters["per_point"] = benchmark::Counter(
        static_cast<double>(points_per_iteration), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_OneModel(benchmark::State& state) {
    const auto k = static_cast<std::int32_t>(state.range(0));
    const CurveArray x = grid();
    const ParameterVector p = fitted_parameters();
    CurveArray y;
    for (auto _ : state) {
        vektrum::EVAL_MODEL(kPoints, k, 0.0f, 0.0f, p, y, x);
        benchmark::DoNotOptimize(y);
    }
    set_per_point(state, kPoints);
}
BENCHMARK(BM_OneModel)->DenseRange(1, 208);

void BM_AllModels(benchmark::State& state) {
    const CurveArray x = grid();
    const ParameterVector p = fitted_parameters();
    CurveArray y;
    for (auto _ : state) {
        for (std::int32_t k = 1; k <= 208; ++k) {
            vektrum::EVAL_MODEL(kPoints, k, 0.0f, 0.0f, p, y, x);
            benchmark::DoNotOptimize(y);
        }
    }
    set_per_point(state, std::int64_t{208} * kPoints);
}
BENCHMARK(BM_AllModels);

}  // namespace

BENCHMARK_MAIN();

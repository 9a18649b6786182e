// EVAL_MODEL as a whole: which points it writes, what the formulas read, the end of an
// evaluation at a failing point, unknown model numbers and the user model's branch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>

#include "model_test_support.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/units.h"
#include "vektrum/models/builtin_models.h"
#include "vektrum/expressions/parser_state.h"
#include "vektrum/expressions/user_model.h"

namespace {

using namespace models_test;
using vektrum::CurveArray;
using vektrum::EVAL_MODEL;
using vektrum::ParameterVector;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Marks points the evaluation must leave alone; compared exactly.
constexpr double kUntouched = -12345.25;

CurveArray filled(double value) {
    CurveArray a;
    a.fill(value);
    return a;
}

// Uses 1-based points: x(i) = 0.05·i − 3, so x(1) = −2.95 and x(500) = 22.
CurveArray sample_x() {
    CurveArray x;
    for (std::ptrdiff_t i = 1; i <= 500; ++i) x(i) = 0.05 * static_cast<double>(i) - 3.0;
    return x;
}

TEST(EvalModel, EveryModelNumberHasItsFormula) {
    const vektrum::BuiltinModelTable& models = vektrum::builtin_models();
    // Slot 0 has no built-in formula; model 0 goes to the user formula.
    EXPECT_EQ(models[0], nullptr);
    for (std::int32_t k = 1; k <= 208; ++k) EXPECT_NE(models[k], nullptr) << "model " << k;
}

TEST(EvalModel, NoPointsLeavesYUntouched) {
    const ParameterVector p = parameters({1.5, 2, 3, 4});
    const CurveArray x = sample_x();
    // Zero and negative counts both mean there are no points.
    for (std::int32_t n : {0, -5}) {
        for (std::int32_t k : {1, 22, 208, 0}) {
            CurveArray y = filled(kUntouched);
            // With K = 0 this would stop on the missing model file if it were read.
            EVAL_MODEL(n, k, 0.0f, 0.0f, p, y, x);
            EXPECT_EQ(y, filled(kUntouched)) << "n " << n << " k " << k;
        }
    }
    // Even K = 0 compiled nothing, so the model file was never read.
    EXPECT_FALSE(vektrum::USER_MODEL_STATE.compiled);
}

TEST(EvalModel, WritesExactlyTheFirstNPoints) {
    const ParameterVector p = parameters({2, 3});
    const CurveArray x = sample_x();
    for (std::int32_t n : {1, 7, 500}) {
        CurveArray y = filled(kUntouched);
        EVAL_MODEL(n, 6, 0.0f, 0.0f, p, y, x);
        for (std::ptrdiff_t i = 1; i <= 500; ++i) {
            // Model 6 with A = 2, B = 3 gives 2x + 3, e.g. x(1) = −2.95 gives −2.9.
            const double expected = i <= n ? 2.0 * x(i) + 3.0 : kUntouched;
            ASSERT_EQ(y(i), expected) << "n " << n << " point " << i;
        }
    }
}

TEST(EvalModel, ModelOneIsAEverywhere) {
    CurveArray x = sample_x();
    // Model 1 returns A even at infinite, NaN and zero arguments.
    x(1) = kInf;
    x(2) = kNaN;
    x(3) = 0.0;
    CurveArray y;
    EVAL_MODEL(500, 1, 0.0f, 0.0f, parameters({-2.75, 9, 9}), y, x);
    EXPECT_EQ(y, filled(-2.75));
}

// H, I and J and the two model extra values take part in no built-in model; G does in 53.
TEST(EvalModel, FormulasReadOnlyTheirParameters) {
    const CurveArray x = sample_x();
    const ParameterVector base = parameters({1.25, 0.5, 0.75, -0.5, 0.25, 1.5, -1.0});
    ParameterVector changed = base;
    changed(8) = 3.5;
    changed(9) = -7.0;
    changed(10) = 1e10;
    // Lets failing calls return, so models that fail at some points still finish all 500.
    RecordingHook hook(HookMode::kContinue);
    for (std::int32_t k = 1; k <= 208; ++k) {
        CurveArray y_base;
        CurveArray y_changed;
        EVAL_MODEL(500, k, 0.0f, 0.0f, base, y_base, x);
        EVAL_MODEL(500, k, 11.5f, -3.25f, changed, y_changed, x);
        for (std::ptrdiff_t i = 1; i <= 500; ++i)
            ASSERT_TRUE(same_double(y_base(i), y_changed(i))) << "model " << k << " point " << i;
    }

    ParameterVector other_g = base;
    other_g(7) = 2.0;
    // Of models 52 and 53, only 53 depends on G.
    EXPECT_NE(model_value(53, base, 2.0), model_value(53, other_g, 2.0));
    EXPECT_EQ(model_value(52, base, 2.0), model_value(52, other_g, 2.0));
}

TEST(EvalModel, ModelsOneHundredFiftyAndOneHundredFiftyFiveAgree) {
    const CurveArray x = sample_x();
    // Two parameter sets, one with a negative A.
    for (const ParameterVector& p : {parameters({1.5, 0.7}), parameters({-2, 3.5})}) {
        CurveArray y150;
        CurveArray y155;
        EVAL_MODEL(500, 150, 0.0f, 0.0f, p, y150, x);
        EVAL_MODEL(500, 155, 0.0f, 0.0f, p, y155, x);
        EXPECT_EQ(y150, y155);
    }
}

// The handler never returns: the failing point and the points after it get no value.
TEST(EvalModel, AFailingFunctionEndsTheEvaluationAtItsPoint) {
    CurveArray x = filled(1.0);
    x(1) = 2.0;
    // Point 2 makes model 22 call log(0), which is reported as a singularity.
    x(2) = 0.0;
    x(3) = 3.0;
    CurveArray y = filled(kUntouched);
    // The stop hook throws MathFailure, leaving the evaluation at point 2.
    RecordingHook hook(HookMode::kStop);
    try {
        EVAL_MODEL(3, 22, 0.0f, 0.0f, parameters({1, 1}), y, x);
        ADD_FAILURE() << "log(0) was not reported";
    } catch (const MathFailure& failure) {
        EXPECT_EQ(failure.report.name, "log");
        EXPECT_EQ(failure.report.kind, platform::kSingularity);
    }
    // Point 1 was finished before the failure.
    EXPECT_EQ(y(1), 1.0 + at_run_time(std::log, 2.0));
    EXPECT_EQ(y(2), kUntouched);
    EXPECT_EQ(y(3), kUntouched);
}

TEST(EvalModel, AnUnknownModelNumberEndsTheProgramNamingIt) {
    std::string reported;
    // Captures the fatal report's text and turns program exit into an exception, so the loop can
    // go on after each unknown number.
    platform::set_fatal_report_sink(
        [&](const std::string&, const std::string& text) { reported = text; });
    platform::set_exit_hook([](int status) { throw platform::ProgramExit{status}; });
    // Covers a negative number, the first past the last model (208) and a far one.
    for (std::int32_t k : {-1, 209, 100000}) {
        CurveArray y = filled(kUntouched);
        int status = -1;
        try {
            EVAL_MODEL(3, k, 0.0f, 0.0f, parameters({1}), y, sample_x());
        } catch (const platform::ProgramExit& end) {
            status = end.status;
        }
        EXPECT_EQ(status, 1) << k;
        EXPECT_NE(reported.find(std::to_string(k)), std::string::npos) << reported;
        // y is untouched, so the number is checked before any point is written.
        EXPECT_EQ(y, filled(kUntouched));
    }
    // Resets both hooks so later tests exit and report normally.
    platform::set_exit_hook(nullptr);
    platform::set_fatal_report_sink(nullptr);
}

// Model 0 hands every point to the user's formula, compiled at the first point.
TEST(EvalModel, ModelZeroEvaluatesTheUserFormula) {
    namespace fs = std::filesystem;
    const fs::path previous = fs::current_path();
    std::random_device seed;
    // Two random_device draws make the folder name unlikely to clash with another run.
    const fs::path folder =
        fs::temp_directory_path() / ("models_user_" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(folder);
    // The model file is then created in, and read from, this folder.
    fs::current_path(folder);
    // The formula reads a and j, so with p(1) = 2 and p(10) = 0.5 it gives 2x + 0.5.
    std::ofstream(vektrum::kModelFileName, std::ios::binary) << "1 0\nY =     a*x+j\n";

    // Cleared so the formula is compiled from this file at the first point.
    vektrum::USER_MODEL_STATE = {};
    vektrum::PARSER_STATE = {};
    CurveArray x = sample_x();
    CurveArray y = filled(kUntouched);
    const ParameterVector p = parameters({2, 0, 0, 0, 0, 0, 0, 0, 0, 0.5});
    EVAL_MODEL(3, 0, 0.0f, 0.0f, p, y, x);

    // Closes all units before the folder is removed, so no unit still has the model file open.
    platform::close_all_units();
    fs::current_path(previous);
    fs::remove_all(folder);
    // Cleared again so later tests find no compiled user model.
    vektrum::USER_MODEL_STATE = {};
    vektrum::PARSER_STATE = {};

    // For example, x(1) = −2.95 gives y(1) = −5.4; point 4 lies past n = 3 and stays untouched.
    for (std::ptrdiff_t i = 1; i <= 3; ++i) EXPECT_EQ(y(i), 2.0 * x(i) + 0.5);
    EXPECT_EQ(y(4), kUntouched);
}

}  // namespace

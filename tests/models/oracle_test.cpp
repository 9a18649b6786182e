// Each built-in model written as a formula of our own expression parser (tests/models/data)
// and compiled like a user model: wherever no function fails, the parser's value and
// EVAL_MODEL's agree to the last bit; where one fails, both make the same failing calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model_test_support.h"
#include "vektrum/expressions/parser_entry.h"
#include "vektrum/expressions/parser_evaluator.h"
#include "vektrum/expressions/parser_state.h"

namespace {

using namespace models_test;

// One usable data line: the model number and its formula, read as the line's first two
// whitespace-separated fields, so a formula holds no spaces.
struct FormulaLine {
    std::int32_t model;
    std::string formula;
};

// Looks for model_formulas.txt in the folder named by TEST_DATA_DIR, or in data under the working
// directory when that variable is unset. Blank lines and lines starting with # are skipped; an
// unreadable file gives an empty list, which the test's count of 208 then rejects.
std::vector<FormulaLine> read_formulas() {
    const char* folder = std::getenv("TEST_DATA_DIR");
    std::ifstream file(std::string(folder ? folder : "data") + "/model_formulas.txt");
    std::vector<FormulaLine> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        FormulaLine entry;
        fields >> entry.model >> entry.formula;
        lines.push_back(entry);
    }
    return lines;
}

// The order matches the value array built in the test: x and x1 both receive x, then a to j
// receive parameters A to J, so index 2 holds A.
const std::array<vektrum::VariableName, 12> kNames = {
    vektrum::VariableName("x"), vektrum::VariableName("x1"), vektrum::VariableName("a"),
    vektrum::VariableName("b"), vektrum::VariableName("c"),  vektrum::VariableName("d"),
    vektrum::VariableName("e"), vektrum::VariableName("f"),  vektrum::VariableName("g"),
    vektrum::VariableName("h"), vektrum::VariableName("i"),  vektrum::VariableName("j")};

// Clears the shared parser state first so no earlier formula's code or constants carry over, pads
// the text with blanks to 255 characters, and returns the trimmed status, which the test expects
// to read ok; the compiled code stays in PARSER_STATE for PARSER_EVALUATE.
std::string compile(const std::string& formula) {
    vektrum::PARSER_STATE = {};
    std::string text = formula;
    text.resize(255, ' ');
    vektrum::ParserStatus status;
    vektrum::PARSER_INIT(text, kNames, status);
    return std::string(status.trimmed());
}

// A fixed pseudo-random sequence (splitmix64), the same on every platform.
class Sequence {
public:
    // Advances the state by a fixed step and mixes it; the top 53 bits, scaled by 2^-53, give a
    // fraction in [0, 1), which is stretched onto [low, high), e.g. [-3, 3) for parameters.
    double uniform(double low, double high) {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return low + (high - low) * (static_cast<double>(z >> 11) * 0x1.0p-53);
    }

private:
    // A fixed seed: every run draws the same parameter sets and points, so a failure repeats.
    std::uint64_t state_ = 20240611;
};

struct Samples {
    std::vector<std::array<double, 10>> parameter_sets;
    std::vector<double> xs;
};

// Six hand-picked parameter sets plus 30 random ones with all ten values in [-3, 3), and 15 fixed
// x values plus 10 from [-5, 5) and 10 from [0, 4): 36 sets times 35 points gives 1260 evaluations
// per model.
Samples make_samples() {
    Samples s;
    s.parameter_sets = {
        {0.8, 0.6, 0.4, 0.3, 0.2, 0.1, 0.05, 7, 8, 9},
        {2, -0.5, 1.5, -1, 0.25, -2, 3, 7, 8, 9},
        {9, 1, 0.5, 2, -3, 0.5, -0.25, 7, 8, 9},
        {-1.5, 2.5, -0.75, 0.5, 1, 1.5, 2, 7, 8, 9},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {25, 0.5, 2, -0.5, 1, 0, 1, 0, 0, 0},
    };
    Sequence random;
    for (int n = 0; n < 30; ++n) {
        std::array<double, 10> p;
        for (double& v : p) v = random.uniform(-3.0, 3.0);
        s.parameter_sets.push_back(p);
    }
    s.xs = {-3.5, -2, -1, -0.5, -0.25, 0, 0.1, 0.5, 1, 1.5, 2, 2.5, 3, 7.25, 25};
    for (int n = 0; n < 10; ++n) s.xs.push_back(random.uniform(-5.0, 5.0));
    for (int n = 0; n < 10; ++n) s.xs.push_back(random.uniform(0.0, 4.0));
    return s;
}

// Only names and kinds, sorted, so the comparison ignores the order of the failing calls and their
// arguments.
std::vector<std::pair<std::string, std::int32_t>> sorted_reports() {
    std::vector<std::pair<std::string, std::int32_t>> list;
    for (const Report& r : reports) list.emplace_back(r.name, r.kind);
    std::sort(list.begin(), list.end());
    return list;
}

TEST(ModelOracle, EveryModelAgreesWithItsFormulaCompiledByTheParser) {
    const std::vector<FormulaLine> formulas = read_formulas();
    ASSERT_EQ(formulas.size(), 208u);
    const Samples samples = make_samples();
    // kContinue lets each failing call return its result, so both evaluations run to the end and
    // every failing call of each is recorded.
    RecordingHook hook(HookMode::kContinue);

    for (std::size_t line = 0; line < formulas.size(); ++line) {
        const FormulaLine& f = formulas[line];
        ASSERT_EQ(f.model, static_cast<std::int32_t>(line + 1)) << "data file out of order";
        SCOPED_TRACE(testing::Message() << "model " << f.model << ": " << f.formula);
        ASSERT_EQ(compile(f.formula), "ok");

        int compared = 0;
        int failures = 0;
        for (const auto& set : samples.parameter_sets) {
            vektrum::ParameterVector p;
            for (std::ptrdiff_t k = 1; k <= 10; ++k) p(k) = set[static_cast<std::size_t>(k - 1)];
            for (double x : samples.xs) {
                reports.clear();
                const double from_library = model_value(f.model, p, x);
                const auto library_reports = sorted_reports();

                std::array<double, 12> values{x, x};
                std::copy(set.begin(), set.end(), values.begin() + 2);
                reports.clear();
                const double from_parser = vektrum::PARSER_EVALUATE(values);
                const auto parser_reports = sorted_reports();

                ASSERT_EQ(library_reports, parser_reports) << "x = " << x;
                // At a failing point only the failing calls are compared, not the values.
                if (!library_reports.empty()) {
                    ++failures;
                    continue;
                }
                ++compared;
                ASSERT_TRUE(same_double(from_library, from_parser))
                    << "x = " << x << ": " << from_library << " against " << from_parser;
            }
        }
        // Enough points outside every formula's failures to make the comparison count.
        EXPECT_GE(compared, 100) << failures << " points failed";
    }
    // Cleared so later tests start from an empty parser.
    vektrum::PARSER_STATE = {};
}

}  // namespace

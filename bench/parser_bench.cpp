// Evaluation speed of our compiled postfix code beside muparser's, expression by expression,
// in one run. After the usual table it prints our time divided by muparser's (target: at most 1).
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "vektrum/expressions/parser_entry.h"
#include "vektrum/expressions/parser_evaluator.h"
#include "vektrum/expressions/parser_state.h"

namespace {

// The same expression in each parser's syntax, and the values of x, x1 and a to j. Ours knows
// those names only; muparser also reads p as c, b1 as b and b2 as d.
struct Expression {
    const char* ours;
    const char* muparser;
    std::array<double, 12> values;
};

constexpr double kX = 1.3, kA = 1.7, kB = 3.3, kPi = 3.141592653589793, kB1 = 2.25, kB2 = 0.5;

const std::array<Expression, 7> kExpressions = {{
    {"a+5", "a+5", {kX, kX, kA, kB, kPi}},
    {"(a^2/sin(2*c/b))-a/2", "(a^2/sin(2*p/b))-a/2", {kX, kX, kA, kB, kPi}},
    {"sqrt(a^1.5+a^2.5)", "sqrt(a^1.5+a^2.5)", {kX, kX, kA, kB, kPi}},
    {"(1/(a+1)+2/(a+2)+3/(a+3))", "(1/(a+1)+2/(a+2)+3/(a+3))", {kX, kX, kA, kB, kPi}},
    {"b*(1-exp(-d*x))", "b1*(1-exp(-b2*x))", {kX, kX, 0, kB1, 0, kB2}},
    {"a+b*x+c*x^2+d*x^3+e*x^4", "a+b*x+c*x^2+d*x^3+e*x^4", {kX, kX, kA, kB, kPi, -0.25, 0.125}},
    {"a*exp(-b*x)+c", "a*exp(-b*x)+c", {kX, kX, kB1, kB2, kA}},
}};

// Names x, x1, a to j; values in that order.
const std::array<vektrum::VariableName, 12> kNames = {
    vektrum::VariableName("x"), vektrum::VariableName("x1"), vektrum::VariableName("a"),
    vektrum::VariableName("b"), vektrum::VariableName("c"),  vektrum::VariableName("d"),
    vektrum::VariableName("e"), vektrum::VariableName("f"),  vektrum::VariableName("g"),
    vektrum::VariableName("h"), vektrum::VariableName("i"),  vektrum::VariableName("j")};

bool compile_ours(const char* formula) {
    vektrum::PARSER_STATE = {};
    std::string text = formula;
    text.resize(255, ' ');
    vektrum::ParserStatus status;
    vektrum::PARSER_INIT(text, kNames, status);
    return status.trimmed() == "ok";
}

struct MuParser {
    mu::Parser parser;
    std::array<double, 12> v;

    MuParser(const char* formula, const std::array<double, 12>& values) : v(values) {
        const char* names[] = {"x", "x1", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
        for (std::size_t k = 0; k < v.size(); ++k) parser.DefineVar(names[k], &v[k]);
        parser.DefineVar("p", &v[4]);
        parser.DefineVar("b1", &v[3]);
        parser.DefineVar("b2", &v[5]);
        parser.SetExpr(formula);
    }
};

bool same_value(double ours, double theirs) {
    return std::fabs(ours - theirs) <= 1e-14 * std::fabs(theirs);
}

// Both parsers must agree before either is timed.
bool values_agree(std::size_t expression, benchmark::State& state) {
    if (!compile_ours(kExpressions[expression].ours)) {
        state.SkipWithError("our parser refused the expression");
        return false;
    }
    const double ours = vektrum::PARSER_EVALUATE(kExpressions[expression].values);
    MuParser mu(kExpressions[expression].muparser, kExpressions[expression].values);
    const double theirs = mu.parser.Eval();
    if (!same_value(ours, theirs)) {
        state.SkipWithError(("values differ: " + std::to_string(ours) + " and " +
                             std::to_string(theirs)).c_str());
        return false;
    }
    return true;
}

void evaluate_ours(benchmark::State& state, std::size_t expression) {
    if (!values_agree(expression, state)) return;
    compile_ours(kExpressions[expression].ours);
    const std::array<double, 12> values = kExpressions[expression].values;
    for (auto _ : state) benchmark::DoNotOptimize(vektrum::PARSER_EVALUATE(values));
}

void evaluate_muparser(benchmark::State& state, std::size_t expression) {
    if (!values_agree(expression, state)) return;
    MuParser mu(kExpressions[expression].muparser, kExpressions[expression].values);
    mu.parser.Eval();  // the first call compiles to muparser's bytecode
    for (auto _ : state) benchmark::DoNotOptimize(mu.parser.Eval());
}

// The best of several repetitions: the least disturbed by other work on the machine.
double least(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// The usual console table, then per expression the ratio of our time to muparser's, of the
// medians of the repetitions and of their minimums.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports)
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate)
                cpu_time_[run.aggregate_name][run.run_name.function_name] =
                    run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(reports);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nour time / muparser time (target <= 1.0)\n");
        std::printf("  %-28s %6s %6s\n", "", "median", "min");
        for (std::size_t e = 0; e < kExpressions.size(); ++e) {
            const std::string n = std::to_string(e + 1);
            const double median = ratio("median", n), min = ratio("min", n);
            if (median > 0) std::printf("  %-28s %6.2f %6.2f\n", kExpressions[e].ours, median, min);
        }
    }

private:
    // 0 when either time is missing (a skipped benchmark).
    double ratio(const std::string& aggregate, const std::string& n) {
        std::map<std::string, double>& times = cpu_time_[aggregate];
        const auto ours = times.find("ours/" + n);
        const auto theirs = times.find("muparser/" + n);
        if (ours == times.end() || theirs == times.end()) return 0;
        return ours->second / theirs->second;
    }

    std::map<std::string, std::map<std::string, double>> cpu_time_;  // by aggregate, then name
};

}  // namespace

int main(int argc, char** argv) {
    for (std::size_t e = 0; e < kExpressions.size(); ++e) {
        const std::string n = std::to_string(e + 1);
        for (auto* b : {benchmark::RegisterBenchmark(("ours/" + n).c_str(), evaluate_ours, e),
                        benchmark::RegisterBenchmark(("muparser/" + n).c_str(), evaluate_muparser, e)})
            b->ReportAggregatesOnly(true)->ComputeStatistics("min", least);
    }
    // Repetitions of both parsers interleave in random order, so that a slow phase of the
    // machine (a frequency ramp, other work) does not fall on one side only.
    // Nine repetitions unless the command line asks for another number.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char repetitions[] = "--benchmark_repetitions=9";
    args.insert(args.begin() + 1, {interleave, repetitions});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

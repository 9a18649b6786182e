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

#include "vektrum/parser/parser_entry.h"
#include "vektrum/parser/parser_evaluator.h"
#include "vektrum/parser/parser_state.h"

namespace {

// The same expression in each parser's syntax. Ours knows x, x1 and a to j only, so muparser's
// p (holding pi), b1 and b2 become c, b and d.
struct Expression {
    const char* ours;
    const char* muparser;
};
const std::array<Expression, 5> kExpressions = {{
    {"a+5", "a+5"},
    {"(a^2/sin(2*c/b))-a/2", "(a^2/sin(2*p/b))-a/2"},
    {"sqrt(a^1.5+a^2.5)", "sqrt(a^1.5+a^2.5)"},
    {"(1/(a+1)+2/(a+2)+3/(a+3))", "(1/(a+1)+2/(a+2)+3/(a+3))"},
    {"b*(1-exp(-d*x))", "b1*(1-exp(-b2*x))"},
}};

constexpr double kX = 1.3, kA = 1.7, kB = 3.3, kPi = 3.141592653589793, kB1 = 2.25, kB2 = 0.5;

// Names x, x1, a to j; values in that order.
const std::array<vektrum::VariableName, 12> kNames = {
    vektrum::VariableName("x"), vektrum::VariableName("x1"), vektrum::VariableName("a"),
    vektrum::VariableName("b"), vektrum::VariableName("c"),  vektrum::VariableName("d"),
    vektrum::VariableName("e"), vektrum::VariableName("f"),  vektrum::VariableName("g"),
    vektrum::VariableName("h"), vektrum::VariableName("i"),  vektrum::VariableName("j")};

std::array<double, 12> our_values(std::size_t expression) {
    // Expression 5 reads b1 and b2 from b and d; the others read a, b and pi from a, b and c.
    if (expression == 4) return {kX, kX, 0, kB1, 0, kB2, 0, 0, 0, 0, 0, 0};
    return {kX, kX, kA, kB, kPi, 0, 0, 0, 0, 0, 0, 0};
}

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
    double x = kX, a = kA, b = kB, p = kPi, b1 = kB1, b2 = kB2;

    explicit MuParser(const char* formula) {
        parser.DefineVar("x", &x);
        parser.DefineVar("a", &a);
        parser.DefineVar("b", &b);
        parser.DefineVar("p", &p);
        parser.DefineVar("b1", &b1);
        parser.DefineVar("b2", &b2);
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
    const double ours = vektrum::PARSER_EVALUATE(our_values(expression));
    MuParser mu(kExpressions[expression].muparser);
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
    const std::array<double, 12> values = our_values(expression);
    for (auto _ : state) benchmark::DoNotOptimize(vektrum::PARSER_EVALUATE(values));
}

void evaluate_muparser(benchmark::State& state, std::size_t expression) {
    if (!values_agree(expression, state)) return;
    MuParser mu(kExpressions[expression].muparser);
    mu.parser.Eval();  // the first call compiles to muparser's bytecode
    for (auto _ : state) benchmark::DoNotOptimize(mu.parser.Eval());
}

// The best of several repetitions: the least disturbed by other work on the machine.
double least(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

// The usual console table, then the ratio of our best time to muparser's per expression.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports)
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "min")
                cpu_time_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(reports);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nour time / muparser time (target <= 1.0)\n");
        for (std::size_t e = 0; e < kExpressions.size(); ++e) {
            const std::string n = std::to_string(e + 1);
            const auto ours = cpu_time_.find("ours/" + n);
            const auto theirs = cpu_time_.find("muparser/" + n);
            if (ours == cpu_time_.end() || theirs == cpu_time_.end()) continue;
            std::printf("  %-28s %.2f\n", kExpressions[e].ours, ours->second / theirs->second);
        }
    }

private:
    std::map<std::string, double> cpu_time_;
};

}  // namespace

int main(int argc, char** argv) {
    for (std::size_t e = 0; e < kExpressions.size(); ++e) {
        const std::string n = std::to_string(e + 1);
        for (auto* b : {benchmark::RegisterBenchmark(("ours/" + n).c_str(), evaluate_ours, e),
                        benchmark::RegisterBenchmark(("muparser/" + n).c_str(), evaluate_muparser, e)})
            b->Repetitions(7)->ReportAggregatesOnly(true)->ComputeStatistics("min", least);
    }
    // Repetitions of both parsers interleave in random order, so that a slow phase of the
    // machine (a frequency ramp, other work) does not fall on one side only.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

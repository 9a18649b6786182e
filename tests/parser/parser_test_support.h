#pragma once
// Helpers of the parser tests: compile a formula with the user model's variable names, read
// the code back, and intercept message boxes and the end of the program.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "vektrum/expressions/parser_entry.h"
#include "vektrum/expressions/parser_evaluator.h"
#include "vektrum/expressions/parser_state.h"

namespace parser_test {

inline const std::array<vektrum::VariableName, 12> kUserNames = {
    vektrum::VariableName("x"), vektrum::VariableName("x1"), vektrum::VariableName("a"),
    vektrum::VariableName("b"), vektrum::VariableName("c"),  vektrum::VariableName("d"),
    vektrum::VariableName("e"), vektrum::VariableName("f"),  vektrum::VariableName("g"),
    vektrum::VariableName("h"), vektrum::VariableName("i"),  vektrum::VariableName("j")};

// Compiles `formula` in a fresh parser from a 255-character text; returns the status without
// its trailing blanks. `prepared` receives the text as PARSER_INIT left it.
inline std::string compile(const std::string& formula, std::string* prepared = nullptr) {
    vektrum::PARSER_STATE = {};
    std::string text = formula;
    text.resize(std::max<std::size_t>(255, text.size()), ' ');
    vektrum::ParserStatus status;
    vektrum::PARSER_INIT(text, kUserNames, status);
    if (prepared) *prepared = text.substr(0, text.find_last_not_of(' ') + 1);
    return status.str();
}

inline std::vector<std::int32_t> opcodes() {
    std::vector<std::int32_t> code;
    for (std::int32_t i = 1; i <= vektrum::PARSER_STATE.next_opcode; ++i)
        code.push_back(vektrum::PARSER_STATE.opcodes(i));
    return code;
}

inline std::vector<double> constants() {
    std::vector<double> numbers;
    for (std::int32_t i = 1; i < vektrum::PARSER_STATE.next_constant; ++i)
        numbers.push_back(vektrum::PARSER_STATE.constants(i));
    return numbers;
}

// Values of x, x1, a, b, ... j: x twice, then the parameters.
struct Point {
    double x = 0;
    std::array<double, 10> p{};
};

inline double evaluate(const Point& point) {
    std::array<double, 12> values{};
    values[0] = point.x;
    values[1] = point.x;
    for (std::size_t k = 0; k < 10; ++k) values[k + 2] = point.p[k];
    return vektrum::PARSER_EVALUATE(values);
}

// Captures every message box and turns the end of the program into a ProgramExit exception.
class InterceptedEnd : public ::testing::Test {
protected:
    struct Box {
        std::string text, caption;
        int type;
    };

    void SetUp() override {
        platform::set_message_box_handler(
            [this](const std::string& text, const std::string& caption, int type) {
                boxes.push_back({text, caption, type});
                return platform::MB_RESULT_OK;
            });
        platform::set_exit_hook([](int status) { throw platform::ProgramExit{status}; });
        platform::set_fatal_report_sink([this](const std::string& caption, const std::string& text) {
            fatal_reports.push_back(caption + ": " + text);
        });
        platform::MATHERRQQ(nullptr);
        platform::SETEXITQQ(platform::QWIN_EXITPROMPT);
        vektrum::PARSER_STATE = {};
    }

    void TearDown() override {
        platform::MATHERRQQ(nullptr);
        platform::set_message_box_handler(nullptr);
        platform::set_exit_hook(nullptr);
        platform::set_fatal_report_sink(nullptr);
        vektrum::PARSER_STATE = {};
    }

    // Runs `action`, which must end the program; returns the exit status.
    template <typename Action>
    int exit_status_of(Action action) {
        try {
            action();
        } catch (const platform::ProgramExit& end) {
            return end.status;
        }
        ADD_FAILURE() << "the program did not end";
        return -1;
    }

    std::vector<Box> boxes;
    std::vector<std::string> fatal_reports;
};

}  // namespace parser_test

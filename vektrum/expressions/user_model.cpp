#include "vektrum/expressions/user_model.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/host.h"
#include "platform/runtime/list_io.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/units.h"
#include "vektrum/expressions/lower_case.h"
#include "vektrum/expressions/parser_entry.h"
#include "vektrum/expressions/parser_evaluator.h"

namespace vektrum {

UserModelState USER_MODEL_STATE;

namespace {

// The formula's variables: the point's x (twice, as "x" and "x1"), then parameters A to J.
const std::array<VariableName, 12> kVariableNames = {
    VariableName("x"), VariableName("x1"), VariableName("a"), VariableName("b"),
    VariableName("c"), VariableName("d"),  VariableName("e"), VariableName("f"),
    VariableName("g"), VariableName("h"),  VariableName("i"), VariableName("j")};

// The line after the two leading integers; the file's failures end the program through the
// run-time library's own report.
platform::FixedText<255> read_formula_line() {
    platform::open_unit(kModelFileUnit, kModelFileName, platform::OpenMode::Existing);
    std::int32_t first = 0;
    std::int32_t second = 0;
    platform::read_list(kModelFileUnit, {&first, &second});
    platform::FixedText<255> line;
    platform::read_line(kModelFileUnit, line);
    platform::close_unit(kModelFileUnit);
    return line;
}

[[noreturn]] void end_with_uncompiled_formula(std::string_view formula) {
    const std::size_t first = formula.find_first_not_of(' ');
    const std::string shown(first == std::string_view::npos ? "" : formula.substr(first));
    platform::MESSAGEBOXQQ("The model formula in iteste.npa could not be compiled:\n" + shown,
                           "Attention", platform::MB_ICONEXCLAMATION);
    platform::SETEXITQQ(platform::QWIN_EXITNOPERSIST);
    platform::EXIT(1);
}

void compile_user_formula() {
    UserModelState& u = USER_MODEL_STATE;
    const platform::FixedText<255> line = read_formula_line();
    // The first 8 characters of the line are a prefix; the formula follows.
    const platform::FixedText<255> as_typed(line.view().substr(8));
    u.formula_text = as_typed;
    LOWER_CASE(u.formula_text);
    PARSER_INIT(std::span<char>(u.formula_text.data(), u.formula_text.length()), kVariableNames,
                u.parser_status);
    if (u.parser_status.trimmed() != "ok") end_with_uncompiled_formula(as_typed.trimmed());
    u.compiled = true;
}

}  // namespace

double user_model_value(double x, const ParameterVector& parameters) {
    if (!USER_MODEL_STATE.compiled) compile_user_formula();
    std::array<double, 12> values;
    values[0] = x;
    values[1] = x;
    for (int k = 1; k <= 10; ++k) values[static_cast<std::size_t>(k + 1)] = parameters(k);
    return PARSER_EVALUATE(values);
}

}  // namespace vektrum

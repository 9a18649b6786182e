#pragma once
// The 21 functions of the formula language and the grammar level that compiles a call.
#include <array>
#include <cstdint>
#include <string_view>

#include "vektrum/expressions/parser_state.h"

namespace vektrum {

// Function names in the order PARSE_FUNCTION tests them; the opcode of entry n (from 0) is
// kFirstFunction + n.
inline constexpr std::array<std::string_view, 21> kFunctionNames = {
    "sin",  "cos",   "tan",   "asin", "acos", "atan", "sinh", "cosh", "tanh", "sind", "cosd",
    "tand", "log",   "log10", "nint", "anint", "aint", "exp", "sqrt", "abs",  "floor"};

// Compiles a function name followed by its bracketed argument, or hands the current token to
// PARSE_GROUP when it names no function.
void PARSE_FUNCTION();

}  // namespace vektrum

#pragma once
// Model number 0: the user's formula from the model file, compiled once per run.
#include "platform/runtime/fixed_text.h"
#include "vektrum/model_types.h"
#include "vektrum/expressions/parser_state.h"

namespace vektrum {

// The user model's state for the whole run; tests reset it by assignment
// (USER_MODEL_STATE = {}, together with PARSER_STATE = {}).
struct UserModelState {
    bool compiled = false;                  // set once the formula has compiled, never cleared
    platform::FixedText<255> formula_text;  // as handed to the parser
    ParserStatus parser_status;
};
extern UserModelState USER_MODEL_STATE;

// The model file and the unit it is read on.
inline constexpr const char* kModelFileName = "iteste.npa";
inline constexpr int kModelFileUnit = 47;

// The value of the user's formula at x with parameters A to J. The first call of the run reads
// the model file and compiles the formula; a formula that does not compile is reported in a
// warning box and ends the program with status 1.
double user_model_value(double x, const ParameterVector& parameters);

}  // namespace vektrum

#pragma once
// Vektrum's handler of failing math functions: a warning box naming the function and the kind
// of failure, then the end of the program.
#include <cstdint>

#include "platform/runtime/checked_math.h"

namespace vektrum {

// The math-error hook; it never returns.
[[noreturn]] void MATH_ERROR_HANDLER(const char* name, std::int16_t length,
                                     platform::MathErrorRecord& record,
                                     std::int16_t& return_code);

// Makes MATH_ERROR_HANDLER the run-time library's hook; called once at start-up.
void install_math_error_handler();

}  // namespace vektrum

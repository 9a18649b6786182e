/*
 * Shows a warning box for a failed math function and then ends the program with status 1. The box
 * text names the function and the kind of failure. install_math_error_handler hands
 * MATH_ERROR_HANDLER to the run-time library as its hook.
 */
#include "vektrum/expressions/math_error_handler.h"

#include <string>
#include <string_view>

#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"

namespace vektrum {
namespace {

std::string_view kind_words(std::int32_t kind) {
    switch (kind) {
        case platform::kArgumentDomain: return "Argument domain";
        case platform::kSingularity: return "Argument singularity";
        case platform::kOverflow: return "Overflow range";
        case platform::kUnderflow: return "Underflow range";
        default: return "Loss of precision";  // 5 and 6
    }
}

std::string message_text(const char* name, std::int16_t length, std::int32_t kind) {
    // A kind outside 1 to 6 gives only the first sentence, with no function name and no kind.
    if (kind < 1 || kind > 6) return "A error has occurred!";
    // Never read past the end of the name, whatever length comes with it.
    std::size_t l = 0;
    while (name != nullptr && static_cast<int>(l) < length && name[l] != '\0') ++l;
    // The name is cut at `length` or at its first NUL, whichever comes first: "sqrtx" with length
    // 4 shows "sqrt". A null name or a length of 0 or less shows an empty name.
    const std::string_view function(name != nullptr ? name : "", l);
    std::string text = "A error has occurred!  Function - ";
    text += function;
    text += " - ";
    text += "\n       Error:  ";
    text += kind_words(kind);
    return text;
}

}  // namespace

void MATH_ERROR_HANDLER(const char* name, std::int16_t length, platform::MathErrorRecord& record,
                        std::int16_t& return_code) {
    platform::MESSAGEBOXQQ(message_text(name, length, record.kind), "Attention",
                           platform::MB_ICONEXCLAMATION);
    return_code = 1;
    // A failed computation is no normal end of the program.
    platform::EXIT(1);
}

void install_math_error_handler() { platform::MATHERRQQ(&MATH_ERROR_HANDLER); }

}  // namespace vektrum

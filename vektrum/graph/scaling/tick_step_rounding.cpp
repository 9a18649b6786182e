#include "vektrum/graph/scaling/tick_step_rounding.h"

#include <string>

#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"

namespace vektrum {

// Done in memory: a scratch file would overwrite a user's file of the same name, and a folder
// that cannot be written would end the program.
float round_tick_step(float step) {
    const std::string field = platform::format_E(step, 7, 1);
    float rounded = 0.0f;
    if (platform::read_list_from_text(field, {&rounded}) != 0) return 0.0f;
    return rounded;
}

}  // namespace vektrum

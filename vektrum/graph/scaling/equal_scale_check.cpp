/*
 * Beeps and starts the 1:1 question only when equal_scale_question_due, which also saves both
 * scales, reports it due.
 */
#include "vektrum/graph/scaling/equal_scale_check.h"

#include "platform/gui/desktop.h"
#include "vektrum/graph/scaling/equal_scale_question.h"

namespace vektrum {

std::optional<std::string> equal_scale_check() {
    if (!equal_scale_question_due()) return std::nullopt;
    platform::Beep(400, 100);
    return equal_scale_question_start();
}

}  // namespace vektrum

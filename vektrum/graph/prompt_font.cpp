/*
 * Tries the five font descriptions in order and stops at the first one SETFONT does not answer
 * with -1. If every call returns -1, no description is accepted.
 */
#include "vektrum/graph/prompt_font.h"

#include <initializer_list>
#include <string_view>

#include "platform/gui/drawing.h"

namespace vektrum {

void select_prompt_font() {
    for (std::string_view option : {"t'Arial'h43", "t'times new roman'h46", "t'courier new'h40",
                                    "t'Tahoma'h40", "t'CAC FUTURA CASUAL'h40"})
        if (platform::SETFONT(option) != -1) return;
}

}  // namespace vektrum

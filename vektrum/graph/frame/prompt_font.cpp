/*
 * Passes the prompt font's five descriptions, Arial first and the rest as fallbacks in order, to
 * the platform's font chain.
 */
#include "vektrum/graph/frame/prompt_font.h"

#include "platform/gui/font_chain.h"

namespace vektrum {

void select_prompt_font() {
    platform::set_font_chain({"t'Arial'h43", "t'times new roman'h46", "t'courier new'h40",
                              "t'Tahoma'h40", "t'CAC FUTURA CASUAL'h40"});
}

}  // namespace vektrum

#include "vektrum/graph/scaling/tick_labels.h"

#include <cstdint>

#include "platform/runtime/number_format.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/window_state.h"

namespace vektrum {

ExponentForm x_label_form() {
    if (AXES_1TO1_OPTION == 1) return kE8_2;
    if (WINDOW_STATE.plot_window.numxpixels == kSmallWidth) return kE10_4;
    return kE11_5;
}

// Made in memory from the same field texts a scratch file would carry: such a file would
// overwrite a user's file of its name, and a folder that cannot be written would end the
// program.
std::string tick_label(float tick, ExponentForm form) {
    return platform::format_E(tick, form.width, form.decimals);
}

void make_tick_labels() {
    auto& f = PLOT_FRAME;
    const ExponentForm x_form = x_label_form();
    for (std::int32_t i = 1; i <= f.X_TICK_COUNT; ++i)
        f.X_LABEL(i) = tick_label(f.X_TICK(i), x_form);
    for (std::int32_t i = 1; i <= f.Y_TICK_COUNT; ++i)
        f.Y_LABEL(i) = tick_label(f.Y_TICK(i), kE11_5);
}

}  // namespace vektrum

/*
 * Holds the one shared WindowState and the two 1:1 flags, puts them all back to their start values
 * on request, and fills a plot window request and a reduced frame size from given sizes.
 */
#include "vektrum/graph/window_state.h"

namespace vektrum {

WindowState WINDOW_STATE;
std::atomic<std::int32_t> AXES_1TO1_OPTION{0};
std::atomic<std::int32_t> QUESTION_1TO1_ASKED{0};

void reset_window_state() {
    WINDOW_STATE.graph_mode = kFullRun;
    WINDOW_STATE.plot_window = platform::windowconfig{};
    WINDOW_STATE.redraw_busy_flag = 0;
    WINDOW_STATE.start_folder.clear();
    WINDOW_STATE.texts_file_path.clear();
    WINDOW_STATE.texts_file_outdated = false;
    AXES_1TO1_OPTION = 0;
    QUESTION_1TO1_ASKED = 0;
}

void request_plot_window(platform::windowconfig& config, std::int16_t width,
                         std::int16_t height) {
    config.numxpixels = width;
    config.numypixels = height;
    config.numtextcols = -1;
    config.numtextrows = -1;
    config.numcolors = -1;
    // The title as the main program stores it: the four letters, a NUL, then blanks.
    config.title = std::string_view("PLOT\0", 5);
    config.fontsize = -1;
}

platform::qwinfo reduced_frame_size(const platform::qwinfo& largest) {
    platform::qwinfo reduced = largest;
    reduced.w = static_cast<std::int16_t>(largest.w * double{0.98f});
    // 0.89f widened to double is a little below 0.89, so a largest height of 1000 gives
    // 889.99998... and truncates to 889, while a width of 1000 gives 980.000019... and 980.
    reduced.h = static_cast<std::int16_t>(largest.h * double{0.89f});
    reduced.type = platform::QWIN_SET;
    return reduced;
}

}  // namespace vektrum

#pragma once
// WINDOW_STATE: what the main program, the menu commands and the graph routine share, and the
// two 1:1 flags beside it. The flags that a menu command and the main program may touch from
// both threads are atomic.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/gui/window.h"

namespace vektrum {

// Graph modes: what the next call of GRAPH_2D does.
constexpr std::int32_t kFullRun = 0;
constexpr std::int32_t kGraphDrawn = 1;  // the next call opens the Caption dialog
constexpr std::int32_t kRedraw = 2;

// Plot window widths that the graph routine and the commands tell apart.
constexpr std::int16_t kSmallWidth = 640;
constexpr std::int16_t kNormalWidth = 800;
constexpr std::int16_t kZoomFromSmallWidth = 801;
constexpr std::int16_t kZoomWidth = 1001;
constexpr std::int16_t kSuperzoomWidth = 2401;

struct WindowState {
    std::atomic<std::int32_t> graph_mode{kFullRun};
    platform::windowconfig plot_window;
    std::atomic<std::int32_t> redraw_busy_flag{0};
    // Kept whole: a long start folder must not cut the texts file's name.
    std::string start_folder;
    std::string texts_file_path;
    // True while the texts file holds older texts than the graph shows, its last write having
    // failed: the texts are not read back from it then.
    bool texts_file_outdated = false;
};

extern WindowState WINDOW_STATE;
// 1 when the user asked for axes of equal scale.
extern std::atomic<std::int32_t> AXES_1TO1_OPTION;
// 1 once the equal-scale question was asked in this program run.
extern std::atomic<std::int32_t> QUESTION_1TO1_ASKED;

// Everything back to its start values (program start; tests).
void reset_window_state();

// The plot window request of the main program and the Zoom and Superzoom commands: this size,
// every other field for the platform to choose, title "PLOT".
void request_plot_window(platform::windowconfig& config, std::int16_t width,
                         std::int16_t height);

// The frame's size before it is maximised: 98 % x 89 % of the largest size, truncated. The
// factors are single-precision constants, the product is formed in double precision.
platform::qwinfo reduced_frame_size(const platform::qwinfo& largest);

}  // namespace vektrum

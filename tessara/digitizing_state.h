#pragma once
// DIGITIZING_STATE: Tessara's one record of program state, shared by the main program (program
// thread) and the menu, toolbar and mouse callbacks (message thread). BUSY_FLAG keeps commands
// and the mouse handler apart; it and COMMAND_NUMBER are written by both threads, so atomic.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/runtime/array1.h"
#include "platform/runtime/fixed_text.h"

namespace tessara {

constexpr int kMaxMarks = 1504;  // 4 axis marks and 1500 data points
constexpr int kToolbarButtons = 7;

// BUSY_FLAG values.
constexpr int kIdle = 0;
constexpr int kCommandRunning = 1;
constexpr int kButtonHeld = 100;

// LANGUAGE_CODE values.
constexpr int kPortuguese = 1;
constexpr int kEnglish = 2;

// A text field never assigned holds NUL characters, not blanks.
template <std::size_t N>
platform::FixedText<N> unassigned_text() {
    platform::FixedText<N> text;
    for (std::size_t i = 1; i <= N; ++i) text.at(i) = '\0';
    return text;
}

struct DigitizingState {
    DigitizingState();

    std::int32_t SCREEN_WIDTH = 0;
    std::int32_t SCREEN_HEIGHT = 0;
    std::atomic<std::int32_t> BUSY_FLAG{0};
    std::int32_t BUTTON_WIDTH = 0;
    std::int32_t TOOLBAR_X0 = 0;
    std::atomic<std::int32_t> COMMAND_NUMBER{0};
    std::int32_t BUTTON_COUNT = 0;
    std::int32_t MARK_COUNT = 0;
    platform::Array1<std::int32_t, kMaxMarks> MARK_X;
    platform::Array1<std::int32_t, kMaxMarks> MARK_Y;
    std::int32_t BITMAP_LOADED = 0;
    std::int32_t OFFSET_X = 0;
    std::int32_t OFFSET_Y = 0;
    std::int32_t LANGUAGE_CODE = 0;
    std::int32_t XY_OPTIONS_KEPT = 0;
    std::int32_t PROJECT_NAMED = 0;
    std::int32_t BAND_COLOR = 0;
    std::int32_t POINT_COLOR = 0;
    float XMIN = 0.0f;
    float XMAX = 0.0f;
    float YMIN = 0.0f;
    float YMAX = 0.0f;
    platform::Array1<float, kMaxMarks> VALUE_X;
    platform::Array1<float, kMaxMarks> VALUE_Y;
    float LAST_CLICK_TIME = 0.0f;
    platform::Array1<platform::FixedText<15>, kToolbarButtons> BUTTON_TEXTS;
    platform::Array1<platform::FixedText<50>, kToolbarButtons> TOOLTIP_TEXTS;
    platform::FixedText<3> DESCRIPTION_SWITCH = unassigned_text<3>();
    // Paths are kept whole: a path cut to a fixed length names another file.
    std::string START_DIRECTORY;
    std::string BITMAP_PATH;
    bool LOG_X = false;
    bool LOG_Y = false;
    bool LANGUAGE_CHANGED = false;
    std::int32_t POPUP_STATE = 0;
};

extern DigitizingState DIGITIZING_STATE;

// Puts every field back to its value at program load (tests; the record is not copyable).
void reset_digitizing_state();

}  // namespace tessara

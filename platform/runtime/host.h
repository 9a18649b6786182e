#pragma once
// The window services that code linking only the run-time library uses: the modal message box
// and the exit behaviour. The GUI layer installs the real message box at start-up; without it
// (command-line tools) the box is written to stderr and answered as if OK or Yes were pressed.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Message box types the programs use (combinable as the original values are).
constexpr int MB_OK = 0;
constexpr int MB_YESNO = 4;
constexpr int MB_ICONSTOP = 16;
constexpr int MB_ICONQUESTION = 32;
constexpr int MB_ICONEXCLAMATION = 48;
constexpr int MB_ICONINFORMATION = 64;
// Answers.
constexpr int MB_RESULT_OK = 1;
constexpr int MB_RESULT_YES = 6;
constexpr int MB_RESULT_NO = 7;

// Shows a modal message box and returns the button pressed, or 0 when the box cannot be shown.
// Text and caption end at their first NUL character, if any.
int MESSAGEBOXQQ(std::string_view text, std::string_view caption, int type);
using MessageBoxHandler =
    std::function<int(const std::string& text, const std::string& caption, int type)>;
void set_message_box_handler(MessageBoxHandler handler);  // nullptr restores stderr

// Exit behaviour: what the window does when the program ends (2: closes without a prompt).
constexpr int QWIN_EXITPROMPT = 1;
constexpr int QWIN_EXITNOPERSIST = 2;
constexpr int QWIN_EXITPERSIST = 3;
int SETEXITQQ(int behaviour);  // returns 0; the GUI layer reads it with exit_behaviour()
int exit_behaviour();

}  // namespace platform

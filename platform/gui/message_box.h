#pragma once
// The real message box behind MESSAGEBOXQQ.
#include <functional>
#include <string>

namespace platform::detail {

// Shows an application-modal box on the GUI thread (called from either thread) and returns the
// answer as MESSAGEBOXQQ does.
int show_message_box(const std::string& text, const std::string& caption, int type);

using MessageBoxScript = std::function<int(const std::string&, const std::string&, int)>;
void set_message_box_script(MessageBoxScript script);

}  // namespace platform::detail

#include "platform/runtime/host.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex handler_mutex;
MessageBoxHandler message_box_handler;
std::atomic<int> current_exit_behaviour{QWIN_EXITPROMPT};

int message_box_on_stderr(const std::string& text, const std::string& caption, int type) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return (type & 0xF) == MB_YESNO ? MB_RESULT_YES : MB_RESULT_OK;
}

// Texts built from fixed-length fields may carry a NUL: the box shows what comes before it.
std::string up_to_nul(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

}  // namespace

int MESSAGEBOXQQ(std::string_view text, std::string_view caption, int type) {
    MessageBoxHandler handler;
    {
        std::lock_guard lock(handler_mutex);
        handler = message_box_handler;  // no lock held while the box is open
    }
    const std::string t = up_to_nul(text), c = up_to_nul(caption);
    return handler ? handler(t, c, type) : message_box_on_stderr(t, c, type);
}

void set_message_box_handler(MessageBoxHandler handler) {
    std::lock_guard lock(handler_mutex);
    message_box_handler = std::move(handler);
}

int SETEXITQQ(int behaviour) {
    current_exit_behaviour = behaviour;
    return 0;
}

int exit_behaviour() { return current_exit_behaviour; }

}  // namespace platform

/*
 * Keeps one process-wide hook in a function-local static; before_file_call runs it when set and
 * otherwise returns 0.
 */
#include "platform/runtime/file_call_hook.h"

#include <utility>

namespace platform {

namespace {
FileCallHook& installed_hook() {
    static FileCallHook hook;
    return hook;
}
}  // namespace

void set_file_call_hook(FileCallHook hook) { installed_hook() = std::move(hook); }

int before_file_call(FileCall call, std::string_view name) {
    const FileCallHook& hook = installed_hook();
    return hook ? hook(call, name) : 0;
}

}  // namespace platform

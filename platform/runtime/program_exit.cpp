#include "platform/runtime/program_exit.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::mutex hooks_mutex;
FatalReportSink fatal_sink;
ExitHook exit_hook;

template <typename T>
T copy_under_lock(const T& value) {
    std::lock_guard lock(hooks_mutex);
    return value;
}

}  // namespace

void set_fatal_report_sink(FatalReportSink sink) {
    std::lock_guard lock(hooks_mutex);
    fatal_sink = std::move(sink);
}

void set_exit_hook(ExitHook hook) {
    std::lock_guard lock(hooks_mutex);
    exit_hook = std::move(hook);
}

void EXIT(int status) {
    // A file that could not be completed turns any end into a failure the user is told of.
    if (const std::string failure = close_all_units(); !failure.empty())
        fatal_runtime_error(failure);
    if (ExitHook hook = copy_under_lock(exit_hook)) hook(status);
    std::fflush(nullptr);
    std::_Exit(status);
}

namespace {

void show_fatal_report(std::string_view what) {
    const std::string caption = "Run-time error";
    const std::string text(what);
    if (FatalReportSink sink = copy_under_lock(fatal_sink))
        sink(caption, text);
    else
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace

void fatal_runtime_error(std::string_view what) {
    show_fatal_report(what);
    // The program already ends with a failure: a unit that then fails to close (often for the
    // same reason, a full disk) is not reported a second time.
    close_all_units();
    EXIT(1);
}

void fatal_report_at_process_end(std::string_view what) {
    show_fatal_report(what);
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace platform

#pragma once
// The end of the program: EXIT with a status, and the fatal run-time report that ends the
// program when a file operation or a capacity check fails and nobody asked for a status.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Ends the program with the given status after flushing and closing every open unit.
// The exit hook (tests, the GUI layer) runs first; when it returns, the process exits.
[[noreturn]] void EXIT(int status);

// Shows "what" as the run-time library's error report (a warning box once the GUI layer has set
// the sink, stderr until then), then ends the program with status 1.
[[noreturn]] void fatal_runtime_error(std::string_view what);

// Where the fatal report goes: caption and text. Default: stderr.
using FatalReportSink = std::function<void(const std::string& caption, const std::string& text)>;
void set_fatal_report_sink(FatalReportSink sink);

// Called by EXIT with the status, after the units are closed. It may throw (tests use
// ProgramExit to leave the program without ending the process) or return, and then the
// process ends with the status.
using ExitHook = std::function<void(int status)>;
void set_exit_hook(ExitHook hook);

// For an end that can no longer run the exit hook (an atexit handler): shows the fatal report
// through the sink and ends the process with status 1.
[[noreturn]] void fatal_report_at_process_end(std::string_view what);

// What the exit hook throws (the GUI layer, tests): the program ended with this status. Any
// platform routine may throw it, so program code never catches everything (`catch (...)`)
// around platform calls.
struct ProgramExit {
    int status;
};

// Runs at every end of the program (EXIT, fatal report, normal return from main): flushes and
// closes all units; a SafeReplace unit still open is dropped, its target left as it was.
// Returns the fatal report's text for the first unit whose flush or close failed, "" when
// all closed cleanly. EXIT and a normal return from main report that text and end with
// status 1; the GUI layer's own shutdown should do the same.
std::string close_all_units();

}  // namespace platform

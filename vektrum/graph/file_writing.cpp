/*
 * Writes a list of records as the whole content of a file on a unit: open in the given mode, write
 * each record, close. written is true only when the open, every write and the close all succeed.
 * reason keeps the system's reason for the first failure. warn_not_written turns such an outcome
 * into a message box.
 */
#include "vektrum/graph/file_writing.h"

#include "platform/runtime/host.h"
#include "platform/runtime/units.h"

namespace vektrum {

FileWrite write_whole_file(int unit, std::string_view name, const std::vector<std::string>& records,
                           platform::OpenMode mode) {
    FileWrite outcome;
    int status = 0;
    platform::open_unit(unit, name, mode, &status);
    // A failed open returns without a close and leaves written false.
    if (status != 0) {
        outcome.reason = platform::last_failure_reason();
        return outcome;
    }
    for (const std::string& record : records) {
        platform::write_record(unit, record, &status);
        // The first failed write stops the loop; the remaining records are not tried.
        if (status != 0) break;
    }
    // The reason of a failed write, before the close forgets it; after it the close drops the
    // new file and fails too.
    if (status != 0) outcome.reason = platform::last_failure_reason();
    int close_status = 0;
    platform::close_unit(unit, &close_status);
    // A close failure only sets the reason when the writes succeeded, so an earlier write failure
    // keeps its own reason.
    if (status == 0 && close_status != 0) outcome.reason = platform::last_failure_reason();
    outcome.written = status == 0 && close_status == 0;
    return outcome;
}

void warn_not_written(std::string_view what, std::string_view reason, std::string_view rest) {
    std::string text(what);
    // E.g. "Settings" with reason "disk full" and no rest gives "Settings: disk full.".
    if (!reason.empty()) text += ": " + std::string(reason);
    text += ".";
    if (!rest.empty()) text += " " + std::string(rest);
    platform::MESSAGEBOXQQ(text, "Attention", platform::MB_ICONEXCLAMATION);
}

}  // namespace vektrum

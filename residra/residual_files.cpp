/*
 * Opens the residual files on one unit, 10: an existence check that closes at once, a load that
 * reads and closes, the stop for a missing file, and the once-per-run report of a file longer than
 * the arrays.
 */
#include "residra/residual_files.h"

#include <string>

#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/units.h"
#include "residra/residual_view.h"

namespace residra {

namespace {
constexpr int kResidualUnit = 10;
}

bool residual_file_exists(std::string_view name) {
    int status = 0;
    // A nonzero status means the file could not be opened as an existing file.
    platform::open_unit(kResidualUnit, name, platform::OpenMode::Existing, &status);
    if (status != 0) return false;
    platform::close_unit(kResidualUnit, &status);
    return true;
}

bool load_residual_file(std::string_view name, ResidualData& data) {
    int status = 0;
    platform::open_unit(kResidualUnit, name, platform::OpenMode::Existing, &status);
    if (status != 0) return false;
    // The unit stays open only while the records are read.
    read_residuals(kResidualUnit, data);
    platform::close_unit(kResidualUnit, &status);
    return true;
}

void stop_for_missing_residuals() {
    platform::MESSAGEBOXQQ("First, optimize a problem!", "Attention",
                           platform::MB_OK | platform::MB_ICONEXCLAMATION);
    // Not a normal end: the program could not do its work.
    platform::EXIT(1);
}

void report_long_file_once() {
    // The exchange returns the earlier value, so only the first call goes on to the message.
    if (RESIDUAL_VIEW.long_file_reported.exchange(true)) return;
    platform::MESSAGEBOXQQ("The residual file holds more than " + std::to_string(kMaxPoints) +
                               " points; only the first " + std::to_string(kMaxPoints) +
                               " are drawn.",
                           "Attention", platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

}  // namespace residra

/*
 * Turns converted points into fixed-width text lines and writes text files through the platform's
 * unit-based file I/O. point_line builds the 26-character record. final_line pads it to 30
 * characters and applies the Tab and Comma options. write_lines opens unit 1 in SafeReplace mode
 * and writes the records one by one. If every write succeeds it closes the unit; otherwise it
 * closes it with deletion. write_text_file wraps this and warns on failure.
 */
#include "tessara/export/point_lines.h"

#include "platform/runtime/number_format.h"
#include "platform/runtime/units.h"
#include "tessara/shell/program_texts.h"

namespace tessara {

namespace {
constexpr std::size_t kFinalLength = 30;
constexpr int kExportUnit = 1;
}  // namespace

std::string point_line(float x, float y) {
    return " " + platform::format_E(x, 12, 6) + " " + platform::format_E(y, 12, 6);
}

std::string final_line(const std::string& point_line, bool tab, bool comma) {
    std::string line = point_line;
    line.resize(kFinalLength, ' ');
    const std::size_t last = line.find_last_not_of(' ');
    // Starting at index 1 keeps the leading blank, and stopping at the last non-blank leaves the
    // four padding blanks alone. Example with both options: " 0.125000E+02 0.300000E+01" gets a
    // TAB at index 13, and each decimal point becomes a comma.
    for (std::size_t i = 1; last != std::string::npos && i <= last; ++i) {
        if (tab && line[i] == ' ') line[i] = '\t';
        if (comma && line[i] == '.') line[i] = ',';
    }
    return line;
}

std::string data_file_header(bool tab) {
    // With Tab the gap before Y widens from 11 blanks to 14, but blanks are still written, not a
    // TAB.
    const std::string titles = std::string(6, ' ') + "X" + std::string(tab ? 14 : 11, ' ') + "Y";
    return platform::list_record({std::string_view(titles)});
}

bool write_lines(const std::string& name, const std::vector<std::string>& lines,
                 std::string& reason) {
    int status = 0;
    platform::open_unit(kExportUnit, name, platform::OpenMode::SafeReplace, &status);
    for (std::size_t i = 0; status == 0 && i < lines.size(); ++i)
        platform::write_record(kExportUnit, lines[i], &status);
    // The reason is taken right after the writes, so a failed open or write is explained. On
    // success it is read again after close, so a failed close reports its own reason.
    reason = platform::last_failure_reason();
    int close_status = 0;
    if (status == 0) {
        platform::close_unit(kExportUnit, &close_status);
        reason = platform::last_failure_reason();
        return close_status == 0;
    }
    // Reached after a failed open or a failed write. The loop stops at the first failing record,
    // and the unit is closed with deletion rather than closed normally.
    platform::close_unit_and_delete(kExportUnit, &close_status);
    return false;
}

void warn_not_written(const std::string& name, const std::string& reason, std::string_view after) {
    const std::string file_and_reason = reason.empty() ? name : name + "\n" + reason_in_language(reason);
    warn(kCouldNotWrite, file_and_reason + std::string(after));
}

bool write_text_file(const std::string& name, const std::vector<std::string>& lines) {
    std::string reason;
    if (write_lines(name, lines, reason)) return true;
    warn_not_written(name, reason);
    return false;
}

}  // namespace tessara

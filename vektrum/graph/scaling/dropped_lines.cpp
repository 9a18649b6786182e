#include "vektrum/graph/scaling/dropped_lines.h"

#include <map>

#include "platform/runtime/host.h"
#include "platform/runtime/units.h"

namespace vektrum {

namespace {

// A long line is shown by its start.
constexpr std::size_t kShownLength = 60;

// By file, so that a file read again in the same full run counts once.
std::map<std::string, DroppedLines, std::less<>> dropped_by_file;

std::string shown_line(const std::string& line) {
    const std::size_t start = line.find_first_not_of(' ');
    const std::string text = line.substr(start, line.find_last_not_of(' ') + 1 - start);
    return text.size() <= kShownLength ? text : text.substr(0, kShownLength) + "...";
}

}  // namespace

void DroppedLines::note(std::string_view line) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) return;
    if (count == 0) first = line;
    ++count;
}

void DroppedLines::note(int read_status, std::string_view record) {
    if (read_status == 0) note(record);
    if (read_status == platform::kStatusRecordTooLong) note("(a line longer than 1 MiB)");
}

int peek_record(int unit, std::string& record) {
    int status = 0;
    if (platform::read_record(unit, record, &status)) platform::unread_record(unit);
    return status;
}

void note_lines_left(int unit, DroppedLines& dropped) {
    std::string record;
    int status = 0;
    do {
        platform::read_record(unit, record, &status);
        dropped.note(status, record);
    } while (status == 0 || status == platform::kStatusRecordTooLong);
}

void keep_dropped_lines(std::string_view file, const DroppedLines& dropped) {
    if (dropped.count == 0)
        dropped_by_file.erase(std::string(file));
    else
        dropped_by_file[std::string(file)] = dropped;
}

std::string dropped_lines_text() {
    std::string text;
    for (const auto& [file, dropped] : dropped_by_file) {
        if (!text.empty()) text += "\n";
        text += file + ": ";
        const std::string no_value = " no " + std::string(dropped.gives);
        text += dropped.count == 1 ? "1 line gives" + no_value + " and is left out: \""
                                   : std::to_string(dropped.count) + " lines give" + no_value +
                                         " and are left out; the first is \"";
        text += shown_line(dropped.first) + "\".";
    }
    return text;
}

void forget_dropped_lines() { dropped_by_file.clear(); }

void warn_dropped_lines() {
    const std::string text = dropped_lines_text();
    forget_dropped_lines();
    if (!text.empty()) platform::MESSAGEBOXQQ(text, "Attention", platform::MB_ICONEXCLAMATION);
}

}  // namespace vektrum

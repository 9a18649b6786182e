/*
 * Collects, by file, the lines that gave no point and the points that have no line, and words them
 * into one warning. Readers fill a DroppedLines through note, note_failed_read or note_lines_left
 * and store it under the file's name with keep_dropped_lines. warn_dropped_lines joins the text
 * for every stored file, one file per line in ascending name order, and clears the store.
 */
#include "vektrum/graph/scaling/dropped_lines.h"

#include <map>
#include <string_view>

#include "platform/runtime/host.h"
#include "platform/runtime/units.h"

namespace vektrum {

namespace {

// A long line is shown by its start.
constexpr std::size_t kShownLength = 60;

// By file, so that a file read again in the same full run counts once.
std::map<std::string, DroppedLines, std::less<>> dropped_by_file;

// A line is shown up to a NUL (a sheet saved as UTF-16 has one after every character), cut there
// as a long line is: the box ends its text at a NUL, and the rest of the warning with it.
std::string shown_line(const std::string& line) {
    // Everything from the first NUL on is dropped, and a line that lost anything there always ends
    // in "..." even when it is short.
    const std::string_view whole = std::string_view(line).substr(0, line.find('\0'));
    const std::size_t start = whole.find_first_not_of(' ');
    // Leading and trailing spaces are trimmed, and a line of spaces alone gives an empty text.
    const std::string_view text =
        start == std::string_view::npos
            ? std::string_view()
            : whole.substr(start, whole.find_last_not_of(' ') + 1 - start);
    // A line of 70 characters gives its first 60 and "...".
    if (whole.size() == line.size() && text.size() <= kShownLength) return std::string(text);
    return std::string(text.substr(0, kShownLength)) + "...";
}

std::string lines_left_out(const DroppedLines& dropped) {
    const std::string no_value = " no " + std::string(dropped.gives);
    // With a count of 3 and a first line "abc", this gives: 3 lines give no point and are left
    // out; the first is "abc".
    return (dropped.count == 1 ? "1 line gives" + no_value + " and is left out: \""
                               : std::to_string(dropped.count) + " lines give" + no_value +
                                     " and are left out; the first is \"") +
           shown_line(dropped.first) + "\"";
}

std::string points_without_line(const DroppedLines& dropped) {
    const std::int32_t first = dropped.first_point_without_line;
    const std::int32_t last = dropped.last_point_without_line;
    const std::string what(dropped.gives);
    // With points 4 to 7 this gives "no line gives the <gives>s of points 4 to 7"; a single point
    // takes the singular.
    return first == last ? "no line gives the " + what + " of point " + std::to_string(first)
                         : "no line gives the " + what + "s of points " + std::to_string(first) +
                               " to " + std::to_string(last);
}

std::string said_of(const DroppedLines& dropped) {
    std::string text;
    if (dropped.count > 0) text = lines_left_out(dropped);
    // When both parts are present they are joined by "; ", and the sentence always ends in a
    // period.
    if (dropped.first_point_without_line > 0)
        text += (text.empty() ? "" : "; ") + points_without_line(dropped);
    return text + ".";
}

}  // namespace

void DroppedLines::note_points_without_line(std::int32_t first, std::int32_t last) {
    // A range with first above last leaves any range noted earlier in place.
    if (first > last) return;
    first_point_without_line = first;
    last_point_without_line = last;
}

void DroppedLines::note(std::string_view line) {
    // Lines of only spaces and tabs are not counted, and only the first counted line is kept for
    // showing.
    if (line.find_first_not_of(" \t") == std::string_view::npos) return;
    if (count == 0) first = line;
    ++count;
}

void DroppedLines::note(int read_status, std::string_view record) {
    if (read_status == 0) note(record);
    // A record too long to read has no text, so it is counted under a fixed description; any other
    // nonzero status notes nothing.
    if (read_status == platform::kStatusRecordTooLong) note("(a line longer than 1 MiB)");
}

void DroppedLines::note_failed_read(int read_status, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) note(line);
    // The too-long line is counted after the lines the read took, so it is kept as the first line
    // only when all of those were blank.
    if (read_status == platform::kStatusRecordTooLong) note(read_status, {});
}

void note_lines_left(int unit, DroppedLines& dropped) {
    std::string record;
    int status = 0;
    // Reading goes on past records that are too long and stops at the first other nonzero status.
    do {
        platform::read_record(unit, record, &status);
        dropped.note(status, record);
    } while (status == 0 || status == platform::kStatusRecordTooLong);
}

void keep_dropped_lines(std::string_view file, const DroppedLines& dropped) {
    // An empty result erases any earlier entry for the file, so a reread that dropped nothing also
    // clears its warning.
    if (dropped.empty())
        dropped_by_file.erase(std::string(file));
    else
        dropped_by_file[std::string(file)] = dropped;
}

std::string dropped_lines_text() {
    std::string text;
    for (const auto& [file, dropped] : dropped_by_file) {
        if (!text.empty()) text += "\n";
        text += file + ": " + said_of(dropped);
    }
    return text;
}

void forget_dropped_lines() { dropped_by_file.clear(); }

void warn_dropped_lines() {
    const std::string text = dropped_lines_text();
    // The store is cleared before the box opens, so it is already empty while the warning is
    // shown.
    forget_dropped_lines();
    if (!text.empty()) platform::MESSAGEBOXQQ(text, "Attention", platform::MB_ICONEXCLAMATION);
}

}  // namespace vektrum

#pragma once
// Lines of a point file that gave no point: text that cannot be read as x and y (a word, a
// value beyond single precision, NaN in a data file, an empty value or a '/' before both), or
// lines left unread when the retries ran out; likewise the lines of the error-bar file that
// gave no bar, and the points it has no line for. The reading rules stay; the user is told once
// per drawing, so that no data vanish in silence. Blank lines and the end of a file are not
// counted.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vektrum {

struct DroppedLines {
    std::int32_t count = 0;
    std::string first;
    std::string_view gives = "point";  // what a line of the file gives, for the warning
    // Points from the first to the last that the file has no line for (0: none).
    std::int32_t first_point_without_line = 0;
    std::int32_t last_point_without_line = 0;

    void note(std::string_view line);
    // A record as a read of the unit left it: its text, or a line too long to be read.
    void note(int read_status, std::string_view record);
    // The lines a failed read took, and the line too long to be read that it failed on.
    void note_failed_read(int read_status, const std::vector<std::string>& lines);
    void note_points_without_line(std::int32_t first, std::int32_t last);
    bool empty() const { return count == 0 && first_point_without_line == 0; }
};

// Notes every line from the unit's position to the end of its file.
void note_lines_left(int unit, DroppedLines& dropped);

// Keeps what the last reading of the file dropped, for the warning of this drawing.
void keep_dropped_lines(std::string_view file, const DroppedLines& dropped);

// The text of the warning, one line per file: "" when nothing was dropped.
std::string dropped_lines_text();

// Shows the warning ("Attention") when lines were dropped and forgets them.
void warn_dropped_lines();
// Forgets them unshown: a full run starts afresh.
void forget_dropped_lines();

}  // namespace vektrum

#pragma once
// The text lines of the exported points: the point line the conversion writes to dt_temp, the
// final 30-character line with the Tab and Comma options, and the data file's header.
#include <string>
#include <string_view>
#include <vector>

namespace tessara {

// A blank, x in exponent shape 12.6, a blank, y in exponent shape 12.6: 26 characters.
std::string point_line(float x, float y);

// The point line followed by 4 blanks (30 characters). Tab turns every blank among characters 2
// to the last non-blank one into a TAB, Comma every point there into a comma; the first
// character always stays a blank.
std::string final_line(const std::string& point_line, bool tab, bool comma);

// The data file's first line: a free-format write of the column titles (blanks even with Tab).
std::string data_file_header(bool tab);

// Writes the lines (CR LF each) as the whole new content of the file, safely replacing what
// was there. A failure leaves the old content in place and returns false, with the system's
// reason ("No space left on device", or "" when it gave none).
bool write_lines(const std::string& name, const std::vector<std::string>& lines,
                 std::string& reason);
// The write-failure warning: the file's name, the reason on a line of its own (when there is
// one), then `after` (what is left on disk, say).
void warn_not_written(const std::string& name, const std::string& reason,
                      std::string_view after = {});
// write_lines, and on a failure the write-failure warning naming the file and the reason.
bool write_text_file(const std::string& name, const std::vector<std::string>& lines);

}  // namespace tessara

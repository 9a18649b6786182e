#pragma once
// The project file that Save Project writes beside the project bitmap: one record with XMIN,
// XMAX, YMIN, YMAX, the mark count N, LOG_X and LOG_Y, then one record per mark with its window
// pixel x and y, all free-format.
#include <string>
#include <string_view>

#include "tessara/digitizing_state.h"

namespace tessara {

// The bitmap's name less its last three characters, followed by "dat" (fig1.bmp: fig1.dat).
std::string project_file_name(std::string_view bitmap_path);

// Reads the project of this bitmap into the state: the axis values and scale flags, MARK_COUNT
// and marks 1 to N. False when the file does not open, a record is short, holds no number where
// one belongs or ends early, or N lies outside 5..1504 (the writer never writes fewer than five
// marks, the table holds no more than 1504). After a failure MARK_COUNT is 0 and no mark has a
// position, so nothing later meets half a project; the axis values keep what was read.
// The caller clears the mark table before.
bool read_project_file(std::string_view bitmap_path, DigitizingState& state = DIGITIZING_STATE);

}  // namespace tessara

#pragma once
// The project file: beside the project bitmap, named by the bitmap's name with its last three
// characters replaced by "dat" (graph.bmp -> graph.dat, graph.jpeg -> graph.jdat). Free-format
// records: XMIN, XMAX, YMIN, YMAX, MARK_COUNT, LOG_X, LOG_Y (76 characters), then one record of
// MARK_X(i), MARK_Y(i) per mark (24 characters). Save Project writes it, Step 1 reads it back.
#include <string>
#include <string_view>
#include <vector>

#include "tessara/bilingual.h"
#include "tessara/digitizing_state.h"

namespace tessara {

// The rule works on characters, not on extensions; trailing blanks are not part of the name.
std::string project_file_name(std::string_view bitmap_path);

// The records of the marks in DIGITIZING_STATE, as Save Project writes them.
std::vector<std::string> project_records();
// The project file's bytes: those records, each ended by CR LF as every text file is written.
std::string project_file_text();

// Reads the project of this bitmap into the state: the axis values and scale flags, MARK_COUNT
// and marks 1 to N. Nothing when it was read; otherwise the refusal to show, which the project
// file's name follows: the file is not found; it does not open, a record is short, holds no
// number where one belongs or ends early, an axis value is not finite, or N lies outside
// 5..1504 (the writer never writes fewer than five marks, the table holds no more than 1504);
// or its calibration cannot convert marks (Xmax not above Xmin, a logarithmic axis with a value
// at or below 0, the two marks of one axis on one pixel, the two axes along one line). After a
// refusal MARK_COUNT is 0 and no mark has a position, so nothing later meets half a project;
// the axis values keep what was read. The caller clears the mark table before.
const Bilingual* read_project_file(std::string_view bitmap_path,
                                   DigitizingState& state = DIGITIZING_STATE);

}  // namespace tessara

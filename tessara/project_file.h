#pragma once
// The project file: beside the project bitmap, named by the bitmap's name with its last three
// characters replaced by "dat" (graph.bmp -> graph.dat, graph.jpeg -> graph.jdat). Free-format
// records: XMIN, XMAX, YMIN, YMAX, MARK_COUNT, LOG_X, LOG_Y (76 characters), then one record of
// MARK_X(i), MARK_Y(i) per mark (24 characters). Step 1 reads it back.
#include <string>
#include <string_view>
#include <vector>

namespace tessara {

std::string project_file_name(std::string_view bitmap_name);

// The records of the marks in DIGITIZING_STATE.
std::vector<std::string> project_records();

}  // namespace tessara

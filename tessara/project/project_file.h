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
#include "tessara/digitizing/pixel_to_value.h"

namespace tessara {

// The rule works on characters, not on extensions; trailing blanks are not part of the name.
std::string project_file_name(std::string_view bitmap_path);

// The records of the marks in DIGITIZING_STATE, as Save Project writes them.
std::vector<std::string> project_records();
// The project file's bytes: those records, each ended by CR LF as every text file is written.
std::string project_file_text();

// What a project file holds: the calibration (its axis marks are marks 1 to 4) and every mark,
// mark 1 first.
struct SavedProject {
    AxisCalibration calibration;
    std::vector<PixelMark> marks;
};

// The project file of this bitmap, read whole and checked; nothing of the state is touched, so a
// caller can refuse it before anything changes and then take exactly what was checked.
struct ProjectReading {
    SavedProject project;
    // nullptr when the project can be taken; otherwise the refusal to show, which
    // refusal_detail follows: the file is not found; it is there but does not open (a folder,
    // a named pipe, a device, no permission), `reason` says why; a record is short, holds no
    // number where one belongs or ends early, an axis value is left out or not finite, or N
    // lies outside 5..1504 (the writer never writes fewer than five marks, the table holds no
    // more than 1504); or its calibration breaks the rule the click path applies (Xmax not
    // above Xmin, a logarithmic axis with a value at or below 0, the two marks of one axis on
    // one pixel, the two axes along one line).
    const Bilingual* refusal = nullptr;
    std::string reason;  // the system's, when the file was not opened
    std::string digest;  // the SHA-256 (hex) of the very file read, where it could be taken
};
ProjectReading read_saved_project(std::string_view bitmap_path);

// What the warning of a refusal says after its text: why the file was not opened, if so, and
// the project file's name.
std::string refusal_detail(const ProjectReading& reading, std::string_view bitmap_path);

// The project into the state: the axis values and scale flags, MARK_COUNT and marks 1 to N, the
// rest of the mark table cleared. Converting the marks is the caller's work.
void take_saved_project(const SavedProject& project, DigitizingState& state = DIGITIZING_STATE);

// Both at once: nullptr when the project of this bitmap was read and taken; otherwise its
// refusal, and the state as it was.
const Bilingual* read_project_file(std::string_view bitmap_path,
                                   DigitizingState& state = DIGITIZING_STATE);

}  // namespace tessara

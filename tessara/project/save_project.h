#pragma once
// Save Project (S_IMAGEM in command_routines.h): the picture of the work area without the marks
// as the project bitmap, and beside it the project file with the axis values and every mark.
// The two are put in place as a pair; a save stopped part-way is put back (project_save.h).
#include <optional>
#include <string>
#include <vector>

#include "tessara/project/project_save.h"

namespace tessara {

struct ProjectName {
    std::string name;   // the project bitmap's full name
    bool same = false;  // the bitmap shown, still the picture the marks were placed on: only
                        // the project file is written
    // The other bitmaps whose project file the save replaces (graph.png's graph.dat, for a new
    // graph.bmp, after the keep question): they have none of their own afterwards.
    std::vector<std::string> bitmaps_losing_project_file;
    PairSeen seen;  // what stood under the pair's names when the keep question was asked (or
                    // not, where nothing stood): the new pair replaces only that
};

// The project Save-As dialog, in START_DIRECTORY\TB\Projects. Proposes the file name of
// BITMAP_PATH once the work is a named project, an empty name before. Nothing on Cancel. A
// save of the chosen name's project that stopped part-way is settled first (project_save.h);
// while it cannot be (a save running in another program, a record that cannot be read, a
// put-back that cannot finish), the user is told and the dialog comes again. A name whose
// bitmap, or whose project file, belongs to another project than the one shown (another
// picture under the shown name, graph.png's project file for graph.bmp) is replaced only after
// the keep question.
std::optional<ProjectName> SAVE2();

// The bitmap file the marks on screen are placed on, as Step 1 opened it: a stopped save whose
// bitmap is that very picture is kept by a Save Project of it (project_save.h). With
// `project_file_read`, the SHA-256 (hex) of its project file as Step 1 read it: Save Project
// writes the marks beside the picture without a question only while the project file still
// holds that.
void note_picture_shown(const std::string& bitmap_path, std::optional<std::string> project_file_read);

}  // namespace tessara

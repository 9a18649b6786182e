#pragma once
// Save Project (S_IMAGEM in command_routines.h): the picture of the work area without the marks
// as the project bitmap, and beside it the project file with the axis values and every mark.
// The two are put in place as a pair; a save stopped part-way is rolled back (project_pair.h).
#include <optional>
#include <string>

namespace tessara {

struct ProjectName {
    std::string name;   // the project bitmap's full name
    bool same = false;  // the bitmap shown, chosen as proposed: only the project file is written
};

// The project Save-As dialog, in START_DIRECTORY\TB\Projects. Proposes the file name of
// BITMAP_PATH once the work is a named project, an empty name before. Nothing on Cancel. A
// save of the chosen name that stopped part-way is rolled back first (project_pair.h), unless
// its bitmap is the picture shown; when it is not rolled back, the user is told and the dialog
// comes again.
std::optional<ProjectName> SAVE2();

}  // namespace tessara

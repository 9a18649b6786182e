#pragma once
// Save Project (S_IMAGEM in command_routines.h): the picture of the work area without the marks
// as the project bitmap, and beside it the project file with the axis values and every mark.
// Both are written under temporary names and take their places only when both are complete.
#include <functional>
#include <optional>
#include <string>

namespace tessara {

struct ProjectName {
    std::string name;   // the project bitmap's full name
    bool same = false;  // the bitmap shown, chosen as proposed: only the project file is written
};

// The project Save-As dialog, in START_DIRECTORY\TB\Projects. Proposes the file name of
// BITMAP_PATH once the work is a named project, an empty name before. Nothing on Cancel.
std::optional<ProjectName> SAVE2();

// Test seam: runs when both new files of a project saved under a new name are complete, just
// before they take their places.
void set_before_project_renames_hook(std::function<void()> hook);

}  // namespace tessara

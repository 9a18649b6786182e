#pragma once
// A project's two files, the bitmap and the project file, replaced as a pair, with a rollback
// record as databases keep one. The promise: before anything of the user's is replaced, the
// save records what it will replace and where the copies of the old files are, under names the
// clean-up never touches (project_side_files.h); only a finished save removes that record. At
// the next touch of that name (Step 1 opening that bitmap as a new or an existing project,
// Save Project of that name) a record left by a stopped save rolls the pair back to what stood
// before that save (project_rollback.h), and the user is told once.
//
// The steps (project_save_steps.h), and what a stop after each leaves:
//   1. the new bitmap and project file written under temporary names    the clean-up removes
//   2. copies of the old bitmap and project file (those that exist)      them all: nothing of
//   3. the record written under a temporary name                         the user's was touched
//   4. the copies moved to their names                                   copies alone: removed
//   5. the record moved to its name, the folder synced                   from here: rolled back
//   6. the new project file put in place, 7. then the new bitmap, the folder synced
//   8. the record removed (the save is done), the folder synced         copies alone: removed
//   9. the copies removed
// A step that fails before 5 leaves nothing and nothing was saved; from 5 on the save is
// rolled back at once, and a rollback that fails is told with the files it keeps.
#include <string>
#include <string_view>

#include "tessara/bilingual.h"

namespace tessara {

// What the write-failure warning of Save Project says is on disk.
inline constexpr Bilingual kNothingSaved{
    "\n\nNada foi gravado: os arquivos no disco continuam como estavam.",
    "\n\nNothing was saved: the files on disk are as they were."};

// The write-failure warning of Save Project: the file, the reason, what is on disk.
void warn_project_not_saved(const std::string& file, const std::string& reason,
                            const Bilingual& on_disk);

class ProjectPair {
public:
    // The project of this bitmap (its full name as chosen).
    explicit ProjectPair(const std::string& bitmap_name);

    const std::string& bitmap_name() const { return bitmap_name_; }
    const std::string& data_name() const { return data_name_; }

    // The new pair in place by the steps above. On a failure the user is told what is on disk;
    // false.
    bool save(std::string_view bitmap_bytes, std::string_view project_file_bytes) const;

private:
    std::string bitmap_name_, data_name_;
};

// What the next touch of a project's name found of a save that did not finish.
enum class StoppedSave {
    none,          // no record: nothing to do
    rolled_back,   // the pair is as it was before that save; the user was told
    kept_whole,    // not rolled back, but both names hold files of one save; the user was told
    kept_broken,   // not rolled back and the pair is not whole, or the record cannot be read
};

// The touch: rolls back what a stopped save of this bitmap's project left, telling the user.
// `bitmap_shown`: the bitmap is the picture the marks on screen were placed on (Save Project of
// the work shown). Where it is that save's own new bitmap, undoing the save would take that
// picture away from the marks, and a save of them could only pair them with another picture:
// the save is then not undone, the user is told, and the result is kept_whole.
StoppedSave settle_stopped_save(const std::string& bitmap_name, bool bitmap_shown = false);

}  // namespace tessara

#pragma once
// Putting a project's pair back as it stood before a save that did not finish, by the save's
// record (project_journal.h). For each of the two names that holds this save's own new file,
// the copy of what the name held before comes back over it, or, where it held nothing, the new
// file goes; a name that holds anything else is not touched. Then the folder is synced, the
// record goes, and the copies. Each step can run again, so a rollback stopped part-way is
// finished by the next one.
#include <filesystem>
#include <string>
#include <vector>

#include "tessara/export/project_journal.h"

namespace tessara {

// The pair's two names and the side names of its saves.
struct PairNames {
    std::filesystem::path bitmap, project_file, journal, bitmap_copy, project_file_copy;
};
PairNames pair_names(const std::filesystem::path& bitmap, const std::filesystem::path& project_file);

// What the pair's names hold, judged by a save's record.
enum class PairOnDisk {
    as_before,  // neither holds that save's new file
    as_saved,   // both hold them
    mixed,      // one of each: not a pair that was ever saved
};
PairOnDisk pair_on_disk(const PairNames& names, const SaveJournal& journal);

struct Rollback {
    bool done = false;
    // Not done: the file the step that failed was about, and the system's reason.
    std::filesystem::path failed_file;
    std::string reason;
    bool deleted = false;  // a file under the pair's names was replaced or removed
    PairOnDisk pair = PairOnDisk::as_before;
    std::vector<std::filesystem::path> kept;  // not done: the record and the copies standing
};

Rollback roll_back(const PairNames& names, const SaveJournal& journal);

// The copies a save left without its record (it stopped before it replaced anything, or after
// it was done): removed, quietly, since nothing depends on them.
void remove_leftover_copies(const PairNames& names);

// The record and the copies that stand.
std::vector<std::filesystem::path> side_files_standing(const PairNames& names);

}  // namespace tessara

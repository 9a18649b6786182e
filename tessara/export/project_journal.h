#pragma once
// The record a project save keeps beside the pair while it replaces it (project_pair.h): for
// each of the pair's two names, whether it held something before the save (the copy of that
// then comes back, otherwise the new file goes) and which file the save puts there, so that a
// rollback touches only a name that still holds this save's own new file. The copies' names
// are written too, for whoever looks into the folder; they are always the bitmap's side names
// (project_side_files.h), and a record that names others is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tessara/export/project_side_files.h"

namespace tessara {

struct SaveJournal {
    struct Name {
        bool held_file = false;  // the name held a file (or a link) before the save
        FileIdentity new_file;   // what the save puts under it
    };
    Name bitmap, project_file;
};

// The record's text for the project of `bitmap`.
std::string journal_text(const SaveJournal& journal, const std::filesystem::path& bitmap);

// A record found beside the project of a bitmap.
struct FoundJournal {
    enum class Kind { none, read, refused } kind = Kind::none;
    SaveJournal journal;  // read
    std::string reason;   // refused: why it cannot be taken as the record of a save
};

// The record under the journal name of `bitmap`. It is taken only when it is a regular file of
// this user that journal_text wrote for this bitmap: anything else is refused and left alone.
// None where nothing stands under that name, or where the name cannot be looked at.
FoundJournal find_journal(const std::filesystem::path& bitmap);

}  // namespace tessara

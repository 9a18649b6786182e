#pragma once
// The record of a project save (project_save.h), its names and its text:
//
//     tessara project save
//     undo                                      ("done" once the save is finished)
//     <held> <size> <sha256> <n>:<name> <n>:<copy>     one line per name the save fills
//
// <held> is 1 where the name held a file before the save, kept under <copy>. Names are file
// names in the project's folder; a record that names anything else is not one of ours.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/file_steps.h"
#include "tessara/project/project_save.h"

namespace tessara::project_save {

namespace fs = std::filesystem;

// A file's content as the record keeps it: its size and SHA-256.
struct Content {
    off_t size = 0;
    std::string digest;
    bool operator==(const Content&) const = default;
};
std::optional<Content> content_of(const fs::path& file);  // a regular file, links not followed
Content content_of_bytes(std::string_view bytes);

// Anything under the name, a link too.
bool stands(const fs::path& path);
// Removes what stands under the name; a name that holds nothing is as wanted (0).
int remove_standing(const fs::path& path);

// One name the save fills.
struct Entry {
    fs::path name;          // in the folder
    bool held = false;      // held a file before the save
    Content written;        // what the save puts there
    fs::path copy;          // where the old file is kept
};

struct Record {
    bool done = false;
    std::vector<Entry> entries;  // the bitmap first, then the project file
};

// The project of a bitmap: its folder's names, resolved as the program resolves every name.
struct ProjectNames {
    fs::path bitmap, project_file, record;
    fs::path copy_name(std::string_view token, int entry) const;
};
ProjectNames names_of_project(const std::string& bitmap_name);

std::string record_text(const Record& record);
// The record open as `fd` says "done" in place of "undo", synced: its save is finished.
int mark_record_done(int fd);

// A record found under the project's record name, locked by this process.
struct FoundRecord {
    enum class Kind { none, busy, refused, held } kind = Kind::none;
    StepFailure refusal;
    platform::OwnedDescriptor fd;  // held: the open record, locked
    Record record;
};
FoundRecord take_record(const ProjectNames& names);

// The record's name still names the file open as `fd`.
bool still_named(const fs::path& name, int fd);

}  // namespace tessara::project_save

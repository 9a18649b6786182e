#pragma once
// The record of a project save (project_save.h), its names and its text:
//
//     tessara project save
//     undo                                  ("done" once the save is finished)
//     <token>                               the save's own: the copies' names end with it
//     bitmap <held> <size> <sha256> <n>:<name>      where the save fills the bitmap
//     old <size> <sha256>                           what its old file held
//     project <held> <size> <sha256>                where the save fills the project file
//     old <size> <sha256>                           what its old file held
//
// <held> is 1 where the name held a file before the save, kept under the copy's name: the
// record's name, ".", the token, "." and 0 for the bitmap, 1 for the project file. The save
// writes each new file under the record's name, ".", the token, ".new." and 0 or 1, so that a
// new file still standing there says which save wrote it and that this save never placed it.
// The "old" line follows a held name whose bytes the save read: its copy must hold exactly
// those (a record written before saves read them has none). The bitmap's name is a plain name whose
// project file is this record's. A text is a record only as the writer writes it, byte for
// byte.
//
// What a touch told of a pair it left mixed or could not judge stands beside the record, under
// the record's name and ".told", until a name changes or a save lands:
//
//     tessara project told
//     mixed                                 ("changed": a name was changed since the stop)
//     <token>                               the stopped save's
//     bitmap <copy> <holds> <n>:<name>      where that save filled the bitmap
//     project <copy> <holds>                where it filled the project file
//
// <holds> is "<size> <sha256>" of what the name held when the touch left it, or "none"; <copy>
// is 1 where its old file's copy (named as the record names it) was named to the user.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/file_steps.h"
#include "tessara/project/file_content.h"
#include "tessara/project/project_save.h"

namespace tessara::project_save {

namespace fs = std::filesystem;

// One name the save fills.
struct Entry {
    enum class Kind { bitmap, project_file } kind = Kind::bitmap;
    std::string name;       // a plain name in the project's folder
    bool held = false;      // held a file before the save
    Content written;        // what the save puts there
    std::optional<Content> old;  // held: what the old file held, where the save could read it
    std::string copy;       // where the old file is kept
    // Not in the record's text: the save's new file for this name still stands under its own
    // name (new_file_name), as the save wrote it, and no running save holds it (put_back.h):
    // the save never filled the name. That file goes once the record says the put-back is done.
    bool never_filled = false;
};

struct Record {
    bool done = false;
    std::string token;
    std::vector<Entry> entries;  // the bitmap first, then the project file; either may be absent
};

// The project of a bitmap: its folder, held open, and the plain names in it.
struct ProjectNames {
    platform::Folder folder;
    std::string bitmap, project_file, record, told;
    int error = 0;  // the folder could not be opened: nothing else is valid
    std::string copy_name(std::string_view token, Entry::Kind kind) const;
    // Where the save of `token` writes its new file for the name of `kind` before placing it.
    std::string new_file_name(std::string_view token, Entry::Kind kind) const;
    // The name is that of a new file of some save of this project (new_file_name).
    bool is_new_file(std::string_view name) const;
    fs::path path_of(std::string_view name) const { return folder.path_of(name); }
};
ProjectNames names_of_project(const std::string& bitmap_name);

// A token unique to this save.
std::string new_token();

std::string record_text(const Record& record);

// The record's text under a fresh temporary name beside the record's, locked before anything is
// written, then synced: from the moment it has the record's name, it says its save runs.
int write_locked_record(const ProjectNames& names, const Record& record, platform::TemporaryFile& made);

// The record's name claimed for a save: a new, empty file made under it only where nothing
// stands there, on every file system, and locked (`claim`) before the save's record, written
// and locked beside it, is renamed over it. A touch that finds the claim empty and locked
// leaves it as a save running; empty and unlocked, it is a save stopped before anything was
// replaced, which the claim settles too before it tries again. EBUSY: another save holds the
// name (its claim), or keeps taking it at every try, or the lock was not given within the
// claim's wait (save_steps.h); EEXIST: a record, or anything but a claim, stands there.
int claim_record_name(const ProjectNames& names, platform::OwnedDescriptor& claim);

// What a touch told of a pair it left mixed or could not judge: which of the two, and what
// each name of the stopped save's record held when the touch left it.
struct ToldPair {
    PairOnDisk pair = PairOnDisk::mixed;  // mixed or changed_since
    std::string token;                    // the stopped save's: its copies' names end with it
    struct Name {
        Entry::Kind kind = Entry::Kind::bitmap;
        std::string name;
        std::optional<Content> holds;  // nothing: no file stood there
        bool copy_named = false;
    };
    std::vector<Name> names;  // as the record's entries
};
std::string told_text(const ToldPair& told);
// Nothing for any text but one the writer writes, byte for byte.
std::optional<ToldPair> parse_told(std::string_view text, const ProjectNames& names);

// The names a save of this record, and its put-back, make temporaries for: the pair's, the
// record's, the old files' copies' and the told file's.
std::vector<std::string> stopped_save_targets(const ProjectNames& names, const Record& record);

// A record found under the project's record name, locked by this process.
struct FoundRecord {
    // claim: an empty record, its save stopped before its record had the name.
    enum class Kind { none, busy, refused, held, claim } kind = Kind::none;
    StepFailure refusal;
    platform::OwnedDescriptor fd;  // held: the open record, locked
    Record record;
};
FoundRecord take_record(const ProjectNames& names);

// The held record says "done": the save it records is finished, or put back and told. Names in
// `keep` no longer count as held, so their copies stay, as copies without a record do. The done
// record is written beside it, locked, and renamed over it, then the folder synced: nothing is
// written into the record once it has its name (some user-space file systems lose track of a
// file written after a rename), and the lock holds throughout. `held` is then the done record.
int mark_record_done(const ProjectNames& names, FoundRecord& held, const std::vector<std::string>& keep = {});

}  // namespace tessara::project_save

#pragma once
// Saving a project's pair, the bitmap and its project file, so that a save stopped at any
// point (a kill, a crash, a power cut, a failing disk) never loses a file of the user's, as
// databases keep a journal and version-control tools a lock file.
//
// The promise:
//  - A save holds a record beside the project file (".NAME~project-save", NAME the project
//    file's name, so graph.bmp and graph.png, which share graph.dat, share it too), locked for
//    as long as the save runs; the lock dies with the process. Before anything of the user's is
//    replaced, the record says, for each name the save will fill, whether it held a file, under
//    which name that old file is kept (a second name of the same file, a copy where the file
//    system gives none), and the size and SHA-256 of the bytes the save puts there.
//  - Only a finished save marks its record done and removes it with the old files' copies.
//  - At the next touch of the project (Step 1 opening a bitmap of it, Save Project of it), a
//    record whose lock can be taken is a stopped save: a name that holds exactly the bytes that
//    save wrote gets its old file back (or goes, where it held none); every check is made
//    before anything changes, so a rollback that cannot finish changes nothing; the user is
//    told before the record goes, so a stop there tells again at the next touch.
//  - A record still locked is a save running in another program: it is left alone and the
//    touch says so. Two saves of one project never interleave.
//
// The exceptions:
//  - A name that holds anything but the bytes that save wrote (the user's later edit, another
//    program's file) is the user's: it is left as it stands, its old file's copy is kept and
//    the user is told where.
//  - A save of the bitmap shown, where the stopped save's bitmap is that very picture, keeps
//    that save's files (taking them back would take away the picture the marks were placed
//    on); the old files' copies stay, and the user is told where.
//  - A record that cannot be read as one (not a regular file, another user's, not written by
//    a save) is left alone and told: the project is neither opened nor saved while it stands.
//  - Copies that stand without a record were not made by a save of this program and are never
//    removed.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessara {

// What the pair's two names hold after a rollback that could not finish.
enum class PairOnDisk { as_before, as_saved, mixed };

// A step that failed: the file it was about (the folder for a sync) and why, as the system's
// error number or one of the program's own reasons.
struct StepFailure {
    enum class Why { system, not_regular_file, another_users, not_a_record } why = Why::system;
    std::filesystem::path file;
    int error = 0;
    bool operator==(const StepFailure&) const = default;
};

// A file of the user's that a rollback left as it stood: `name` holds bytes that save did not
// write, and what it held before that save is kept under `copy`.
struct LeftAsItStands {
    std::filesystem::path name, copy;
};

// What the user is told, once, by the save or the touch.
struct SaveReport {
    enum class Event {
        busy,             // a save of this project runs in another program now
        record_refused,   // the record cannot be taken as one: nothing touched
        rolled_back,      // a stopped save was taken back (rollback_done) or could not be
        picture_kept,     // the stopped save's bitmap is the picture shown: its files are kept
        save_failed,      // this save failed; what it had replaced was taken back or not
    } event = Event::busy;
    StepFailure failure;            // busy and picture_kept: none
    bool replaced_nothing = true;   // save_failed: the save failed before it replaced anything
    // The rollback (rolled_back, save_failed once something was replaced).
    bool rollback_done = true;
    StepFailure rollback_failure;   // not done: why
    bool changed = false;           // not done: a name of the pair was already given back
    PairOnDisk pair = PairOnDisk::as_before;
    std::vector<LeftAsItStands> left;               // the user's files left as they stand
    std::vector<std::filesystem::path> kept;        // not done, picture_kept: files kept
};

using Tell = std::function<void(const SaveReport&)>;

// The new pair in place: `bitmap_bytes` under `bitmap_name` and `project_file_bytes` under its
// project file. On a failure the user is told what is on disk; false.
bool save_project_pair(const std::string& bitmap_name, std::string_view bitmap_bytes,
                       std::string_view project_file_bytes, const Tell& tell);

// What a touch found of a save of the project that did not finish.
enum class Touch {
    clear,        // none, or only a finished save's leftovers (removed quietly)
    rolled_back,  // taken back; the user was told
    picture_kept, // kept, for its bitmap is the picture shown (Save Project only); told
    kept_whole,   // not taken back, but the pair is one a save wrote; told
    kept_mixed,   // not taken back and the pair is not whole; told
    busy,         // a save runs in another program now; told
    refused,      // the record cannot be read; told
};

// The touch of `bitmap_name`'s project. `shown_picture`: the SHA-256 (hex) of the bitmap file
// the marks on screen were placed on, for Save Project of the work shown.
Touch settle_project(const std::string& bitmap_name, const Tell& tell,
                     std::optional<std::string> shown_picture = std::nullopt);

// The SHA-256 (hex) of a file's bytes, or of bytes; nothing when the file cannot be read.
std::optional<std::string> file_digest(const std::filesystem::path& file);
std::string bytes_digest(std::string_view bytes);

}  // namespace tessara

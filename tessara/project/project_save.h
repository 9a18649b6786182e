#pragma once
// Saving a project's pair, the bitmap and its project file, so that a save stopped at any
// point (a kill, a crash, a power cut, a failing disk) never loses a file of the user's, as
// databases keep a journal and version-control tools a lock file.
//
// The promise:
//  - A save holds a record beside the project file (".NAME~project-save", NAME the project
//    file's name, so graph.bmp and graph.png, which share graph.dat, share it too), locked for
//    as long as the save runs; the lock dies with the process. The save first writes its new
//    files, each locked under a name that carries the save's token (save_record.h), and its
//    record, locked under a temporary name, beside the pair; then it claims the
//    record's name by making a new file under it, which every file system makes for one maker
//    only, and locks that claim before anything of the user's is replaced; the record is then
//    renamed over the claim. Two saves of one project never interleave.
//  - What holds the record's name when a save comes to claim it is told as a touch tells it,
//    and nothing is saved: another save's claim or record still locked, or a claim whose lock
//    is not given within a moment (only a touch holds one, and only that long), is a save
//    running elsewhere; a file that cannot be read as a record is left alone. A claim or a
//    record of a save that stopped is settled as a touch settles it (put back, and told), and
//    the name claimed again, once.
//  - Before anything of the user's is replaced, the record says, for each name the save will
//    fill, whether it held a file, the size and SHA-256 of the bytes the save puts there and of
//    those the old file held; the old file is kept under a name made of the record's name and
//    the save's token (a second name of the same file, a copy where the file system gives
//    none).
//  - What the save relies on is read from the files' bytes once it holds the record's lock:
//    a new pair replaces only what stood under its names when the user chose them (the keep
//    question, or none where nothing stood), which is what its record says the old files held,
//    so one read of each name serves both; saving again beside the picture shown needs the
//    bitmap to hold that picture and the project file what this program last read or wrote
//    there; a name left alone because it held the save's bytes must hold them still. A file
//    that cannot be read then is told as one that could not be read. Nothing remembered of a
//    file decides a write. The lock keeps out only this program's saves: a file another
//    program puts under a name in the few calls between that read and the placement (the old
//    files' copies made, the folder synced) is replaced, as platform/runtime/file_steps.h
//    says of its checked rename (a name that held nothing is filled only where nothing stands
//    there, but for that checked rename on a file system without second names).
//  - A record names nothing: it holds the bitmap's name only as a plain name that a save
//    writes (no control character, no trailing blank) and that must be a bitmap of this very
//    project file, and the copies only through the save's token. Every file is reached
//    relative to the project's folder, never through a link at its name.
//  - A finished save marks its record done and removes it with the old files' copies.
//  - At the next touch of the project (Step 1 opening a bitmap of it, Save Project of it), a
//    record whose lock can be taken is a stopped save: a name that save filled and that holds
//    exactly the bytes it wrote (under a bitmap's name, a BMP: a save writes nothing else
//    there) gets its old file put back (or goes, where it held none). Only a copy the save
//    could have made is put back: a regular file of this user's holding exactly what the
//    record says the old file held, however many names it has. Where one name cannot be put back, the other is left as
//    the save wrote it too, so that the pair stays whole. What can be checked first is checked
//    first (each copy needed stands, the folder may be written), so a put-back refused there
//    changes nothing; one that fails later on an error no check foresees (an immutable file, a
//    failing disk) can leave one name put back and the other not. The user is told, per name,
//    what became of it, and whether the picture and its project file belong together (or
//    that neither stands, after a project's first save). Where the touch leaves the pair
//    mixed, or cannot judge it, what it told is kept beside the record first (see below).
//    Then the touch marks the record done (a record that cannot be marked says why and names
//    all that stays, once in a run: later touches of that run try again and say no more
//    while nothing changes; the next run tells it again); a later touch only removes what is
//    left. A put-back that cannot be made is told once in a run too, naming all that stays,
//    while nothing changes. What the stopped save left beside the pair goes with it once the
//    record says done, not before (a touch stopped, or a put-back failing, leaves it for the
//    next touch to judge by): its new files, and any save's new file, or record under a
//    temporary name, that stands unlocked, as a save holds each locked from before its first
//    byte until it is placed or removed (another instance's save writes its new files before
//    its claim, and may write the same bytes), whatever process has its writer's id now; and
//    what stands under a temporary name of this machine whose writer is no process (an old
//    file's copy being made). A new file tells which name its save never filled only under
//    that save's own token: another save's leftover, whatever it holds and whatever process
//    wrote it, tells nothing of this one, nor does one named as earlier versions named them.
//    A failing save's own put-back leaves its new files too while its record stands.
//  - A record still locked is a save running in another program: it is left alone and the
//    touch says so.
//  - What a touch told of a pair it left mixed, or could not judge, holds while the pair
//    stands as that touch left it: a told file beside the record (".NAME~project-save.told")
//    says which, and what each name held then. Each later touch that finds every name holding
//    just that finds the pair as told: Step 1 opens no mixed pair as a project, and opens one
//    it could not judge with a line saying so again; a later stopped save put back to it says
//    so instead of that the pair belongs together. Once a name holds anything else, the told
//    file goes; a save of the project that lands (it writes a whole pair) removes it, one
//    that fails or stops leaves it. The line names the told file and what ends it; a mixed
//    pair's names the old file's copy of the name that holds the stopped save's bytes, which
//    the first box refused (a pair is left mixed only there), says that putting it back would
//    replace what that save wrote there and makes a pair only where it holds the old file, and
//    that, the told file removed, the next opening opens the pair as it stands with no word. A
//    name changed beside no project file, where none stood, leaves no pair to judge: said once,
//    nothing kept. Only a told
//    file a touch could have written counts: this user's, and, where it says mixed, naming
//    both names of the pair opened; any other is left alone.
//
// The exceptions:
//  - A name that holds anything but the bytes that save wrote (the user's later edit, another
//    program's file) is the user's: it is left as it stands, its old file's copy is kept and
//    the user is told where. So is a name whose copy is no file the save made. At a touch, so
//    is a name that held no file before the save and holds anything now but the save's bytes
//    (a project's first save, then the user's picture saved over it): it has no copy to name;
//    and one that holds nothing now where the save filled it, or where nothing shows it did
//    not (the user removed the picture), beside a name kept as the save wrote it. A touch
//    stopped between its removals of a first save's files leaves the same, and the next touch
//    cannot tell it from the user's removal: it keeps the marks.
//    At a touch, the other name is then left as it stands too, its old file's copy kept and
//    named: the user may have worked on the pair as the stop left it, and a touch that cannot
//    judge the pair changes none of it. Only where the changed name is one the save never
//    filled (its new file still stands under its own name, as the record says the save wrote
//    it, unlocked, read under the record's lock) is the other name put back: the user changed
//    their own file, beside the old one. One that held no file (a project's first save) stays
//    as the save wrote it even so: its removal would take the only copy of the marks. A
//    failing save's own put-back still puts the other name back: nothing was built on a save
//    still running.
//  - A name the save never filled (its new file stands under its own name) holds nothing of
//    that save, even where it holds the same bytes (another save wrote them): it is not put
//    back, nor removed, and no missing copy is asked for. So a save refused before it placed
//    anything changes no name and ends its record; a placement whose call failed after it took
//    effect has filled its name, which is put back.
//  - A name whose old file's copy is missing (a save refused before it made it, by an earlier
//    version; or removed since) cannot be put back: it is left as it stands, as one whose copy
//    is refused, told once, and the record ends.
//  - A save of the bitmap shown, where the stopped save's bitmap holds that very picture, keeps
//    that save's files (putting them back would take away the picture the marks were placed
//    on); the old files' copies stay, and the user is told where, once in a run where the
//    record cannot be removed.
//  - A record that cannot be read as one (not a regular file, another user's, anything but
//    what a save writes) is left alone and told: the project is neither opened nor saved while
//    it stands.
//  - Copies that stand without a record were not made by a save of this program and are never
//    removed.
//
// What a touch does with what stands under the record's name:
//
//     nothing           nothing to do                               Outcome::clear
//     an empty file     a claim, its save stopped before its record:
//                       removed, quietly (locked: a save running)   Outcome::clear
//     a done record     its copies and it removed, quietly          Outcome::clear
//     an undo record    the stopped save put back, told             Outcome::put_back
//                       (or kept: the picture shown)                Outcome::picture_kept
//     a locked record   left alone, told                            Outcome::busy
//     anything else     left alone, told                            Outcome::record_refused
//
// and, where nothing, a claim or a done record stood there, beside it:
//
//     a told file, every name as it says     the pair as told     Outcome::pair_as_told
//     a told file, a name changed            removed, quietly     Outcome::clear
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessara/project/file_content.h"

namespace tessara {

// What a save or a touch came to; what the user is told of it.
enum class Outcome {
    clear,           // saved; or, at a touch, no stopped save (or only a finished one's leftovers)
    busy,            // a save of this project runs in another program now
    record_refused,  // the record cannot be taken as one: nothing touched
    put_back,        // a stopped save was put back (put_back_done) or could not be
    picture_kept,    // the stopped save's bitmap is the picture shown: its files are kept
    save_failed,     // this save failed; what it had replaced was put back or not
    record_not_marked,  // told after a put-back: its record could not be marked done (failure)
    pair_as_told,    // the pair stands as a touch left it and told: mixed, or not judged (pair, kept);
                     // not told again here (told_before)
};

// What the pair's two names hold after a put-back: as before the save, as the save wrote
// them, one of each (they no longer belong together), or a name changed since the save; or,
// after a project's first save, no file under either name; or a name changed beside no project
// file, where none stood before the save (nothing to judge a pair by).
enum class PairOnDisk { as_before, as_saved, mixed, changed_since, neither, no_project_file };

// A step that failed: the file it was about (the folder for a sync) and why, as the system's
// error number or one of the program's own reasons.
struct StepFailure {
    enum class Why {
        system, not_regular_file, another_users, not_a_record, picture_changed, project_file_changed,
        changed_since_chosen,  // the name no longer holds what stood there when it was chosen
        stopped_save_stands,   // a stopped save's record still stands after it was settled
    } why = Why::system;
    std::filesystem::path file;
    int error = 0;
    bool reading = false;  // the file could not be read (the save only reads it there)
    bool operator==(const StepFailure&) const = default;
};

// What became of one name of the pair when a save was put back.
struct NameOutcome {
    enum class What {
        as_before,  // the save had not replaced it
        put_back,   // it holds its old file again
        removed,    // it held no file before the save: the save's file is gone
        left,       // it holds neither the save's bytes nor its old file: the user's, left
        copy_refused,  // it holds the save's bytes, but what stands under its copy's name is
                       // no file the save made: neither is moved
        kept_with_pair,  // it holds the save's bytes and is left so, as the other name is not
                         // put back (its copy refused; at a touch, changed since the stop)
    } what = What::as_before;
    std::filesystem::path name;
    std::filesystem::path copy;  // left, copy_refused, kept_with_pair where it held a file: the
                                 // copy's name, kept
    // copy_refused: what was seen under the copy's name.
    enum class CopySeen {
        link, folder, not_a_file,  // a pipe, a device
        another_users,
        other_bytes,   // not what the record says the old file held
        another_name,  // a file of several names, where the record (of an earlier version)
                       // says nothing of the old file's bytes
        missing,       // nothing: the save never made it (it was refused before), or it was
                       // removed since
    } copy_seen = CopySeen::other_bytes;
    bool project_file = false;  // the name is the project file (else the bitmap)
    bool stands = true;         // left: something stands under the name
};

// The name holds what the save wrote, after the put-back: copy_refused, kept_with_pair.
inline bool holds_save_bytes(NameOutcome::What what) {
    return what == NameOutcome::What::copy_refused || what == NameOutcome::What::kept_with_pair;
}
// The name is left as it stands for the user, its old file's copy kept: left, or holding what
// the save wrote.
inline bool left_as_it_stands(NameOutcome::What what) {
    return what == NameOutcome::What::left || holds_save_bytes(what);
}

struct SaveReport {
    Outcome outcome = Outcome::clear;
    StepFailure failure;            // record_refused, save_failed, record_not_marked: why
    bool told_not_written = false;  // record_not_marked: the told file could not be written, so
                                    // the record was not marked
    // The put-back (put_back, save_failed once the record stood).
    bool put_back_done = true;
    StepFailure put_back_failure;   // not done: why
    bool changed = false;           // not done: a name of the pair was already put back
    bool told_before = false;       // nothing changed: not told now, as this program told the
                                    // very same before (pair_as_told: always)
    PairOnDisk pair = PairOnDisk::as_before;     // once the put-back is done, or where it stopped
    bool pair_told_earlier = false;  // done: the pair is as before that save, as a touch before
                                     // told it (mixed, or not judged)
    std::vector<NameOutcome> names;              // done: each name the save filled;
                                                 // pair_as_told, mixed: each name that holds
                                                 // the save's bytes, with its old file's copy
                                                 // where it stands
    std::vector<std::filesystem::path> kept;     // not done, picture_kept, record_not_marked,
                                                 // pair_as_told: files kept
    std::filesystem::path told_file;             // pair_as_told: the file that keeps what was told
    bool picture_gone = false;                   // pair_as_told: the bitmap opened holds no file,
                                                 // as told (no marks can be shown under its name)

    // The names left as they stand for the user (left, copy_refused, kept_with_pair).
    std::vector<NameOutcome> left() const;
    // A name of the pair was left holding what the save wrote.
    bool holds_save_bytes() const;
    // The touch left one name as the save wrote it and not the other, now or before.
    bool pair_mixed() const {
        return (outcome == Outcome::put_back || outcome == Outcome::pair_as_told) && pair == PairOnDisk::mixed;
    }
};

using Tell = std::function<void(const SaveReport&)>;

// What stood under the pair's names when the user chose to replace them: per name the size and
// SHA-256 of the regular file there, an empty digest where anything else stood, nothing where
// nothing did. The record says this of the old files; the save reads each name once under the
// record's lock to find it still so.
struct PairSeen {
    std::optional<project_save::Content> bitmap, project_file;
};
// What stands under the names of `bitmap_name`'s pair now.
PairSeen pair_seen(const std::string& bitmap_name);

// The new pair in place: `bitmap_bytes` under `bitmap_name` and `project_file_bytes` under its
// project file, where each name still holds what `seen` says when the save holds the record's
// lock (else nothing is written, and the user is told). On a failure the user is told what is
// on disk; false.
bool save_project_pair(const std::string& bitmap_name, const PairSeen& seen, std::string_view bitmap_bytes,
                       std::string_view project_file_bytes, const Tell& tell);

// What saving the project shown again relies on, as SHA-256 (hex): the bitmap holds the picture
// the marks were placed on, and the project file what this program last read or wrote there.
struct SavingAgain {
    std::string picture, project_file;
};

// The project file alone, beside the bitmap under `bitmap_name`. Both files are read under the
// record's lock: where either no longer holds what `again` says (another program saved this
// project meanwhile), nothing is written and the user is told; false.
bool save_project_file(const std::string& bitmap_name, const SavingAgain& again, std::string_view project_file_bytes,
                       const Tell& tell);

// The touch of `bitmap_name`'s project: a stopped save settled, what the user was told.
// `shown_picture`: the SHA-256 (hex) of the bitmap file the marks on screen were placed on,
// for Save Project of the work shown.
SaveReport settle_project(const std::string& bitmap_name, const Tell& tell,
                          std::optional<std::string> shown_picture = std::nullopt);

}  // namespace tessara

#pragma once
// Putting back a save that did not finish, by its record (save_record.h), with the record's
// lock held: by the save itself when one of its steps fails, and by the next touch.
#include "tessara/project/save_record.h"
#include "tessara/project/save_steps.h"

namespace tessara::project_save {

// Gives each name that holds exactly the bytes the save wrote its old file back (or removes
// it, where it held none), after checking all that can be checked first; fills the put-back's
// part of `report`, tells the user, and only then marks the record done and removes it with
// the copies no longer needed (at a touch, with what the stopped save left under temporary
// names first). Returns the report as told.
SaveReport put_back(const ProjectNames& names, FoundRecord& held, SaveReport report, const Tell& tell);

// Notes, with the record's lock held, each name whose new file still stands under the name
// that carries the record's token (new_file_name), as the save wrote it, not the file under
// the pair's name, and unlocked: the save never filled that name. Whether a process has the
// writer's id says nothing here (it may have been taken again since, or be the same in every
// run); a running save holds its new files locked.
void note_names_never_filled(const ProjectNames& names, Record& record);

// What a stopped save left beside the pair: any save's new file, and its record under a
// temporary name, that stands unlocked (empty: only where it is the stopped save's own new
// file, or its writer is no process), and the other temporaries of its names whose writer of
// this machine is no process (an old file's copy being made where the file system gives no
// second names). The record's lock is held, or no record stands.
void remove_stopped_save_temporaries(const ProjectNames& names, const Record& record);

// Which steps remove what a save leaves beside the pair: the save's own at its end, or the
// put-back's. The folder is not synced after them: a done record that comes back after a power
// cut is removed, quietly, at the next touch.
struct RemovalSteps {
    Step copy, record;
};
inline constexpr RemovalSteps kSaveRemoval{Step::remove_copy, Step::remove_record};
inline constexpr RemovalSteps kPutBackRemoval{Step::drop_copy, Step::drop_record};

// The old files' copies a done record names, then the record (it must still be the one held).
// A copy that cannot be removed keeps the record, done, so that a later touch only tries the
// removal again.
void remove_copies_and_record(const ProjectNames& names, const FoundRecord& held, const RemovalSteps& steps);

// The record removed (it must still be the one held); the copies stay.
void drop_record(const ProjectNames& names, const FoundRecord& held, const RemovalSteps& steps);

}  // namespace tessara::project_save

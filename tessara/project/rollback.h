#pragma once
// Taking back a save that did not finish, by its record (save_record.h), with the record's
// lock held: by the save itself when one of its steps fails, and by the next touch.
#include "tessara/project/save_record.h"
#include "tessara/project/save_steps.h"

namespace tessara::project_save {

// Gives each name that holds exactly the bytes the save wrote its old file back (or removes
// it, where it held none), after checking all that can be checked first; fills the rollback's
// part of `report`, tells the user, and only then removes the record and the copies no longer
// needed. Returns the report as told.
SaveReport roll_back(const ProjectNames& names, FoundRecord& held, SaveReport report, const Tell& tell);

// A finished save's record, and its copies, removed.
void remove_finished(const ProjectNames& names, FoundRecord& held);

// The record removed (it must still be the one held), then the folder synced.
void drop_record(const ProjectNames& names, const FoundRecord& held, Step remove, Step sync);

}  // namespace tessara::project_save

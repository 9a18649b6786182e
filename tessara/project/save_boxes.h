#pragma once
// What Tessara's windows tell the user of a project save (project_save.h): warnings for what
// failed or cannot be done now, information for a save put back or kept.
#include <string>

#include "tessara/project/project_save.h"

namespace tessara {

void tell_in_a_box(const SaveReport& report);

// A touch whose put-back still cannot finish, told before and not again, stops the opening or
// the save: said in a line.
void tell_still_not_put_back();

// The opening of a project whose touch told nothing, as it was told before: a put-back that
// still cannot finish, or a pair left mixed or not judged (with the files kept beside it), in a
// line; nothing for a pair that belongs together. A mixed pair's line names the copy that, put
// back, makes it whole again, and what removing the told file does.
void tell_told_before(const SaveReport& report);

// The write-failure warning of a save that replaced nothing: the file, the reason, and that
// nothing was saved.
void warn_project_not_saved(const std::string& file, const std::string& reason);

}  // namespace tessara

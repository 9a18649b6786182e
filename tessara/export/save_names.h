#pragma once
// Choosing the name of a file to save: the keep question before an existing file is replaced,
// and the tests that a new name can be made and an existing file replaced at all.
#include <string>

#include "tessara/bilingual.h"

namespace tessara {

// The Yes/No question (captioned "Atenção: Risco de perda de dados" / "Attention: Risk of data
// loss"); true when the existing file is to be kept. Only an explicit No lets it be replaced:
// a box that cannot be shown is no consent.
bool keep_existing(const Bilingual& question);

// A name that does not exist yet can be made: tried with a new file beside it under a temporary
// name (never under the name itself, which a stop between the creation and the removal would
// leave behind as an empty file that no one saved). When it cannot, the write-failure warning
// names the file and the system's reason.
bool can_be_created_or_warn(const std::string& name);

// The file may be replaced by this program, as the safe replacement's own rule decides (a
// write-protected file is kept, whoever runs the program): a replacement is opened and abandoned,
// the file itself is not touched. For a caller that puts its new file in place by a rename of its
// own, which needs only the folder's permission. When it may not: false with the system's reason
// ("Permission denied").
bool can_be_replaced(const std::string& name, std::string& reason);

}  // namespace tessara

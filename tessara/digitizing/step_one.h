#pragma once
// Step 1 (its routine, NOVO_DLG, is one of the command routines).
#include <span>

#include "tessara/bilingual.h"

namespace tessara {

// The labels the project-kind dialog puts on its radios: a new project or an existing one.
std::span<const ControlText> project_kind_dialog_labels();

}  // namespace tessara

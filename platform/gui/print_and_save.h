#pragma once
// The predefined print and save commands, and the seam through which tests answer print.
#include <functional>

#include "platform/gui/test_hooks.h"

namespace platform::detail {

// Print dialog, then the canvas scaled to the page. Returns false on Cancel or failure; a
// failure is shown in a warning box.
bool print_canvas();
// Save dialog, then the whole canvas as a BMP file; a failure is shown in a warning box.
bool save_canvas();

void set_print_script(std::function<test_hooks::PrintAnswer()> script);

}  // namespace platform::detail

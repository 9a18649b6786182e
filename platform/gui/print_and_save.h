#pragma once
// The predefined print and save commands, and the seam through which tests answer print.
#include <functional>
#include <optional>
#include <string>

namespace platform::detail {

// Print dialog, then the canvas scaled to the page. Returns false on Cancel or failure.
bool print_canvas();
// Save dialog, then the whole canvas as a BMP file.
bool save_canvas();

void set_print_script(std::function<std::optional<std::string>()> script);

}  // namespace platform::detail

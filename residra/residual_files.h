#pragma once
// The two residual files of the suite's last fit, in the current folder.
#include <string_view>

#include "residra/residual_data.h"

namespace residra {

inline constexpr std::string_view kPointNumberFile = "RES.DAT";
inline constexpr std::string_view kPredictedValueFile = "RES_Y.DAT";

// True when the file can be opened (names are matched without regard to case).
bool residual_file_exists(std::string_view name);

// Reads the file into `data`; false when it cannot be opened.
bool load_residual_file(std::string_view name, ResidualData& data);

// A residual file is missing: the user is told to run a fit first and the program ends.
[[noreturn]] void stop_for_missing_residuals();

// The file held more points than the arrays: said once per run, the first ones are drawn.
void report_long_file_once();

}  // namespace residra

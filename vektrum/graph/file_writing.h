#pragma once
// A whole small file written through the safe replacement, and the warning of one that could
// not be: a failure leaves the old file as it was, or none, never a cut one.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/units.h"

namespace vektrum {

// The outcome of a write: the system's reason of its first failure ("" when it gave none).
struct FileWrite {
    bool written = false;
    std::string reason;
};

// Writes the records (each a line) on the unit as the whole new content of the file. A file
// the program removes again right after use needs no sync: SafeReplaceUnsynced.
FileWrite write_whole_file(int unit, std::string_view name, const std::vector<std::string>& records,
                           platform::OpenMode mode = platform::OpenMode::SafeReplace);

// "<what>: <reason>." (or "<what>." without a reason), then the rest, as an "Attention" warning.
void warn_not_written(std::string_view what, std::string_view reason, std::string_view rest = {});

}  // namespace vektrum

#pragma once
// The editions, told by marker bitmaps in the start folder. The markers are tested afresh before
// every decision that depends on them; nothing is cached.
#include <string_view>

namespace tessara {

enum class Edition {
    standalone,  // neither marker
    suite,       // KVN3.bmp present (whether or not Tesslo.bmp is)
    tesslo,      // Tesslo.bmp present, KVN3.bmp absent
};

// True when the file opens as an existing file (a marker that cannot be opened counts as absent).
bool marker_present(std::string_view name);

// Tests KVN3.bmp first, then Tesslo.bmp.
Edition current_edition();

}  // namespace tessara

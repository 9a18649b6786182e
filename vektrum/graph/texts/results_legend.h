#pragma once
// Legend line 2 from the fitted parameter values that the suite leaves in results.txt.
#include <cstdint>
#include <span>
#include <string>

namespace vektrum {

// "A=" and the first value, then ";  B=" and the next, up to G, each in the E10.4 form; for 8
// or more values "Many parameters ...". Empty for no value. A value that is not finite, the
// trace of a fit that diverged, keeps its letter and reads "NaN", "Infinity" or "-Infinity".
std::string legend_of_values(std::span<const float> values, std::int32_t count);

// Sets LEGEND_LINE_2 from results.txt in the current folder, which is read and left in place:
// blank without the file; the last of its five header lines read when no value follows. The
// values may be written "NaN" or "Infinity". A value beyond the single range keeps its letter as
// an infinity of its sign, and one cut short (2.5E) as NaN; a word or a quoted text ends them.
void build_legend_from_results();

}  // namespace vektrum

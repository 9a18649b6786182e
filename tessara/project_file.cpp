#include "tessara/project_file.h"

#include <cstdint>

#include "platform/runtime/number_format.h"
#include "tessara/digitizing_state.h"

namespace tessara {

std::string project_file_name(std::string_view bitmap_name) {
    const std::size_t end = bitmap_name.find_last_not_of(' ');
    const std::string_view name =
        end == std::string_view::npos ? std::string_view{} : bitmap_name.substr(0, end + 1);
    // The rule works on characters, not on extensions.
    const std::size_t kept = name.size() >= 3 ? name.size() - 3 : 0;
    return std::string(name.substr(0, kept)) + "dat";
}

std::vector<std::string> project_records() {
    const DigitizingState& s = DIGITIZING_STATE;
    const std::int32_t n = s.MARK_COUNT;
    std::vector<std::string> records{
        platform::list_record({s.XMIN, s.XMAX, s.YMIN, s.YMAX, n, s.LOG_X, s.LOG_Y})};
    for (int i = 1; i <= n; ++i) records.push_back(platform::list_record({s.MARK_X(i), s.MARK_Y(i)}));
    return records;
}

}  // namespace tessara

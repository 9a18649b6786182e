/*
 * Reads and writes the project file beside a bitmap on list-directed unit 1. project_records
 * writes one axis record and then one record per mark, and read_project_file reads them back in
 * that order. It sets MARK_COUNT only once every mark has been read.
 */
#include "tessara/project_file.h"

#include <cstdint>
#include <limits>

#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"
#include "platform/runtime/units.h"
#include "tessara/mark_table.h"

namespace tessara {

using namespace platform;

namespace {

constexpr int kProjectUnit = 1;
constexpr int kFewestMarks = 5;  // four axis marks and one point

// A value left out of a record (",," or "/") keeps what its target held: a position still
// holding this was not in the file.
constexpr std::int32_t kNotRead = std::numeric_limits<std::int32_t>::min();

std::string_view without_trailing_blanks(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The first record; the count must name a project the mark table can hold.
bool read_axes(DigitizingState& s, std::int32_t& count) {
    int status = 0;
    // Reset before the read: a first record that leaves the count out keeps 0, which fails the
    // fewest-marks check.
    count = 0;
    read_list(kProjectUnit, {&s.XMIN, &s.XMAX, &s.YMIN, &s.YMAX, &count, &s.LOG_X, &s.LOG_Y},
              &status);
    return status == 0 && count >= kFewestMarks && count <= kMaxMarks;
}

bool read_marks(DigitizingState& s, std::int32_t count) {
    for (int i = 1; i <= count; ++i) {
        // Both start as kNotRead, so a record such as "120" alone, which leaves y unread, fails
        // instead of keeping a stale value.
        std::int32_t x = kNotRead;
        std::int32_t y = kNotRead;
        int status = 0;
        read_list(kProjectUnit, {&x, &y}, &status);
        if (status != 0 || x == kNotRead || y == kNotRead) return false;
        s.MARK_X(i) = x;
        s.MARK_Y(i) = y;
    }
    return true;
}

}  // namespace

std::string project_file_name(std::string_view bitmap_path) {
    const std::string_view name = without_trailing_blanks(bitmap_path);
    // Trailing blanks go first, then three characters: "fig1.bmp " becomes "fig1." and then
    // "fig1.dat". A name under three characters leaves only "dat".
    const std::size_t kept = name.size() < 3 ? 0 : name.size() - 3;
    return std::string(name.substr(0, kept)) + "dat";
}

std::vector<std::string> project_records() {
    const DigitizingState& s = DIGITIZING_STATE;
    const std::int32_t n = s.MARK_COUNT;
    std::vector<std::string> records{
        list_record({s.XMIN, s.XMAX, s.YMIN, s.YMAX, n, s.LOG_X, s.LOG_Y})};
    for (int i = 1; i <= n; ++i) records.push_back(list_record({s.MARK_X(i), s.MARK_Y(i)}));
    return records;
}

bool read_project_file(std::string_view bitmap_path, DigitizingState& state) {
    int status = 0;
    open_unit(kProjectUnit, project_file_name(bitmap_path), OpenMode::Existing, &status);
    std::int32_t count = 0;
    // The && chain stops at the first failing read, but the unit is closed below in every case.
    const bool read = status == 0 && read_axes(state, count) && read_marks(state, count);
    int close_status = 0;
    close_unit(kProjectUnit, &close_status);
    if (read) {
        state.MARK_COUNT = count;
        return true;
    }
    // MARK_COUNT is set only here or above, after every mark was read, so a partial read leaves no
    // count naming unread marks.
    state.MARK_COUNT = 0;
    clear_mark_table(state);
    return false;
}

}  // namespace tessara

#include "tessara/project/project_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"
#include "platform/runtime/units.h"
#include "tessara/export/calibration_checks.h"
#include "tessara/project/file_content.h"
#include "tessara/digitizing/mark_table.h"
#include "tessara/digitizing/pixel_to_value.h"

namespace tessara {

using namespace platform;

namespace {

constexpr Bilingual kNotFound{"A abertura do projeto falhou! Arquivo não encontrado:\n",
                             "The opening of the project failed! File not found:\n"};
constexpr Bilingual kNotOpened{"A abertura do projeto falhou! ", "The opening of the project failed! "};
constexpr Bilingual kDamaged{"A abertura do projeto falhou! Arquivo corrompido?\n",
                             "The opening of the project failed! Corrupted file?\n"};
constexpr Bilingual kXNotGreater{
    "A abertura do projeto falhou! Xmax tem que ser MAIOR que Xmin:\n",
    "The opening of the project failed! Xmax must be GREATER than Xmin:\n"};
constexpr Bilingual kYNotGreater{
    "A abertura do projeto falhou! Ymax tem que ser MAIOR que Ymin:\n",
    "The opening of the project failed! Ymax must be GREATER than Ymin:\n"};
constexpr Bilingual kXLog{
    "A abertura do projeto falhou! Existe valores incompatíveis com a escala logarítmica (X):\n",
    "The opening of the project failed! It exists incompatible values with the logarithmic "
    "scale (X):\n"};
constexpr Bilingual kYLog{
    "A abertura do projeto falhou! Existe valores incompatíveis com a escala logarítmica (Y):\n",
    "The opening of the project failed! It exists incompatible values with the logarithmic "
    "scale (Y):\n"};
constexpr Bilingual kMarksOnOnePixel{
    "A abertura do projeto falhou! As duas marcas de um eixo estão sobre o mesmo pixel:\n",
    "The opening of the project failed! The two marks of one axis lie on the same pixel:\n"};
constexpr Bilingual kAxesAlongOneLine{
    "A abertura do projeto falhou! Os eixos X e Y estão sobre uma mesma linha:\n",
    "The opening of the project failed! The X and Y axes lie along one line:\n"};

constexpr int kProjectUnit = 1;
constexpr int kFewestMarks = 5;  // four axis marks and one point

// A value left out of a record (",," or "/") keeps what its target held: a value still holding
// one of these was not in the file. The writer leaves none out, so such a file was changed since.
constexpr std::int32_t kNotRead = std::numeric_limits<std::int32_t>::min();
constexpr float kValueNotRead = std::numeric_limits<float>::quiet_NaN();

std::string_view without_trailing_blanks(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The first record; the count must name a project the mark table can hold. An axis value left
// out stays NaN, which the calibration check refuses.
bool read_axes(AxisCalibration& c, std::int32_t& count) {
    c.XMIN = c.XMAX = c.YMIN = c.YMAX = kValueNotRead;
    int status = 0;
    count = 0;
    read_list(kProjectUnit, {&c.XMIN, &c.XMAX, &c.YMIN, &c.YMAX, &count, &c.LOG_X, &c.LOG_Y},
              &status);
    return status == 0 && count >= kFewestMarks && count <= kMaxMarks;
}

bool read_marks(std::vector<PixelMark>& marks, std::int32_t count) {
    for (int i = 1; i <= count; ++i) {
        std::int32_t x = kNotRead;
        std::int32_t y = kNotRead;
        int status = 0;
        read_list(kProjectUnit, {&x, &y}, &status);
        if (status != 0 || x == kNotRead || y == kNotRead) return false;
        marks.push_back({x, y});
    }
    return true;
}

// What keeps the calibration read from converting marks: the rule the click path applies
// when the marks are placed. A value that is not finite is never written: the file was changed
// since.
const Bilingual* refusal_of(const AxisCalibration& c) {
    return calibration_refusal(
        calibration_fault(c), {{kDamaged, kXNotGreater, kXLog}, {kDamaged, kYNotGreater, kYLog},
                               kMarksOnOnePixel, kAxesAlongOneLine});
}

// Every record of the file; false when one cannot be read.
bool read_records(SavedProject& project) {
    std::int32_t count = 0;
    if (!read_axes(project.calibration, count) || !read_marks(project.marks, count)) return false;
    std::copy_n(project.marks.begin(), project.calibration.axis_marks.size(),
                project.calibration.axis_marks.begin());
    return true;
}

}  // namespace

std::string project_file_name(std::string_view bitmap_path) {
    const std::string_view name = without_trailing_blanks(bitmap_path);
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

std::string project_file_text() {
    std::string text;
    for (const std::string& record : project_records()) text += record + "\r\n";
    return text;
}

ProjectReading read_saved_project(std::string_view bitmap_path) {
    const std::string name = project_file_name(bitmap_path);
    ProjectReading reading;
    int status = 0;
    // Opened without waiting on a named pipe, and only as a regular file.
    open_unit(kProjectUnit, name, OpenMode::Existing, &status);
    const std::string open_failure = status == 0 ? std::string() : last_failure_reason();
    // Whatever stands under the name, a link too (one that loops or leads nowhere is told
    // with the open's reason).
    std::error_code error;
    const bool found = status == 0 || std::filesystem::exists(std::filesystem::symlink_status(resolve_name(name), error));
    const bool read = status == 0 && read_records(reading.project);
    // What Save Project later compares the project file with: the bytes of the file just read,
    // through the unit that read them, not a second look at the name.
    if (std::string bytes; read && unit_file_contents(kProjectUnit, bytes)) reading.digest = bytes_digest(bytes);
    int close_status = 0;
    close_unit(kProjectUnit, &close_status);
    if (!found) {
        reading.refusal = &kNotFound;
    } else if (status != 0 && !open_failure.empty()) {
        // Not damaged: the user is told what keeps it from opening.
        reading.refusal = &kNotOpened;
        reading.reason = open_failure;
    } else {
        reading.refusal = read ? refusal_of(reading.project.calibration) : &kDamaged;
    }
    return reading;
}

std::string refusal_detail(const ProjectReading& reading, std::string_view bitmap_path) {
    const std::string name = project_file_name(bitmap_path);
    if (reading.reason.empty()) return name;
    return could_not_open(reading.reason) + "\n" + name;
}

void take_saved_project(const SavedProject& project, DigitizingState& state) {
    set_axis_values(project.calibration, state);
    clear_mark_table(state);
    const int count = static_cast<int>(project.marks.size());
    for (int i = 1; i <= count; ++i) {
        state.MARK_X(i) = project.marks[i - 1].x;
        state.MARK_Y(i) = project.marks[i - 1].y;
    }
    state.MARK_COUNT = count;
}

const Bilingual* read_project_file(std::string_view bitmap_path, DigitizingState& state) {
    const ProjectReading reading = read_saved_project(bitmap_path);
    if (!reading.refusal) take_saved_project(reading.project, state);
    return reading.refusal;
}

}  // namespace tessara

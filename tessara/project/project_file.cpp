#include "tessara/project/project_file.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/runtime/list_io.h"
#include "platform/runtime/number_format.h"
#include "platform/runtime/units.h"
#include "tessara/export/calibration_checks.h"
#include "tessara/digitizing/mark_table.h"

namespace tessara {

using namespace platform;

namespace {

constexpr Bilingual kNotFound{"A abertura do projeto falhou! Arquivo não encontrado:\n",
                             "The opening of the project failed! File not found:\n"};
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
    count = 0;
    read_list(kProjectUnit, {&s.XMIN, &s.XMAX, &s.YMIN, &s.YMAX, &count, &s.LOG_X, &s.LOG_Y},
              &status);
    return status == 0 && count >= kFewestMarks && count <= kMaxMarks;
}

bool read_marks(DigitizingState& s, std::int32_t count) {
    for (int i = 1; i <= count; ++i) {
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

// What keeps the calibration read from converting marks, checked as the value dialogs and the
// Check dialog check what the user types.
const Bilingual* calibration_refusal(const DigitizingState& s) {
    // A value that is not finite is never written: the file was changed since.
    if (const Bilingual* x = limits_refusal(limits_fault(s.XMIN, s.XMAX, s.LOG_X),
                                            {kDamaged, kXNotGreater, kXLog}))
        return x;
    if (const Bilingual* y = limits_refusal(limits_fault(s.YMIN, s.YMAX, s.LOG_Y),
                                            {kDamaged, kYNotGreater, kYLog}))
        return y;
    switch (marks_fault(calibration_of(s))) {
        case MarksFault::none: return nullptr;
        case MarksFault::one_pixel: return &kMarksOnOnePixel;
        case MarksFault::along_one_line: return &kAxesAlongOneLine;
    }
    return nullptr;
}

const Bilingual* read_records(const std::string& name, DigitizingState& state,
                              std::int32_t& count) {
    int status = 0;
    open_unit(kProjectUnit, name, OpenMode::Existing, &status);
    std::error_code error;
    const bool found = status == 0 || std::filesystem::exists(resolve_name(name), error);
    const bool read = status == 0 && read_axes(state, count) && read_marks(state, count);
    int close_status = 0;
    close_unit(kProjectUnit, &close_status);
    if (!found) return &kNotFound;
    return read ? calibration_refusal(state) : &kDamaged;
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

const Bilingual* read_project_file(std::string_view bitmap_path, DigitizingState& state) {
    std::int32_t count = 0;
    const Bilingual* refusal = read_records(project_file_name(bitmap_path), state, count);
    if (!refusal) {
        state.MARK_COUNT = count;
        return nullptr;
    }
    state.MARK_COUNT = 0;
    clear_mark_table(state);
    return refusal;
}

}  // namespace tessara

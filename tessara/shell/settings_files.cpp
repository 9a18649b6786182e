/*
 * Reads and writes the three one-value files through the platform's numbered-unit list I/O. Each
 * access opens its unit, reads or writes one record and closes it again, so no unit stays open
 * between calls. Readers fall back to a default on any nonzero status. Writers report a failure
 * through a warning and a false return.
 */
#include "tessara/shell/settings_files.h"

#include <cstdint>

#include "platform/runtime/list_io.h"
#include "platform/runtime/units.h"
#include "tessara/bilingual.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/program_texts.h"

namespace tessara {

using namespace platform;

namespace {

constexpr int kColourUnit = 2;
constexpr int kLanguageUnit = 3;
constexpr int kLastFolderUnit = 10;
constexpr const char* kLanguageFile = "idioma";
constexpr const char* kColourFile = "cor_p";
constexpr const char* kLastFolderFile = "path";
constexpr const char* kDefaultFolder = "c:\\";

// One free-format integer; the status of the whole open-read-close.
int read_one_integer(int unit, const char* name, std::int32_t& value) {
    int status = 0;
    open_unit(unit, name, OpenMode::OpenOrCreate, &status);
    // When the open fails, the read is skipped and the open's status is the one returned.
    if (status == 0) read_list(unit, {&value}, &status);
    int close_status = 0;
    // The close status is not checked on a read, so a value read before a failing close still
    // counts.
    close_unit(unit, &close_status);
    return status;
}

bool write_one_line(int unit, const char* name, const std::string& line) {
    int status = 0;
    open_unit(unit, name, OpenMode::SafeReplace, &status);
    if (status == 0) write_record(unit, line, &status);
    int close_status = 0;
    close_unit(unit, &close_status);
    // A write counts only when both the record and the close succeed. A failing close alone also
    // warns and returns false.
    if (status == 0 && close_status == 0) return true;
    warn(kCouldNotWrite, name);
    return false;
}

// A free-format write of a one-character text begins the record with a blank.
std::string free_format_digit(int digit) { return " " + std::to_string(digit); }

}  // namespace

int read_language_file() {
    std::int32_t value = 0;
    // Any failed status gives English without looking at value.
    if (read_one_integer(kLanguageUnit, kLanguageFile, value) != 0) return kEnglish;
    // A number that is neither language would leave the program with no menu and no message.
    return value == kPortuguese ? kPortuguese : kEnglish;
}

bool write_language_file(int language_code) {
    return write_one_line(kLanguageUnit, kLanguageFile, free_format_digit(language_code));
}

int read_colour_file() {
    std::int32_t value = 0;
    // A successful read returns the value unchecked, so a file holding 7 gives 7.
    return read_one_integer(kColourUnit, kColourFile, value) == 0 ? value : 1;
}

bool write_colour_file(int choice) {
    return write_one_line(kColourUnit, kColourFile, free_format_digit(choice));
}

std::string read_last_folder_file() {
    int status = 0;
    std::string line;
    open_unit(kLastFolderUnit, kLastFolderFile, OpenMode::OpenOrCreate, &status);
    if (status == 0) read_record(kLastFolderUnit, line, &status);
    int close_status = 0;
    close_unit(kLastFolderUnit, &close_status);
    // An empty line or one of blanks only counts as blank. A line with leading blanks is returned
    // with them.
    const bool blank = line.find_first_not_of(' ') == std::string::npos;
    // The condition groups as (status != 0) || blank.
    return status != 0 || blank ? kDefaultFolder : line;
}

bool write_last_folder_file(const std::string& folder) {
    return write_one_line(kLastFolderUnit, kLastFolderFile, folder);
}

}  // namespace tessara

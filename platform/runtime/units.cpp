#include "platform/runtime/units.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/runtime/program_exit.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct Unit {
    fs::path path;
    std::FILE* file = nullptr;
    bool at_end = false;           // end of file seen: every later read fails
    bool writing = false;          // the last transfer was a write
    std::string last_record;
    std::optional<std::string> pushed_back;

    ~Unit() {
        if (file) std::fclose(file);
    }
};

// The table lives until the process ends (never destroyed), so closing all units stays valid
// from any exit path, including other objects' destructors.
struct UnitTable {
    std::mutex mutex;
    std::map<int, std::unique_ptr<Unit>> units;
};

void close_all_units_at_exit() { close_all_units(); }

UnitTable& unit_table() {
    static UnitTable* table = [] {
        auto* created = new UnitTable;
        std::atexit(close_all_units_at_exit);  // a normal return from main or std::exit
        return created;
    }();
    return *table;
}

Unit* find_unit(UnitTable& table, int unit) {
    auto it = table.units.find(unit);
    return it == table.units.end() ? nullptr : it->second.get();
}

char fold_case(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold_case(a[i]) != fold_case(b[i])) return false;
    return true;
}

// The entry of `folder` that `component` names: the exact spelling when it exists, otherwise
// the first entry (in name order) equal but for case, otherwise the spelling given.
std::string match_in_folder(const fs::path& folder, const std::string& component) {
    std::error_code error;
    const fs::path search_in = folder.empty() ? fs::path(".") : folder;
    if (fs::exists(search_in / component, error)) return component;
    std::optional<std::string> best;
    for (fs::directory_iterator it(search_in, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (same_name_ignoring_case(entry, component) && (!best || entry < *best)) best = entry;
    }
    return best ? *best : component;
}

std::string describe(int code) {
    switch (code) {
        case kStatusEndOfFile: return "end of file";
        case kStatusOpenFailed: return "file cannot be opened";
        case kStatusNotOpen: return "unit is not open";
        case kStatusBadValue: return "value cannot be read";
        case kStatusWriteFailed: return "write failed";
        case kStatusCloseFailed: return "close failed";
        default: return "error " + std::to_string(code);
    }
}

bool finish(std::string_view operation, int unit, const std::string& file, int code, int* status) {
    if (status) {
        *status = code;
    } else if (code != 0) {
        fatal_runtime_error(std::string(operation) + ": " + describe(code) + ", unit " +
                            std::to_string(unit) + ", file " + (file.empty() ? "(none)" : file));
    }
    return code == 0;
}

std::FILE* open_file(const fs::path& path, OpenMode mode) {
    std::error_code error;
    const bool exists = fs::exists(path, error);
    if (fs::is_directory(path, error)) return nullptr;
    const auto keep = [&] {
        std::FILE* file = std::fopen(path.c_str(), "r+b");
        return file ? file : std::fopen(path.c_str(), "rb");  // a read-only file can still be read
    };
    switch (mode) {
        case OpenMode::Existing: return exists ? keep() : nullptr;
        case OpenMode::New: return exists ? nullptr : std::fopen(path.c_str(), "w+b");
        case OpenMode::Replace: return std::fopen(path.c_str(), "w+b");
        case OpenMode::OpenOrCreate: return exists ? keep() : std::fopen(path.c_str(), "w+b");
    }
    return nullptr;
}

int close_locked(UnitTable& table, int unit, bool and_delete) {
    auto it = table.units.find(unit);
    if (it == table.units.end()) return 0;
    std::unique_ptr<Unit> closing = std::move(it->second);
    table.units.erase(it);
    int code = 0;
    if (std::fclose(closing->file) != 0) code = kStatusCloseFailed;
    closing->file = nullptr;
    if (and_delete) {
        std::error_code error;
        if (!fs::remove(closing->path, error)) code = kStatusCloseFailed;
    }
    return code;
}

// Reads one line; false at end of file (a last line without a line end is still a line).
bool read_line_from(std::FILE* file, std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::getc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

// The first write after reading (or opening) drops what follows the current position.
bool start_writing(Unit& u) {
    if (u.writing) return true;
    u.pushed_back.reset();
    const long position = std::ftell(u.file);
    if (position < 0 || std::fflush(u.file) != 0) return false;
    std::error_code error;
    if (fs::file_size(u.path, error) > static_cast<std::uintmax_t>(position)) {
        fs::resize_file(u.path, static_cast<std::uintmax_t>(position), error);
        if (error) return false;
    }
    if (std::fseek(u.file, position, SEEK_SET) != 0) return false;
    u.writing = true;
    u.at_end = false;
    return true;
}

}  // namespace

fs::path resolve_name(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    fs::path result;
    std::size_t start = 0;
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) {
        result = "/";
        start = 1;
    }
    bool folder_exists = true;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        std::string component(name.substr(start, end - start));
        start = end + 1;
        if (component.empty()) continue;
        if (component != "." && component != ".." && folder_exists) {
            component = match_in_folder(result, component);
            std::error_code error;
            folder_exists = fs::exists(result.empty() ? fs::path(component) : result / component, error);
        }
        result /= component;
    }
    return result;
}

bool file_exists(std::string_view name) {
    std::error_code error;
    return fs::is_regular_file(resolve_name(name), error);
}

void open_unit(int unit, std::string_view name, OpenMode mode, int* status) {
    const fs::path path = resolve_name(name);
    int code = 0;
    {
        UnitTable& table = unit_table();
        std::lock_guard lock(table.mutex);
        close_locked(table, unit, false);
        std::FILE* file = path.empty() ? nullptr : open_file(path, mode);
        if (file) {
            auto opened = std::make_unique<Unit>();
            opened->path = path;
            opened->file = file;
            table.units[unit] = std::move(opened);
        } else {
            code = kStatusOpenFailed;
        }
    }
    finish("open", unit, path.empty() ? std::string(name) : path.string(), code, status);
}

void close_unit(int unit, int* status) {
    const std::string file = unit_file_name(unit);
    int code;
    {
        UnitTable& table = unit_table();
        std::lock_guard lock(table.mutex);
        code = close_locked(table, unit, false);
    }
    finish("close", unit, file, code, status);
}

void close_unit_and_delete(int unit, int* status) {
    const std::string file = unit_file_name(unit);
    int code;
    {
        UnitTable& table = unit_table();
        std::lock_guard lock(table.mutex);
        code = close_locked(table, unit, true);
    }
    finish("close", unit, file, code, status);
}

void close_all_units() {
    UnitTable& table = unit_table();
    std::lock_guard lock(table.mutex);
    while (!table.units.empty()) close_locked(table, table.units.begin()->first, false);
}

namespace {

// Runs `action` on an open unit under the table's lock and reports its status code; the lock is
// released before the report, so a fatal report's exit hook may throw through.
template <typename Action>
bool with_open_unit(std::string_view operation, int unit, int* status, Action action) {
    std::string file;
    int code = kStatusNotOpen;
    {
        UnitTable& table = unit_table();
        std::lock_guard lock(table.mutex);
        if (Unit* u = find_unit(table, unit)) {
            file = u->path.string();
            code = action(*u);
        }
    }
    return finish(operation, unit, file, code, status);
}

int read_next_record(Unit& u, std::string& record) {
    if (u.pushed_back) {
        record = std::move(*u.pushed_back);
        u.pushed_back.reset();
        u.last_record = record;
        return 0;
    }
    if (u.at_end) return kStatusEndOfFile;
    if (u.writing) {
        std::fseek(u.file, 0, SEEK_CUR);  // C requires a seek between write and read
        u.writing = false;
    }
    if (!read_line_from(u.file, record)) {
        u.at_end = true;
        return kStatusEndOfFile;
    }
    u.last_record = record;
    return 0;
}

}  // namespace

bool read_record(int unit, std::string& record, int* status) {
    return with_open_unit("read", unit, status,
                          [&](Unit& u) { return read_next_record(u, record); });
}

void unread_record(int unit) {
    UnitTable& table = unit_table();
    std::lock_guard lock(table.mutex);
    if (Unit* u = find_unit(table, unit)) u->pushed_back = u->last_record;
}

void write_record(int unit, std::string_view record, int* status) {
    with_open_unit("write", unit, status, [&](Unit& u) {
        const bool written = start_writing(u) &&
                             std::fwrite(record.data(), 1, record.size(), u.file) == record.size() &&
                             std::fwrite("\r\n", 1, 2, u.file) == 2;
        return written ? 0 : kStatusWriteFailed;
    });
}

std::string unit_file_name(int unit) {
    UnitTable& table = unit_table();
    std::lock_guard lock(table.mutex);
    Unit* u = find_unit(table, unit);
    return u ? u->path.string() : std::string();
}

bool finish_unit_operation(std::string_view operation, int unit, int code, int* status) {
    return finish(operation, unit, code == 0 ? std::string() : unit_file_name(unit), code, status);
}

}  // namespace platform

#include "platform/runtime/units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/runtime/program_exit.h"
#include "platform/runtime/safe_replacement.h"
#include "platform/runtime/system.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// What the fatal report says of a failure beside its code.
struct FailureDetail {
    std::string reason;  // the system's reason, "" when it gave none
    long record = 0;     // for a read: the number of the record, 0 when none applies
};

// A stream on a regular file goes through a buffer of its own, large enough for a whole curve
// file: such a file goes out in one write, and the stream need not ask the system for a size.
// (A device keeps the buffering the C library chooses for it, a terminal's by line.)
constexpr std::size_t kStreamBufferSize = 64 * 1024;
using StreamBuffer = std::unique_ptr<char[]>;

struct Unit {
    fs::path path;  // as resolved from the name the unit was opened with
    StreamBuffer buffer;  // the stream's, when it has its own; outlives the stream
    std::FILE* file = nullptr;
    // A SafeReplace unit writes the new file of a replacement, put in place when closed.
    std::optional<Replacement> replacement;
    bool replacement_spoiled = false;  // a write failed: the new file is not complete
    bool at_end = false;               // end of file seen: every later read fails
    bool writing = false;              // the last transfer was a write
    long record_number = 0;            // records read or written so far
    std::string last_record;
    std::optional<std::string> pushed_back;
    FailureDetail failure;  // of the last failed operation

    ~Unit() {
        if (file) std::fclose(file);
        if (replacement) abandon_replacement(*replacement);
    }
};

// The table lives until the process ends (never destroyed), so closing all units stays valid
// from any exit path, including other objects' destructors.
struct UnitTable {
    std::mutex mutex;
    std::map<int, std::unique_ptr<Unit>> units;
};

void close_all_units_at_exit() {
    if (const std::string failure = close_all_units(); !failure.empty())
        fatal_report_at_process_end(failure);
}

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

// An entry of a folder as a name resolves it, and whether it exists (a link: what it points to).
struct Match {
    std::string name;
    bool exists = false;
};

// The entry of `folder` that `component` names: the exact spelling when it exists, otherwise
// the first entry (in name order) equal but for case, otherwise the spelling given.
Match match_in_folder(const fs::path& folder, const std::string& component) {
    std::error_code error;
    const fs::path search_in = folder.empty() ? fs::path(".") : folder;
    if (fs::exists(search_in / component, error)) return {component, true};
    std::optional<std::string> best;
    for (fs::directory_iterator it(search_in, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (same_name_ignoring_case(entry, component) && (!best || entry < *best)) best = entry;
    }
    if (!best) return {component, false};
    return {*best, fs::exists(search_in / *best, error)};
}

std::string describe(int code) {
    switch (code) {
        case kStatusEndOfFile: return "end of file";
        case kStatusOpenFailed: return "file cannot be opened";
        case kStatusNotOpen: return "unit is not open";
        case kStatusBadValue: return "value cannot be read";
        case kStatusWriteFailed: return "write failed";
        case kStatusCloseFailed: return "close failed";
        case kStatusRecordTooLong: return "record longer than 1 MiB";
        case kStatusReadFailed: return "read failed";
        default: return "error " + std::to_string(code);
    }
}

std::string failure_text(std::string_view operation, int unit, const std::string& file, int code,
                         const FailureDetail& detail) {
    std::string text = std::string(operation) + ": " + describe(code);
    if (!detail.reason.empty()) text += " (" + detail.reason + ")";
    text += ", unit " + std::to_string(unit) + ", file " + (file.empty() ? "(none)" : file);
    if (detail.record > 0) text += ", record " + std::to_string(detail.record);
    return text;
}

// The reason of the last failure this thread was told of through a status.
thread_local std::string last_reason;

bool finish(std::string_view operation, int unit, const std::string& file, int code,
            const FailureDetail& detail, int* status) {
    if (status) {
        *status = code;
        last_reason = code == 0 ? std::string() : detail.reason;
    } else if (code != 0) {
        fatal_runtime_error(failure_text(operation, unit, file, code, detail));
    }
    return code == 0;
}

// --- Opening -----------------------------------------------------------------------------

struct Opened {
    std::FILE* file = nullptr;
    StreamBuffer buffer;
    std::optional<Replacement> replacement;  // SafeReplace only
    std::string reason;  // why it failed
};

Opened open_failure(std::string reason) {
    Opened failed;
    failed.reason = std::move(reason);
    return failed;
}

bool is_read_mode(OpenMode mode) { return mode == OpenMode::Existing || mode == OpenMode::OpenOrCreate; }

int open_flags(OpenMode mode) {
    switch (mode) {
        case OpenMode::Existing: return O_RDWR;
        case OpenMode::New: return O_RDWR | O_CREAT | O_EXCL;
        case OpenMode::Replace: return O_RDWR | O_CREAT | O_TRUNC;
        case OpenMode::OpenOrCreate: return O_RDWR | O_CREAT;
        case OpenMode::SafeReplace:
        case OpenMode::SafeReplaceUnsynced: break;
    }
    return O_RDWR;
}

// Wraps a descriptor opened with `flags` in a stream; closes the descriptor when that fails.
Opened stream_for(int fd, int flags) {
    const bool writable = (flags & O_ACCMODE) == O_RDWR;
    std::FILE* file = ::fdopen(fd, writable ? "r+b" : "rb");
    if (!file) {
        const int error_number = errno;
        ::close(fd);
        return open_failure(system_reason(error_number));
    }
    Opened opened;
    opened.file = file;
    return opened;
}

// Before the stream's first transfer: a stream that failed to open is left as it is.
void give_own_buffer(Opened& opened) {
    if (!opened.file) return;
    opened.buffer = std::make_unique_for_overwrite<char[]>(kStreamBufferSize);
    std::setvbuf(opened.file, opened.buffer.get(), _IOFBF, kStreamBufferSize);
}

// A file to write may also be a device such as /dev/null; one to read must be a regular file.
Opened open_plain(const fs::path& path, OpenMode mode) {
    const int flags = open_flags(mode);
    const bool device_too = !is_read_mode(mode);
    OpenedDescriptor opened = open_file_descriptor(path, flags, device_too);
    const int error = opened.open_error;
    int used_flags = flags;
    if (opened.fd < 0 && is_read_mode(mode) && (error == EACCES || error == EROFS || error == EISDIR)) {
        used_flags = (flags & ~O_ACCMODE) | O_RDONLY;  // read-only can still be read
        opened = open_file_descriptor(path, used_flags, device_too);
    }
    if (opened.fd < 0) return open_failure(opened.reason);
    Opened stream = stream_for(opened.fd, used_flags);
    if (opened.regular) give_own_buffer(stream);
    return stream;
}

// The new file of a safe replacement, beside the file it will replace.
Opened open_for_replacement(const fs::path& name, bool synced) {
    OpenedReplacement made = open_replacement(name, synced);
    if (made.fd < 0) return open_failure(std::move(made.reason));
    Opened opened = stream_for(made.fd, O_RDWR);
    if (!opened.file) {
        abandon_replacement(made.replacement);
        return opened;
    }
    give_own_buffer(opened);
    opened.replacement = std::move(made.replacement);
    return opened;
}

Opened open_file(const fs::path& path, OpenMode mode) {
    if (path.empty()) return open_failure(system_reason(ENOENT));
    if (mode == OpenMode::SafeReplace) return open_for_replacement(path, true);
    if (mode == OpenMode::SafeReplaceUnsynced) return open_for_replacement(path, false);
    return open_plain(path, mode);
}

// --- Closing -----------------------------------------------------------------------------

enum class CloseKind {
    Keep,        // close_unit
    Delete,      // close_unit_and_delete
    ProgramEnd,  // close_all_units
};

struct Outcome {
    int code = 0;
    FailureDetail detail;
};

Outcome failed(int code, std::string reason) { return {code, {std::move(reason), 0}}; }

Outcome close_plain(Unit& u, CloseKind kind) {
    Outcome outcome;
    if (std::fclose(u.file) != 0) outcome = failed(kStatusCloseFailed, system_reason(errno));
    u.file = nullptr;
    if (kind == CloseKind::Delete && ::remove(u.path.c_str()) != 0)
        outcome = failed(kStatusCloseFailed, system_reason(errno));
    return outcome;
}

// A file written in place may be longer than what was written (nothing written yet, at most).
bool ends_where_written(const Unit& u) {
    return !u.replacement->in_place() || ::ftruncate(::fileno(u.file), std::ftell(u.file)) == 0;
}

// A replacement takes the target's place only when closed by close_unit, complete: every
// write done, flushed and (unless the caller chose to do without) synced, so that a crash
// right after the rename cannot leave an empty file in the target's place.
Outcome close_replacement(Unit& u, CloseKind kind) {
    Outcome outcome;
    const bool keep = kind == CloseKind::Keep;
    if (keep && u.replacement_spoiled)
        outcome = failed(kStatusCloseFailed, u.failure.reason);
    else if (keep && (std::fflush(u.file) != 0 || !ends_where_written(u) ||
                      (u.replacement->synced && ::fsync(::fileno(u.file)) != 0)))
        outcome = failed(kStatusCloseFailed, system_reason(errno));
    if (std::fclose(u.file) != 0 && keep && outcome.code == 0)
        outcome = failed(kStatusCloseFailed, system_reason(errno));
    u.file = nullptr;
    if (keep && outcome.code == 0) {
        std::string reason = put_replacement_in_place(*u.replacement);
        if (reason.empty()) {
            u.replacement.reset();
            return outcome;
        }
        outcome = failed(kStatusCloseFailed, std::move(reason));
    }
    abandon_replacement(*u.replacement);
    u.replacement.reset();
    return outcome;
}

Outcome close_locked(UnitTable& table, int unit, CloseKind kind) {
    auto it = table.units.find(unit);
    if (it == table.units.end()) return {};
    std::unique_ptr<Unit> closing = std::move(it->second);
    table.units.erase(it);
    return closing->replacement ? close_replacement(*closing, kind) : close_plain(*closing, kind);
}

// --- Records -----------------------------------------------------------------------------

// Reads one line without its line end; a last line without a line end is still a line.
// A line longer than kMaxRecordLength is passed over up to its end and refused.
int read_line_from(std::FILE* file, std::string& line, std::string& reason) {
    line.clear();
    int c;
    bool any = false;
    bool too_long = false;
    while ((c = std::getc(file)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (too_long) continue;
        line.push_back(static_cast<char>(c));
        // One character more than the longest record may still be the CR of its line end.
        too_long = line.size() > kMaxRecordLength + 1;
    }
    if (c == EOF && std::ferror(file)) {
        reason = system_reason(errno);
        std::clearerr(file);
        return kStatusReadFailed;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (too_long || line.size() > kMaxRecordLength) {
        line.clear();
        return kStatusRecordTooLong;
    }
    return any ? 0 : kStatusEndOfFile;
}

// The first write after reading (or opening) drops what follows the current position.
bool start_writing(Unit& u) {
    if (u.writing) return true;
    u.pushed_back.reset();
    const long position = std::ftell(u.file);
    if (position < 0 || std::fflush(u.file) != 0) return false;
    struct stat info {};
    if (::fstat(::fileno(u.file), &info) != 0) return false;
    if (S_ISREG(info.st_mode) && info.st_size > position && ::ftruncate(::fileno(u.file), position) != 0)
        return false;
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
            Match match = match_in_folder(result, component);
            component = std::move(match.name);
            folder_exists = match.exists;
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
    FailureDetail detail;
    {
        UnitTable& table = unit_table();
        std::lock_guard lock(table.mutex);
        close_locked(table, unit, CloseKind::Keep);
        Opened opened = open_file(path, mode);
        if (opened.file) {
            auto unit_record = std::make_unique<Unit>();
            unit_record->path = path;
            unit_record->file = opened.file;
            unit_record->buffer = std::move(opened.buffer);
            unit_record->replacement = std::move(opened.replacement);
            // A replacement's new file is empty: its first write has nothing after it to drop.
            // One written in place drops the old content at its first write, as Replace does.
            unit_record->writing = unit_record->replacement && !unit_record->replacement->in_place();
            table.units[unit] = std::move(unit_record);
        } else {
            code = kStatusOpenFailed;
            detail.reason = std::move(opened.reason);
        }
    }
    finish("open", unit, path.empty() ? std::string(name) : path.string(), code, detail, status);
}

FileOutcome try_opening(std::string_view name, OpenMode mode) {
    Unit probe;
    probe.path = resolve_name(name);
    Opened opened = open_file(probe.path, mode);
    if (!opened.file) return {false, opened.reason};
    probe.file = opened.file;
    probe.buffer = std::move(opened.buffer);
    probe.replacement = std::move(opened.replacement);
    if (probe.replacement)
        close_replacement(probe, CloseKind::Delete);
    else
        close_plain(probe, CloseKind::Delete);
    return {true, ""};
}

namespace {

void close_reporting(int unit, CloseKind kind, int* status) {
    const std::string file = unit_file_name(unit);
    Outcome outcome;
    {
        UnitTable& table = unit_table();
        std::lock_guard lock(table.mutex);
        outcome = close_locked(table, unit, kind);
    }
    finish("close", unit, file, outcome.code, outcome.detail, status);
}

}  // namespace

void close_unit(int unit, int* status) { close_reporting(unit, CloseKind::Keep, status); }

void close_unit_and_delete(int unit, int* status) {
    close_reporting(unit, CloseKind::Delete, status);
}

std::string close_all_units() {
    UnitTable& table = unit_table();
    std::lock_guard lock(table.mutex);
    std::string first_failure;
    while (!table.units.empty()) {
        const int unit = table.units.begin()->first;
        const std::string file = table.units.begin()->second->path.string();
        const Outcome outcome = close_locked(table, unit, CloseKind::ProgramEnd);
        if (outcome.code != 0 && first_failure.empty())
            first_failure = failure_text("close", unit, file, outcome.code, outcome.detail);
    }
    return first_failure;
}

namespace {

// Runs `action` on an open unit under the table's lock and reports its status code; the lock is
// released before the report, so a fatal report's exit hook may throw through. A failing
// action leaves its detail in the unit.
template <typename Action>
bool with_open_unit(std::string_view operation, int unit, int* status, Action action) {
    std::string file;
    int code = kStatusNotOpen;
    FailureDetail detail;
    {
        UnitTable& table = unit_table();
        std::lock_guard lock(table.mutex);
        if (Unit* u = find_unit(table, unit)) {
            code = action(*u);
            // Named only for a report: a copy per record would cost more than the record.
            if (code != 0) {
                file = u->path.string();
                detail = u->failure;
            }
        }
    }
    return finish(operation, unit, file, code, detail, status);
}

int read_next_record(Unit& u, std::string& record) {
    if (u.pushed_back) {
        record = std::move(*u.pushed_back);
        u.pushed_back.reset();
        u.last_record = record;
        ++u.record_number;
        return 0;
    }
    if (u.at_end) {
        u.failure = {};
        return kStatusEndOfFile;
    }
    if (u.writing) {
        std::fseek(u.file, 0, SEEK_CUR);  // C requires a seek between write and read
        u.writing = false;
    }
    std::string reason;
    const int code = read_line_from(u.file, record, reason);
    if (code == kStatusEndOfFile) {
        u.at_end = true;
        u.failure = {};
        return code;
    }
    ++u.record_number;  // a record refused still counts: the next read goes on after it
    if (code != 0) {
        u.failure = {reason, u.record_number};
        return code;
    }
    u.last_record = record;
    return 0;
}

}  // namespace

bool read_record(int unit, std::string& record, int* status) {
    return with_open_unit("read", unit, status,
                          [&](Unit& u) { return read_next_record(u, record); });
}

bool unit_file_contents(int unit, std::string& bytes) {
    UnitTable& table = unit_table();
    std::lock_guard lock(table.mutex);
    const Unit* u = find_unit(table, unit);
    if (!u || !u->file) return false;
    bytes.clear();
    const int fd = ::fileno(u->file);
    char chunk[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.append(chunk, static_cast<std::size_t>(got));
        at += got;
    }
}

void unread_record(int unit) {
    UnitTable& table = unit_table();
    std::lock_guard lock(table.mutex);
    if (Unit* u = find_unit(table, unit)) {
        if (!u->pushed_back && u->record_number > 0) --u->record_number;
        u->pushed_back = u->last_record;
    }
}

long unit_record_number(int unit) {
    UnitTable& table = unit_table();
    std::lock_guard lock(table.mutex);
    const Unit* u = find_unit(table, unit);
    return u ? u->record_number : 0;
}

namespace {

// Writes the pieces one after the other at the unit's position; a failure spoils a replacement.
void write_pieces(int unit, std::initializer_list<std::string_view> pieces, int* status) {
    with_open_unit("write", unit, status, [&](Unit& u) {
        errno = 0;
        bool written = start_writing(u);
        // Unlocked: the table's lock already keeps every other thread off the stream.
        for (const std::string_view piece : pieces)
            written = written && ::fwrite_unlocked(piece.data(), 1, piece.size(), u.file) == piece.size();
        if (written) {
            ++u.record_number;
            return 0;
        }
        u.failure = {errno != 0 ? system_reason(errno) : std::string(), 0};
        u.replacement_spoiled = true;
        return kStatusWriteFailed;
    });
}

}  // namespace

void write_record(int unit, std::string_view record, int* status) {
    write_pieces(unit, {record, "\r\n"}, status);
}

void write_bytes(int unit, std::string_view bytes, int* status) {
    write_pieces(unit, {bytes}, status);
}

std::string unit_file_name(int unit) {
    UnitTable& table = unit_table();
    std::lock_guard lock(table.mutex);
    Unit* u = find_unit(table, unit);
    return u ? u->path.string() : std::string();
}

std::string last_failure_reason() { return last_reason; }

bool finish_unit_operation(std::string_view operation, int unit, int code, int* status) {
    std::string file;
    FailureDetail detail;
    if (code != 0) {
        UnitTable& table = unit_table();
        std::lock_guard lock(table.mutex);
        if (Unit* u = find_unit(table, unit)) {
            file = u->path.string();
            // A value that cannot be converted lies in the record read last.
            detail = code == kStatusBadValue ? FailureDetail{"", u->record_number} : u->failure;
        }
    }
    return finish(operation, unit, file, code, detail, status);
}

}  // namespace platform

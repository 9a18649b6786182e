#include "tessara/project/save_record.h"

#include <QCryptographicHash>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/runtime/replacement_temporaries.h"
#include "platform/runtime/units.h"
#include "tessara/project/project_file.h"

namespace tessara::project_save {

namespace {

constexpr std::string_view kRecordMarker = "~project-save";
constexpr std::size_t kCopyRoom = 48;      // "." + token + "." + entry, within NAME_MAX
constexpr off_t kLongestRecord = 4096;     // far more than any record
constexpr std::string_view kRecordHeading = "tessara project save\n";
constexpr std::string_view kUndo = "undo";  // written in place, so of one length
constexpr std::string_view kDone = "done";

// FNV-1a: two long names that start alike still get two record names.
std::string checksum(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return hex;
}

// ".NAME~project-save", with room left for the copies' names: a name too long keeps its start
// and a checksum of the whole.
fs::path record_name(const fs::path& project_file) {
    const std::string name = project_file.filename().string();
    const std::size_t room = kRecordMarker.size() + kCopyRoom;
    std::string start(platform::name_start_that_fits(name, room));
    if (start.size() < name.size()) {
        const std::string sum = "~" + checksum(name);
        start = std::string(platform::name_start_that_fits(name, room + sum.size())) + sum;
    }
    return project_file.parent_path() / ("." + start + std::string(kRecordMarker));
}

std::string counted(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

// Reads the record's text from its start; each read takes what it expects or fails.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    bool literal(std::string_view expected) {
        if (!rest_.starts_with(expected)) return false;
        rest_.remove_prefix(expected.size());
        return true;
    }
    template <typename Number>
    bool number(Number& value) {
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (error != std::errc() || end == rest_.data()) return false;
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        return true;
    }
    bool word(std::string& text) {
        const std::size_t end = rest_.find(' ');
        if (end == std::string_view::npos || end == 0) return false;
        text = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return true;
    }
    // "<length>:<bytes>"
    bool counted(std::string& text) {
        std::size_t length = 0;
        if (!number(length) || !literal(":") || length > rest_.size()) return false;
        text = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return true;
    }
    bool at_end() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

bool plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.size() <= NAME_MAX;
}

// Only the project's own names: its project file, a bitmap of that project file, copies
// under the record's name.
bool entry_of_project(const Entry& entry, const std::string& copy, const ProjectNames& names) {
    const std::string name = entry.name.filename().string();
    const std::string record = names.record.filename().string() + ".";
    if (!plain_name(name) || !copy.starts_with(record) || !plain_name(copy)) return false;
    if (name == names.project_file.filename().string()) return true;
    const fs::path project_file = platform::resolve_name(
        (names.bitmap.parent_path() / project_file_name(name)).string());
    return project_file == names.project_file;
}

std::optional<Record> parse(std::string_view text, const ProjectNames& names) {
    Record record;
    Reader reader(text);
    if (!reader.literal(kRecordHeading)) return std::nullopt;
    if (reader.literal(kDone))
        record.done = true;
    else if (!reader.literal(kUndo))
        return std::nullopt;
    if (!reader.literal("\n")) return std::nullopt;
    while (!reader.at_end() && record.entries.size() < 2) {
        Entry entry;
        int held = 0;
        std::string name, copy;
        if (!(reader.number(held) && reader.literal(" ") && reader.number(entry.written.size) &&
              reader.literal(" ") && reader.word(entry.written.digest) && reader.literal(" ") &&
              reader.counted(name) && reader.literal(" ") && reader.counted(copy) &&
              reader.literal("\n")) ||
            (held != 0 && held != 1))
            return std::nullopt;
        entry.held = held == 1;
        entry.name = names.bitmap.parent_path() / name;
        entry.copy = names.bitmap.parent_path() / copy;
        if (!entry_of_project(entry, copy, names)) return std::nullopt;
        record.entries.push_back(std::move(entry));
    }
    if (!reader.at_end() || record.entries.empty()) return std::nullopt;
    const auto& e = record.entries;
    if (e.size() == 2 && (e[0].name == e[1].name || e[0].copy == e[1].copy)) return std::nullopt;
    return record;
}

int read_all(int fd, std::string& text) {
    char buffer[kLongestRecord + 1];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return 0;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > static_cast<std::size_t>(kLongestRecord)) return 0;  // not a record
    }
}

FoundRecord refused(const fs::path& record, StepFailure::Why why, int error = 0) {
    FoundRecord found;
    found.kind = FoundRecord::Kind::refused;
    found.refusal = {why, record, error};
    return found;
}

// One look: the record under its name, opened without following a link or waiting on a pipe,
// then locked. Nothing when the name holds nothing.
FoundRecord look_once(const ProjectNames& names) {
    platform::OwnedDescriptor fd(::open(names.record.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.is_open()) {
        if (errno == ENOENT) return {};
        return errno == ELOOP ? refused(names.record, StepFailure::Why::not_regular_file)
                              : refused(names.record, StepFailure::Why::system, errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return refused(names.record, StepFailure::Why::system, errno);
    if (!S_ISREG(info.st_mode)) return refused(names.record, StepFailure::Why::not_regular_file);
    if (info.st_uid != ::geteuid()) return refused(names.record, StepFailure::Why::another_users);
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) return refused(names.record, StepFailure::Why::system, errno);
        FoundRecord busy;
        busy.kind = FoundRecord::Kind::busy;
        return busy;
    }
    FoundRecord found;
    found.kind = FoundRecord::Kind::held;
    found.fd = std::move(fd);
    return found;
}

}  // namespace

bool stands(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

int remove_standing(const fs::path& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

std::optional<Content> content_of(const fs::path& file) {
    const platform::OwnedDescriptor fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.is_open() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::vector<char> buffer(1 << 16);
    off_t size = 0;
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        hash.addData(QByteArrayView(buffer.data(), got));
        size += got;
    }
    return Content{size, hash.result().toHex().toStdString()};
}

Content content_of_bytes(std::string_view bytes) {
    return {static_cast<off_t>(bytes.size()), bytes_digest(bytes)};
}

fs::path ProjectNames::copy_name(std::string_view token, int entry) const {
    return record.parent_path() /
           (record.filename().string() + "." + std::string(token) + "." + std::to_string(entry));
}

ProjectNames names_of_project(const std::string& bitmap_name) {
    ProjectNames names;
    names.bitmap = platform::resolve_name(bitmap_name);
    names.project_file = platform::resolve_name(project_file_name(bitmap_name));
    names.record = record_name(names.project_file);
    return names;
}

std::string record_text(const Record& record) {
    std::string text(kRecordHeading);
    text += record.done ? kDone : kUndo;
    text += "\n";
    for (const Entry& entry : record.entries) {
        text += std::string(entry.held ? "1 " : "0 ") + std::to_string(entry.written.size) + " " +
                entry.written.digest + " " + counted(entry.name.filename().string()) + " " +
                counted(entry.copy.filename().string()) + "\n";
    }
    return text;
}

int mark_record_done(int fd) {
    if (::pwrite(fd, kDone.data(), kDone.size(), static_cast<off_t>(kRecordHeading.size())) !=
        static_cast<ssize_t>(kDone.size()))
        return errno != 0 ? errno : EIO;
    return ::fsync(fd) == 0 ? 0 : errno;
}

FoundRecord take_record(const ProjectNames& names) {
    // A save may finish, and another start, between the look and the lock: the lock counts only
    // while the name still names the file locked.
    for (int attempt = 0; attempt < 100; ++attempt) {
        FoundRecord found = look_once(names);
        if (found.kind != FoundRecord::Kind::held) return found;
        if (!still_named(names.record, found.fd.get())) continue;
        struct stat info {};
        std::string text;
        if (::fstat(found.fd.get(), &info) != 0) return refused(names.record, StepFailure::Why::system, errno);
        if (info.st_size > kLongestRecord) return refused(names.record, StepFailure::Why::not_a_record);
        if (const int failure = read_all(found.fd.get(), text)) return refused(names.record, StepFailure::Why::system, failure);
        std::optional<Record> record = parse(text, names);
        if (!record) return refused(names.record, StepFailure::Why::not_a_record);
        found.record = std::move(*record);
        return found;
    }
    return refused(names.record, StepFailure::Why::system, EAGAIN);
}

bool still_named(const fs::path& name, int fd) {
    struct stat named {}, open {};
    return ::lstat(name.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

}  // namespace tessara::project_save

namespace tessara {

std::string bytes_digest(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::optional<std::string> file_digest(const std::filesystem::path& file) {
    const auto content = project_save::content_of(file);
    if (!content) return std::nullopt;
    return content->digest;
}

}  // namespace tessara

/*
 * Writes and reads the record of a project save. The record is a heading line followed by one line
 * for the bitmap and one for the project file. Each line gives whether the name held a file, the
 * device, inode and size of the new file, and the copy's name as a length-prefixed string.
 * find_journal looks at the name without following it; read_record then reads it through a
 * descriptor. parse_journal accepts only the exact text journal_text would produce for the same
 * bitmap.
 */
#include "tessara/export/project_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "platform/runtime/system.h"

namespace tessara {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeading = "tessara project save\n";
constexpr std::string_view kNotARecord = "not the record of a project save";
constexpr std::string_view kAnotherUsers = "another user's file";
constexpr off_t kLongestRecord = 4096;  // two lines: far more than any record

// The copy name is written as "<length>:<bytes>", so blanks inside it cannot shift the fields. A
// name that held nothing ends its line with "0:" and no copy name.
std::string name_line(std::string_view label, const SaveJournal::Name& name, const fs::path& copy) {
    const std::string copy_name = name.held_file ? copy.filename().string() : std::string();
    return std::string(label) + " " + (name.held_file ? "1" : "0") + " " +
           std::to_string(name.new_file.device) + " " + std::to_string(name.new_file.inode) + " " +
           std::to_string(name.new_file.size) + " " + std::to_string(copy_name.size()) + ":" +
           copy_name + "\n";
}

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
        // from_chars accepts no leading blank, so each field must follow exactly one separating
        // blank. A value too large for the field's type fails as well.
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        if (error != std::errc() || end == rest_.data()) return false;
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        return true;
    }

    // "<length>:<bytes>"
    bool counted(std::string& text) {
        std::size_t length = 0;
        // The length is checked against what remains, so a prefix larger than the remaining text
        // fails instead of reading past it.
        if (!number(length) || !literal(":") || length > rest_.size()) return false;
        text = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return true;
    }

    bool name_line(std::string_view label, const fs::path& copy, SaveJournal::Name& name) {
        int held = 0;
        std::string copy_name;
        const bool read = literal(label) && literal(" ") && number(held) && literal(" ") &&
                          number(name.new_file.device) && literal(" ") &&
                          number(name.new_file.inode) && literal(" ") &&
                          number(name.new_file.size) && literal(" ") && counted(copy_name) &&
                          literal("\n");
        // held_file is assigned even after a failed read, but only the returned result counts. A
        // held value other than 0 or 1 is refused. The copy name must be the bitmap's side name
        // when held is 1, and empty when it is 0.
        name.held_file = held == 1;
        const std::string expected = name.held_file ? copy.filename().string() : std::string();
        return read && (held == 0 || held == 1) && copy_name == expected;
    }

    bool at_end() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

std::optional<SaveJournal> parse_journal(std::string_view text, const fs::path& bitmap) {
    SaveJournal journal;
    Reader reader(text);
    // The three parts must come in this order with nothing after them, so any trailing byte makes
    // the record refused.
    if (reader.literal(kHeading) &&
        reader.name_line("bitmap", bitmap_copy_name(bitmap), journal.bitmap) &&
        reader.name_line("project", project_file_copy_name(bitmap), journal.project_file) &&
        reader.at_end())
        return journal;
    return std::nullopt;
}

FoundJournal refused(std::string_view reason) {
    return {FoundJournal::Kind::refused, {}, std::string(reason)};
}

// What is left of the open file (no more than a record holds); 0 or the error number.
int read_to_end(int fd, std::string& text) {
    // The buffer is one byte larger than the longest record, so a single read can already show the
    // file is too long. Reading stops once more than 4096 bytes are held, and parse_journal judges
    // that text.
    char buffer[kLongestRecord + 1];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return 0;
        // A read interrupted by a signal is retried; any other error number is returned as the
        // failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > static_cast<std::size_t>(kLongestRecord)) return 0;  // not a record
    }
}

// The record's bytes through a descriptor that follows no link and does not wait on a pipe.
FoundJournal read_record(const fs::path& name, const fs::path& bitmap) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refused(platform::system_reason(errno));
    // These checks run on the opened descriptor, so they judge the file actually read, not
    // whatever stood under the name when lstat looked.
    struct stat info {};
    std::string text;
    FoundJournal found;
    if (::fstat(fd, &info) != 0) {
        found = refused(platform::system_reason(errno));
    } else if (!S_ISREG(info.st_mode)) {
        found = refused(platform::kNotRegularFile);
    } else if (info.st_uid != ::geteuid()) {
        found = refused(kAnotherUsers);
    } else if (info.st_size > kLongestRecord) {
        found = refused(kNotARecord);
    } else {
        const int failure = read_to_end(fd, text);
        const std::optional<SaveJournal> journal =
            failure == 0 ? parse_journal(text, bitmap) : std::nullopt;
        if (failure != 0)
            found = refused(platform::system_reason(failure));
        else
            found = journal ? FoundJournal{FoundJournal::Kind::read, *journal, {}} : refused(kNotARecord);
    }
    ::close(fd);
    return found;
}

}  // namespace

// Both copy names come from the bitmap, so for the same bitmap the record written and the names
// parse_journal expects always agree.
std::string journal_text(const SaveJournal& journal, const fs::path& bitmap) {
    return std::string(kHeading) + name_line("bitmap", journal.bitmap, bitmap_copy_name(bitmap)) +
           name_line("project", journal.project_file, project_file_copy_name(bitmap));
}

FoundJournal find_journal(const fs::path& bitmap) {
    const fs::path name = journal_name(bitmap);
    struct stat info {};
    // Where the name cannot even be looked at (a folder that may not be searched), neither can
    // the pair: its own reading fails and says why.
    if (::lstat(name.c_str(), &info) != 0) return {};
    // A link, folder or other non-regular entry is refused without being opened; read_record
    // checks the type again on the descriptor.
    if (!S_ISREG(info.st_mode)) return refused(platform::kNotRegularFile);
    return read_record(name, bitmap);
}

}  // namespace tessara

#include "tessara/project/save_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <thread>

#include "platform/runtime/replacement_temporaries.h"
#include "platform/runtime/units.h"
#include "tessara/project/project_file.h"
#include "tessara/project/save_steps.h"

namespace tessara::project_save {

namespace {

constexpr std::string_view kRecordMarker = "~project-save";
constexpr std::size_t kCopyRoom = 48;      // "." + token + ".new." + entry, within NAME_MAX
constexpr std::size_t kLongestToken = 40;  // hex time, "-", process number
constexpr off_t kLongestRecord = 4096;     // far more than any record
constexpr std::string_view kRecordHeading = "tessara project save\n";
constexpr std::string_view kUndo = "undo";
constexpr std::string_view kDone = "done";
constexpr std::string_view kToldHeading = "tessara project told\n";
constexpr std::string_view kToldMixed = "mixed";
constexpr std::string_view kToldChanged = "changed";
constexpr std::string_view kHoldsNothing = "none";

// ".NAME~project-save", with room left for the copies' names: a name too long keeps its start
// and part of the SHA-256 of the whole, so that two long names that start alike still get two
// record names.
std::string record_name(const std::string& project_file) {
    const std::size_t room = kRecordMarker.size() + kCopyRoom;
    std::string start(platform::name_start_that_fits(project_file, room));
    if (start.size() < project_file.size()) {
        const std::string sum = "~" + bytes_digest(project_file).substr(0, 16);
        start = std::string(platform::name_start_that_fits(project_file, room + sum.size())) + sum;
    }
    return "." + start + std::string(kRecordMarker);
}

std::string counted(const std::string& text) { return std::to_string(text.size()) + ":" + text; }

// Reads the record's text from its start; each read takes what it expects or fails. What
// passes is checked again as a whole: the writer must write that very text.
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
    // Up to the next `end`, which is taken too; at most `longest` characters.
    bool until(char end, std::size_t longest, std::string& text) {
        const std::size_t at = rest_.find(end);
        if (at == std::string_view::npos || at == 0 || at > longest) return false;
        text = rest_.substr(0, at);
        rest_.remove_prefix(at + 1);
        return true;
    }
    bool exactly(std::size_t length, std::string& text) {
        if (rest_.size() < length) return false;
        text = rest_.substr(0, length);
        rest_.remove_prefix(length);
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

bool is_hex(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The token as a save makes it: the time in hex, "-", the process number in decimal.
bool token_of_a_save(const std::string& token) {
    const std::size_t dash = token.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == token.size()) return false;
    const std::string_view time(token.data(), dash), process(token.data() + dash + 1, token.size() - dash - 1);
    return is_hex(time) && process.find_first_not_of("0123456789") == std::string_view::npos;
}

// A plain name of this folder that is a bitmap of this very project file, as a save writes one.
// Whole names are compared: a name with a folder in it, or one the program would write
// otherwise, is not one; nor is one with a control character, which no file dialog gives, or
// with a trailing blank, which a save leaves off.
bool bitmap_of_project(const std::string& name, const ProjectNames& names) {
    if (!platform::Folder::plain_name(name) || name.find('\\') != std::string::npos || name.ends_with(' ')) return false;
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    return !control && name != names.project_file && project_file_name(name) == names.project_file;
}

// "<size> <sha256>"
bool read_content(Reader& reader, Content& content) {
    constexpr std::size_t kDigestLength = 64;
    return reader.number(content.size) && reader.literal(" ") && reader.exactly(kDigestLength, content.digest) &&
           content.size >= 0 && is_hex(content.digest);
}

// "<held> <size> <sha256>"
bool read_written(Reader& reader, Entry& entry) {
    int held = 0;
    if (!(reader.number(held) && reader.literal(" ") && read_content(reader, entry.written))) return false;
    if (!(held == 0 || held == 1)) return false;
    entry.held = held == 1;
    return true;
}

// "old <size> <sha256>\n", after a held name's line, where the save read its old file.
bool read_old(Reader& reader, Entry& entry) {
    if (!entry.held || !reader.literal("old ")) return true;
    Content old;
    if (!read_content(reader, old) || !reader.literal("\n")) return false;
    entry.old = std::move(old);
    return true;
}

// The heading, then one of the states and the save's token, each on a line of its own: the state
// read, or nothing where the text starts otherwise.
std::optional<std::string_view> read_opening(Reader& reader, std::string_view heading,
                                             std::initializer_list<std::string_view> states, std::string& token) {
    if (!reader.literal(heading)) return std::nullopt;
    const auto state = std::find_if(states.begin(), states.end(), [&](std::string_view s) { return reader.literal(s); });
    if (state == states.end() || !reader.literal("\n") || !reader.until('\n', kLongestToken, token) ||
        !token_of_a_save(token))
        return std::nullopt;
    return *state;
}

std::optional<Record> parse(std::string_view text, const ProjectNames& names) {
    Record record;
    Reader reader(text);
    const std::optional<std::string_view> state = read_opening(reader, kRecordHeading, {kDone, kUndo}, record.token);
    if (!state) return std::nullopt;
    record.done = *state == kDone;
    if (reader.literal("bitmap ")) {
        Entry bitmap;
        bitmap.kind = Entry::Kind::bitmap;
        if (!read_written(reader, bitmap) || !reader.literal(" ") || !reader.counted(bitmap.name) ||
            !reader.literal("\n") || !bitmap_of_project(bitmap.name, names) || !read_old(reader, bitmap))
            return std::nullopt;
        record.entries.push_back(std::move(bitmap));
    }
    if (reader.literal("project ")) {
        Entry project_file;
        project_file.kind = Entry::Kind::project_file;
        if (!read_written(reader, project_file) || !reader.literal("\n") || !read_old(reader, project_file))
            return std::nullopt;
        project_file.name = names.project_file;
        record.entries.push_back(std::move(project_file));
    }
    if (!reader.at_end() || record.entries.empty()) return std::nullopt;
    for (Entry& entry : record.entries) entry.copy = names.copy_name(record.token, entry.kind);
    if (record_text(record) != text) return std::nullopt;  // leading zeros, a second spelling
    return record;
}

// "<copy> <holds>" of a told file's name.
bool read_told_name(Reader& reader, ToldPair::Name& name) {
    int copy = 0;
    if (!reader.number(copy) || !(copy == 0 || copy == 1) || !reader.literal(" ")) return false;
    name.copy_named = copy == 1;
    if (reader.literal(kHoldsNothing)) return true;
    Content holds;
    if (!read_content(reader, holds)) return false;
    name.holds = std::move(holds);
    return true;
}

FoundRecord refused(const fs::path& record, StepFailure::Why why, int error = 0) {
    FoundRecord found;
    found.kind = FoundRecord::Kind::refused;
    found.refusal = {why, record, error};
    return found;
}

// One look: the record under its name, opened without following a link or waiting on a pipe,
// then locked. Opened for reading only: nothing is ever written into a record that has its
// name (it is marked done by a done record renamed over it), so an immutable record is read
// as any other. Nothing when the name holds nothing.
FoundRecord look_once(const ProjectNames& names) {
    const fs::path record = names.path_of(names.record);
    platform::OwnedDescriptor fd = names.folder.open_regular(names.record, O_RDONLY);
    if (!fd.is_open()) {
        if (errno == ENOENT) return {};
        return errno == ELOOP || errno == EINVAL ? refused(record, StepFailure::Why::not_regular_file)
                                                 : refused(record, StepFailure::Why::system, errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return refused(record, StepFailure::Why::system, errno);
    if (info.st_uid != ::geteuid()) return refused(record, StepFailure::Why::another_users);
    const int locked =
        run_step(Step::lock_record, record, [&] { return ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno; });
    if (locked != 0) {
        if (locked != EWOULDBLOCK) return refused(record, StepFailure::Why::system, locked);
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

std::string ProjectNames::copy_name(std::string_view token, Entry::Kind kind) const {
    return record + "." + std::string(token) + (kind == Entry::Kind::bitmap ? ".0" : ".1");
}

std::string ProjectNames::new_file_name(std::string_view token, Entry::Kind kind) const {
    return record + "." + std::string(token) + (kind == Entry::Kind::bitmap ? ".new.0" : ".new.1");
}

bool ProjectNames::is_new_file(std::string_view name) const {
    constexpr std::string_view kBitmap = ".new.0", kProjectFile = ".new.1";
    const std::string start = record + ".";
    if (!name.starts_with(start) || !(name.ends_with(kBitmap) || name.ends_with(kProjectFile))) return false;
    const std::string token(name.substr(start.size(), name.size() - start.size() - kBitmap.size()));
    return token_of_a_save(token);
}

ProjectNames names_of_project(const std::string& bitmap_name) {
    ProjectNames names;
    const fs::path bitmap = platform::resolve_name(bitmap_name);
    names.bitmap = bitmap.filename().string();
    names.project_file = platform::resolve_name(project_file_name(bitmap_name)).filename().string();
    names.record = record_name(names.project_file);
    names.told = names.record + ".told";
    names.error = platform::Folder::open(bitmap.parent_path(), names.folder);
    return names;
}

std::vector<std::string> stopped_save_targets(const ProjectNames& names, const Record& record) {
    std::vector<std::string> targets{names.bitmap, names.project_file, names.record, names.told};
    for (const Entry& entry : record.entries) {
        targets.push_back(entry.name);
        targets.push_back(entry.copy);
    }
    return targets;
}

std::string new_token() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char token[kLongestToken];
    std::snprintf(token, sizeof token, "%llx-%d",
                  static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                  static_cast<int>(::getpid()));
    return token;
}

std::string record_text(const Record& record) {
    std::string text(kRecordHeading);
    text += record.done ? kDone : kUndo;
    text += "\n" + record.token + "\n";
    for (const Entry& entry : record.entries) {
        const std::string written = std::string(entry.held ? "1 " : "0 ") + std::to_string(entry.written.size) +
                                    " " + entry.written.digest;
        if (entry.kind == Entry::Kind::bitmap)
            text += "bitmap " + written + " " + counted(entry.name) + "\n";
        else
            text += "project " + written + "\n";
        if (entry.held && entry.old) text += "old " + std::to_string(entry.old->size) + " " + entry.old->digest + "\n";
    }
    return text;
}

std::string told_text(const ToldPair& told) {
    std::string text(kToldHeading);
    text += told.pair == PairOnDisk::changed_since ? kToldChanged : kToldMixed;
    text += "\n" + told.token + "\n";
    for (const ToldPair::Name& name : told.names) {
        text += name.kind == Entry::Kind::bitmap ? "bitmap " : "project ";
        text += name.copy_named ? "1 " : "0 ";
        text += name.holds ? std::to_string(name.holds->size) + " " + name.holds->digest : std::string(kHoldsNothing);
        text += name.kind == Entry::Kind::bitmap ? " " + counted(name.name) + "\n" : "\n";
    }
    return text;
}

std::optional<ToldPair> parse_told(std::string_view text, const ProjectNames& names) {
    ToldPair told;
    Reader reader(text);
    const std::optional<std::string_view> state =
        read_opening(reader, kToldHeading, {kToldChanged, kToldMixed}, told.token);
    if (!state) return std::nullopt;
    told.pair = *state == kToldChanged ? PairOnDisk::changed_since : PairOnDisk::mixed;
    if (reader.literal("bitmap ")) {
        ToldPair::Name bitmap{Entry::Kind::bitmap, {}, std::nullopt, false};
        if (!read_told_name(reader, bitmap) || !reader.literal(" ") || !reader.counted(bitmap.name) ||
            !reader.literal("\n") || !bitmap_of_project(bitmap.name, names))
            return std::nullopt;
        told.names.push_back(std::move(bitmap));
    }
    if (reader.literal("project ")) {
        ToldPair::Name project_file{Entry::Kind::project_file, names.project_file, std::nullopt, false};
        if (!read_told_name(reader, project_file) || !reader.literal("\n")) return std::nullopt;
        told.names.push_back(std::move(project_file));
    }
    if (!reader.at_end() || told.names.empty() || told_text(told) != text) return std::nullopt;
    return told;
}

int write_locked_record(const ProjectNames& names, const Record& record, platform::TemporaryFile& made) {
    if (const int error = names.folder.make_temporary_file(names.record, made)) return error;
    const int error = ::flock(made.fd.get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    return error != 0 ? error : platform::write_and_sync(made.fd.get(), record_text(record));
}

int mark_record_done(const ProjectNames& names, FoundRecord& held, const std::vector<std::string>& keep) {
    Record done = held.record;
    done.done = true;
    for (Entry& entry : done.entries)
        if (std::find(keep.begin(), keep.end(), entry.copy) != keep.end()) {
            entry.held = false;
            entry.old.reset();
        }
    platform::TemporaryFile made;
    int error = write_locked_record(names, done, made);
    if (error == 0) error = names.folder.rename_replacing(made.name.string(), names.record);
    if (error != 0) {
        if (!made.name.empty()) names.folder.remove(made.name.string());
        return error;
    }
    held.fd = std::move(made.fd);
    held.record = std::move(done);
    return names.folder.sync();
}

namespace {

// What stands under the record's name where this save would make its claim: a claim whose save
// stopped before its record had the name (empty and unlocked, or removed meanwhile) is settled
// as a touch settles it, and the claim tried again (0); a running save's claim is EBUSY, a
// record or anything else EEXIST.
int settled_for_claim(const ProjectNames& names) {
    const FoundRecord found = take_record(names);
    switch (found.kind) {
        case FoundRecord::Kind::claim:
            if (names.folder.still_names(names.record, found.fd.get())) names.folder.remove(names.record);
            return 0;
        case FoundRecord::Kind::none: return 0;
        case FoundRecord::Kind::busy: return EBUSY;
        case FoundRecord::Kind::refused:
        case FoundRecord::Kind::held: break;
    }
    return EEXIST;
}

// The lock, tried until it is given or the wait is over (EBUSY).
int lock_within(int fd, std::chrono::milliseconds wait) {
    constexpr std::chrono::milliseconds kBetweenTries{5};
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno != EWOULDBLOCK) return errno;
        if (std::chrono::steady_clock::now() >= until) return EBUSY;
        std::this_thread::sleep_for(kBetweenTries);
    }
}

}  // namespace

int claim_record_name(const ProjectNames& names, platform::OwnedDescriptor& claim) {
    const fs::path record = names.path_of(names.record);
    for (int attempt = 0; attempt < 100; ++attempt) {
        claim = platform::OwnedDescriptor();
        if (const int error = names.folder.make_new_file(names.record, claim)) {
            const int standing = error == EEXIST ? settled_for_claim(names) : error;
            if (standing == 0) continue;
            return standing;
        }
        // Only a touch can hold the lock now, for as long as it takes to find the claim empty
        // and remove it as a stopped save's. A claim given up goes with this save.
        const int locked = run_step(Step::lock_claim, record, [&] { return lock_within(claim.get(), claim_lock_wait()); });
        if (locked != 0) {
            if (names.folder.still_names(names.record, claim.get())) names.folder.remove(names.record);
            claim = platform::OwnedDescriptor();
            return locked;
        }
        // Between the making and the lock, a touch may have removed the claim as a stopped
        // save's, and another save claimed the name anew: the name is then no longer this one's.
        if (names.folder.still_names(names.record, claim.get())) return 0;
    }
    // Every try lost to other saves' claims: this project is being saved elsewhere.
    claim = platform::OwnedDescriptor();
    return EBUSY;
}

FoundRecord take_record(const ProjectNames& names) {
    const fs::path record_path = names.path_of(names.record);
    // A save may finish, and another start, between the look and the lock: the lock counts only
    // while the name still names the file locked.
    for (int attempt = 0; attempt < 100; ++attempt) {
        FoundRecord found = look_once(names);
        if (found.kind != FoundRecord::Kind::held) return found;
        if (!names.folder.still_names(names.record, found.fd.get())) continue;
        struct stat info {};
        std::string text;
        if (::fstat(found.fd.get(), &info) != 0) return refused(record_path, StepFailure::Why::system, errno);
        if (info.st_size > kLongestRecord) return refused(record_path, StepFailure::Why::not_a_record);
        // A file grown past a record's length meanwhile is read no further: it is none.
        const int failure = platform::read_chunks(found.fd.get(), [&](std::string_view chunk) {
            text += chunk;
            return text.size() > static_cast<std::size_t>(kLongestRecord) ? EFBIG : 0;
        });
        if (failure != 0 && failure != EFBIG) return refused(record_path, StepFailure::Why::system, failure);
        if (text.empty()) {
            found.kind = FoundRecord::Kind::claim;
            return found;
        }
        std::optional<Record> record = parse(text, names);
        if (!record) return refused(record_path, StepFailure::Why::not_a_record);
        found.record = std::move(*record);
        return found;
    }
    return refused(record_path, StepFailure::Why::system, EAGAIN);
}

}  // namespace tessara::project_save

#include "platform/runtime/replacement_temporaries.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMarker = "~unfinished.";

bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// This process's id, asked of the system once (every write names a temporary with it, and a
// system call costs more than the name); a child made by fork is another process and asks anew.
std::atomic<pid_t> known_process_id{0};

pid_t this_process() {
    static const bool forgotten_in_child =
        ::pthread_atfork(nullptr, nullptr, [] { known_process_id.store(0); }) == 0;
    pid_t pid = known_process_id.load();
    if (pid == 0 || !forgotten_in_child) {
        pid = ::getpid();
        known_process_id.store(pid);
    }
    return pid;
}

// The folders this process has looked through, by absolute path.
struct ScannedFolders {
    std::mutex mutex;
    std::set<fs::path> folders;

    bool contain(const fs::path& key) {
        std::lock_guard lock(mutex);
        return folders.contains(key);
    }
    void add(fs::path key) {
        std::lock_guard lock(mutex);
        folders.insert(std::move(key));
    }
};

fs::path folder_key(const fs::path& folder) {
    std::error_code error;
    fs::path key = fs::absolute(folder, error).lexically_normal();
    return error ? folder : key;
}

// The writer and machine a temporary's name gives; nothing for a name that is not one's.
struct TemporaryName {
    pid_t writer = 0;
    std::string_view machine;  // empty: a name written before names said their machine
};

bool machine_tag(std::string_view text) {
    return text.size() == 8 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<TemporaryName> temporary_name(std::string_view file_name) {
    const std::size_t marker = file_name.rfind(kMarker);
    // A hidden name with at least one character of the target's name before the marker.
    if (marker == std::string_view::npos || marker < 2 || file_name.front() != '.') return std::nullopt;
    std::string_view numbers = file_name.substr(marker + kMarker.size());
    TemporaryName name;
    if (const std::size_t last = numbers.rfind('.'); last != std::string_view::npos && machine_tag(numbers.substr(last + 1))) {
        name.machine = numbers.substr(last + 1);
        numbers = numbers.substr(0, last);
    }
    const std::size_t dot = numbers.find('.');
    if (dot == std::string_view::npos || !all_digits(numbers.substr(0, dot)) || !all_digits(numbers.substr(dot + 1)))
        return std::nullopt;
    const auto [end, error] = std::from_chars(numbers.data(), numbers.data() + dot, name.writer);
    if (error != std::errc() || end != numbers.data() + dot || name.writer <= 0) return std::nullopt;
    return name;
}

ScannedFolders& scanned_folders() {
    static ScannedFolders* scanned = new ScannedFolders;  // never destroyed: usable at exit
    return *scanned;
}

}  // namespace

fs::path replacement_temporary(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string suffix(kMarker);
    suffix += std::to_string(this_process());
    suffix += '.';
    suffix += std::to_string(counter++);
    suffix += '.';
    suffix += this_machine_tag();
    std::string name = ".";
    name += name_start_that_fits(target.filename().native(), suffix.size());
    name += suffix;
    return target.parent_path() / name;
}

std::string_view name_start_that_fits(std::string_view name, std::size_t suffix) {
    const std::size_t room = NAME_MAX - 1 - suffix;
    if (name.size() <= room) return name;
    std::size_t end = room;
    while (end > 1 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

pid_t replacement_temporary_writer(std::string_view file_name) {
    const std::optional<TemporaryName> name = temporary_name(file_name);
    return name ? name->writer : 0;
}

bool writer_is_gone(pid_t writer) { return ::kill(writer, 0) != 0 && errno == ESRCH; }

std::string_view this_machine_tag() {
    static const std::string tag = [] {
        char host[HOST_NAME_MAX + 1] = {};
        ::gethostname(host, sizeof host - 1);
        std::uint32_t hash = 2166136261u;  // FNV-1a: short, and the same in every process
        for (const char* c = host; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
        char text[9];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
        return std::string(text);
    }();
    return tag;
}

bool temporary_of_this_machine(std::string_view file_name) {
    const std::optional<TemporaryName> name = temporary_name(file_name);
    return name && name->machine == this_machine_tag();
}

bool temporary_is_abandoned(std::string_view file_name) {
    const std::optional<TemporaryName> name = temporary_name(file_name);
    return name && name->machine == this_machine_tag() && name->writer != this_process() &&
           writer_is_gone(name->writer);
}

bool is_temporary_for(std::string_view file_name, std::string_view target) {
    if (replacement_temporary_writer(file_name) == 0) return false;
    const std::string_view after_dot = file_name.substr(1);
    const std::string_view start = after_dot.substr(0, after_dot.rfind(kMarker));
    // The name's start is the target's, cut short only where the whole would not fit.
    return start == name_start_that_fits(target, after_dot.size() - start.size());
}

void remove_abandoned_temporaries(const fs::path& folder) {
    const fs::path search_in = folder.empty() ? fs::path(".") : folder;
    fs::path key = folder_key(search_in);
    if (scanned_folders().contain(key)) return;
    std::error_code error;
    for (fs::directory_iterator it(search_in, error), end; !error && it != end; it.increment(error)) {
        if (temporary_is_abandoned(it->path().filename().native())) ::unlink(it->path().c_str());
    }
    // A folder that could not be listed (whole) is looked through again at the next call.
    if (!error) scanned_folders().add(std::move(key));
}

}  // namespace platform

#include "tessara/export/project_side_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/runtime/replacement_temporaries.h"
#include "platform/runtime/system.h"

namespace tessara {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWaiting = "~project-save.new";
constexpr std::string_view kComingBack = "~project-save.old";
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

std::error_code last_error() { return {errno, std::generic_category()}; }

// FNV-1a: two long names that start alike still get two side names.
std::string checksum(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return hex;
}

fs::path side_name(const fs::path& file, std::string_view marker) {
    const std::string name = file.filename().string();
    if (platform::name_start_that_fits(name, marker.size()).size() == name.size())
        return file.parent_path() / ("." + name + std::string(marker));
    const std::string sum = "~" + checksum(name);
    const std::string_view start = platform::name_start_that_fits(name, sum.size() + marker.size());
    return file.parent_path() / ("." + std::string(start) + sum + std::string(marker));
}

// The first free temporary name beside `target`, opened for writing as a new file.
int open_new_temporary(const fs::path& target, fs::path& name, std::error_code& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = platform::replacement_temporary(target);
        const int fd = ::open(name.c_str(), kNewFileFlags, 0666);
        if (fd >= 0 || errno != EEXIST) {
            error = fd >= 0 ? std::error_code() : last_error();
            return fd;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return -1;
}

// The project file as the user keeps it (a link there is the user's own, and followed).
bool read_all(const fs::path& file, std::string& bytes, std::error_code& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = last_error();
        return false;
    }
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (got < 0) error = last_error();
    ::close(fd);
    return got == 0;
}

}  // namespace

fs::path waiting_name(const fs::path& file) { return side_name(file, kWaiting); }

fs::path coming_back_name(const fs::path& file) { return side_name(file, kComingBack); }

fs::path create_temporary(const fs::path& target, std::error_code& error) {
    fs::path name;
    const int fd = open_new_temporary(target, name, error);
    if (fd < 0) return {};
    ::close(fd);
    return name;
}

fs::path copy_to_temporary(const fs::path& file, std::error_code& error) {
    std::string bytes;
    if (!read_all(file, bytes, error)) return {};
    fs::path name;
    const int fd = open_new_temporary(file, name, error);
    if (fd < 0) return {};
    const int write_error = platform::write_all(fd, bytes);
    if (write_error != 0) error = {write_error, std::generic_category()};
    if (::close(fd) != 0 && write_error == 0) error = last_error();
    if (!error) return name;
    ::unlink(name.c_str());
    return {};
}

void rename_to_new_name(const fs::path& from, const fs::path& to, std::error_code& error) {
    error.clear();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno != EINVAL && errno != ENOSYS) {
        error = last_error();
        return;
    }
    // A file system without that rename: looked at first, then renamed.
    struct stat standing {};
    if (::lstat(to.c_str(), &standing) == 0) {
        error = std::make_error_code(std::errc::file_exists);
        return;
    }
    fs::rename(from, to, error);
}

}  // namespace tessara

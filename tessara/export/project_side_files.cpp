/*
 * Names, makes and moves the side files of a project save with POSIX calls. Each file is created
 * exclusively under a temporary name, then filled and synced through its own descriptor, which
 * also gives its identity. rename_to_new_name then moves it only onto a name where nothing stands.
 * stands and identity_of check names with lstat and never follow a link.
 */
#include "tessara/export/project_side_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/replacement_temporaries.h"
#include "platform/runtime/system.h"

namespace tessara {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJournal = "~project-save";
constexpr std::string_view kBitmapCopy = "~project-save.old";
constexpr std::string_view kProjectFileCopy = "~project-save.old-project";
// O_CREAT with O_EXCL fails on anything under the name, a dangling link included, so these flags
// only ever create a file.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

std::error_code last_error() { return {errno, std::generic_category()}; }

// FNV-1a: two long names that start alike still get two side names.
std::string checksum(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[9];
    // Writes eight hex digits; the ninth byte holds the terminator.
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return hex;
}

fs::path side_name(const fs::path& file, std::string_view marker) {
    const std::string name = file.filename().string();
    // The whole name fits with the marker: graph.bmp with ~project-save gives
    // .graph.bmp~project-save.
    if (platform::name_start_that_fits(name, marker.size()).size() == name.size())
        return file.parent_path() / ("." + name + std::string(marker));
    const std::string sum = "~" + checksum(name);
    // Otherwise room is kept for the "~", the eight checksum digits and the marker, and the start
    // of the name fills what is left.
    const std::string_view start = platform::name_start_that_fits(name, sum.size() + marker.size());
    return file.parent_path() / ("." + std::string(start) + sum + std::string(marker));
}

FileIdentity identity_from(const struct stat& info) {
    // Size is kept beside device and inode, so a file rewritten in place to another size no longer
    // matches.
    return {info.st_dev, info.st_ino, info.st_size};
}

// The first free temporary name beside `target`, opened for writing as a new file.
int open_new_temporary(const fs::path& target, fs::path& name, std::error_code& error) {
    // Tries up to 100 names. Only EEXIST moves on to the next name; success or any other error
    // ends the search.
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

// Fills the new file through its descriptor with what `fill` writes, syncs and closes it; on a
// failure the file goes again. `fill` returns 0 or an error number.
template <typename Fill>
MadeFile make_temporary(const fs::path& target, std::error_code& error, Fill fill) {
    MadeFile made;
    const int fd = open_new_temporary(target, made.name, error);
    if (fd < 0) return {};
    struct stat info {};
    int failure = fill(fd);
    // Syncs first, then fstat, so the identity is taken once the bytes are written. An error from
    // close also counts as a failure.
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (failure == 0 && ::fstat(fd, &info) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0) {
        made.identity = identity_from(info);
        return made;
    }
    // On any failure the half-made file is unlinked and an empty MadeFile is returned.
    error = {failure, std::generic_category()};
    ::unlink(made.name.c_str());
    return {};
}

// The bytes of the open file `in` onto `out`.
int copy_bytes(int in, int out) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got == 0) return 0;
        // A read interrupted by a signal is retried; a read of zero bytes means end of file.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (const int failure = platform::write_all(out, {buffer.data(), static_cast<std::size_t>(got)}))
            return failure;
    }
}

fs::path copy_regular_file(const fs::path& file, std::error_code& error) {
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK stops the open of a FIFO from
    // waiting for a writer; the S_ISREG check below then refuses anything but a regular file.
    const int in = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        error = last_error();
        return {};
    }
    struct stat old {};
    if (::fstat(in, &old) != 0)
        error = last_error();
    else if (!S_ISREG(old.st_mode))
        error = std::make_error_code(std::errc::invalid_argument);
    if (error) {
        ::close(in);
        return {};
    }
    const MadeFile copy = make_temporary(file, error, [&](int out) {
        if (const int failure = copy_bytes(in, out)) return failure;
        const struct timespec times[2] = {old.st_atim, old.st_mtim};
        // Copies the permission bits (setuid, setgid and sticky included), then the old file's
        // access and modification times, all through the copy's descriptor.
        if (::fchmod(out, old.st_mode & 07777) != 0 || ::futimens(out, times) != 0) return errno;
        return 0;
    });
    ::close(in);
    return copy.name;
}

fs::path copy_link(const fs::path& file, std::error_code& error) {
    std::error_code read_error;
    // A link is copied as its own target text and is never followed.
    const fs::path points_to = fs::read_symlink(file, read_error);
    if (read_error) {
        error = read_error;
        return {};
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = platform::replacement_temporary(file);
        // symlink fails with EEXIST wherever anything stands, so the loop moves on to another name
        // as open_new_temporary does.
        if (::symlink(points_to.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) break;
    }
    error = last_error();
    return {};
}

}  // namespace

fs::path journal_name(const fs::path& bitmap) { return side_name(bitmap, kJournal); }

fs::path bitmap_copy_name(const fs::path& bitmap) { return side_name(bitmap, kBitmapCopy); }

fs::path project_file_copy_name(const fs::path& bitmap) {
    return side_name(bitmap, kProjectFileCopy);
}

bool stands(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::optional<FileIdentity> identity_of(const fs::path& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return identity_from(info);
}

MadeFile write_temporary(const fs::path& target, std::string_view bytes, std::error_code& error) {
    error.clear();
    return make_temporary(target, error, [&](int fd) { return platform::write_all(fd, bytes); });
}

fs::path copy_to_temporary(const fs::path& file, std::error_code& error) {
    error.clear();
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        error = last_error();
        return {};
    }
    if (S_ISLNK(info.st_mode)) return copy_link(file, error);
    return copy_regular_file(file, error);
}

void rename_to_new_name(const fs::path& from, const fs::path& to, std::error_code& error) {
    error.clear();
    // RENAME_NOREPLACE makes the kernel refuse with EEXIST when anything stands under `to`.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    // EINVAL and ENOSYS mean the file system or the kernel lacks that flag; any other error is
    // final.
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

void sync_folder(const fs::path& folder, std::error_code& error) {
    error.clear();
    // A bare file name has an empty parent path, which stands for the current folder.
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = last_error();
        return;
    }
    // A file system that cannot sync a folder (EINVAL) leaves nothing more to be done.
    if (::fsync(fd) != 0 && errno != EINVAL) error = last_error();
    ::close(fd);
}

}  // namespace tessara

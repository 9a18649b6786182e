#include "platform/runtime/safe_replacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/runtime/replacement_temporaries.h"
#include "platform/runtime/units.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

OpenedReplacement refused(std::string reason) {
    OpenedReplacement failed;
    failed.reason = std::move(reason);
    return failed;
}

// The file a name leads to: symbolic links are followed, also one that points to no file, so
// that the file is made where the link points and the link stays. A loop of links, or a chain
// longer than the system follows, leads nowhere.
struct LinkEnd {
    fs::path path;
    int error = 0;  // an error number when it leads nowhere
};

LinkEnd follow_links(fs::path path) {
    constexpr int kMostLinksFollowed = 40;  // as the system follows in a path
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        std::error_code error;
        if (!fs::is_symlink(path, error)) return {path, 0};
        const fs::path points_to = fs::read_symlink(path, error);
        if (error) return {{}, error.value()};
        path = points_to.is_absolute() ? points_to : path.parent_path() / points_to;
    }
    return {{}, ELOOP};
}

// The new file cannot be made beside the target for want of the folder's permission (or a
// read-only file system, where the target's own open tells).
bool folder_refused(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// In a folder with the sticky bit (a shared one, as /tmp) the system lets only the owner of a
// file, or of the folder, rename over the file: there a new file can be made beside another
// user's file, yet never take its place. Root may (it acts as any owner); were it kept from it,
// the rename would fail with the system's reason and the target stay as it was.
bool sticky_folder_keeps_from_renaming_over(const fs::path& target, const struct stat& old_file) {
    const uid_t user = ::geteuid();
    if (user == 0 || old_file.st_uid == user) return false;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && (info.st_mode & S_ISVTX) != 0 && info.st_uid != user;
}

// The target itself, opened to be written in place; refused for `reason` when it cannot be
// (with the open's own reason when `reason` is empty).
OpenedReplacement open_in_place(const fs::path& target, bool synced, std::string reason) {
    const OpenedDescriptor opened = open_file_descriptor(target, O_RDWR);
    if (opened.fd < 0) return refused(reason.empty() ? opened.reason : std::move(reason));
    OpenedReplacement in_place;
    in_place.fd = opened.fd;
    in_place.replacement = {{}, target, synced};
    return in_place;
}

// The rename needs only the folder's permission, so the file's own is checked first. Without
// the owner's write bit the file is read-only for every user, root included, as a read-only
// attribute is; otherwise the system says whether this process may write it.
bool write_protected(const fs::path& target, const struct stat& info) {
    if ((info.st_mode & S_IWUSR) == 0) return true;
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

}  // namespace

OpenedReplacement open_replacement(const fs::path& name, bool synced) {
    const LinkEnd link_end = follow_links(name);
    if (link_end.error != 0) return refused(system_reason(link_end.error));
    const fs::path& target = link_end.path;
    struct stat old_file {};
    const bool exists = ::stat(target.c_str(), &old_file) == 0;
    if (exists && S_ISDIR(old_file.st_mode)) return refused(system_reason(EISDIR));
    if (exists && !S_ISREG(old_file.st_mode)) return refused(kNotRegularFile);
    if (exists && write_protected(target, old_file)) return refused(system_reason(EACCES));
    remove_abandoned_temporaries(target.parent_path());
    if (exists && sticky_folder_keeps_from_renaming_over(target, old_file)) return open_in_place(target, synced, {});

    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path temporary = replacement_temporary(target);
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0 && exists && folder_refused(errno)) return open_in_place(target, synced, system_reason(errno));
        if (fd < 0) return refused(system_reason(errno));
        if (exists) ::fchmod(fd, old_file.st_mode & 07777);  // best effort: content matters more
        OpenedReplacement opened;
        opened.fd = fd;
        opened.replacement = {temporary, target, synced};
        return opened;
    }
    return refused(system_reason(EEXIST));
}

// Renamed over an existing file, a new file's data is flushed by ext4 (its guard for this very
// pattern: up to 1.5 ms a file), the cost an unsynced replacement is meant to avoid; there the
// two names are swapped instead, as atomic for a reader, and the old content then removed
// under the temporary name.
std::string put_replacement_in_place(const Replacement& r) {
    if (r.in_place()) return {};
    struct stat target {};
    if (!r.synced && ::lstat(r.target.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
        ::renameat2(AT_FDCWD, r.temporary.c_str(), AT_FDCWD, r.target.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(r.temporary.c_str());
        return {};
    }
    if (::rename(r.temporary.c_str(), r.target.c_str()) == 0) return {};
    return system_reason(errno);
}

void abandon_replacement(const Replacement& r) {
    if (!r.in_place()) ::unlink(r.temporary.c_str());
}

FileOutcome replace_file_with_bytes(std::string_view name, std::string_view bytes) {
    const fs::path path = resolve_name(name);
    if (path.empty()) return {false, system_reason(ENOENT)};
    const OpenedReplacement opened = open_replacement(path, true);
    if (opened.fd < 0) return {false, opened.reason};
    // In place, the old content goes before the new is written: a write that fails part-way
    // leaves a cut file rather than new bytes followed by old ones.
    std::string reason;
    if (opened.replacement.in_place() && ::ftruncate(opened.fd, 0) != 0) reason = system_reason(errno);
    if (reason.empty())
        if (const int error = write_all(opened.fd, bytes)) reason = system_reason(error);
    if (reason.empty() && ::fsync(opened.fd) != 0) reason = system_reason(errno);
    if (::close(opened.fd) != 0 && reason.empty()) reason = system_reason(errno);
    if (reason.empty()) reason = put_replacement_in_place(opened.replacement);
    if (!reason.empty()) abandon_replacement(opened.replacement);
    return {reason.empty(), reason};
}

}  // namespace platform

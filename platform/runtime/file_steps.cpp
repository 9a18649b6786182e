/*
 * Carries out single file-system steps inside a folder held open by a descriptor, each step
 * checking its names with plain_name and passing every system call through the test hook first, so
 * it returns either the hook's error or the call's errno. Temporaries are made with O_CREAT and
 * O_EXCL under names from replacement_temporary, retried while a name is taken, and filled through
 * the descriptor that made them. rename_without_replacing falls back from renameat2 to a second
 * link and then to a checked rename. link_or_copy falls back from a link to a copy, which
 * rename_without_replacing then names.
 */
#include "platform/runtime/file_steps.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/runtime/file_call_hook.h"
#include "platform/runtime/replacement_temporaries.h"
#include "platform/runtime/system.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// O_CREAT with O_EXCL fails with EEXIST where anything stands under the name, a dangling link too,
// which is what lets the temporary-name loop retry and make_new_file claim a name.
constexpr int kNewFileFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
constexpr int kNamesTried = 100;

// The errors of a file system that has no rename refusing to replace.
bool rename_noreplace_refused(int error) {
    return error == EINVAL || error == EPERM || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// The errors of a file system that gives no second name to a file.
bool links_refused(int error) {
    return error == EPERM || error == EMLINK || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// The errors of a file system that keeps no permissions or times of its own (a FUSE vfat mount
// gives ENOSYS to fchmod, the kernel's vfat EPERM): of a file this process has just made, only
// that can be meant.
bool not_kept(int error) { return error == EPERM || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP; }

// A system call on `name` that returns 0 when done, made only where the hook lets it: its error.
template <typename SystemCall>
int call(FileCall which, const std::string& name, SystemCall system_call) {
    // A nonzero answer from the hook is returned as the error, and the system call is then never
    // made.
    if (const int refused = before_file_call(which, name)) return refused;
    return system_call() == 0 ? 0 : errno;
}

// The bytes, permissions and times of the file open as `in` written to `out`, synced.
int copy_contents(int in, int out, const std::string& out_name) {
    struct stat old {};
    if (::fstat(in, &old) != 0) return errno;
    // The times come from the stat made before the bytes are read, since reading can move the
    // source's access time.
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    if (const int refused = before_file_call(FileCall::copy_bytes, out_name)) return refused;
    // A read or write error ends the copy before any permission or time is set.
    if (const int failure = read_chunks(in, [out](std::string_view bytes) { return write_all(out, bytes); }))
        return failure;
    // 07777 keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the
    // file-type bits of st_mode.
    const int mode = call(FileCall::copy_mode, out_name, [&] { return ::fchmod(out, old.st_mode & 07777); });
    if (mode != 0 && !not_kept(mode)) return mode;
    // Times are set after the last write, because each write would move the copy's modification
    // time again.
    const int kept_times = call(FileCall::copy_times, out_name, [&] { return ::futimens(out, times); });
    if (kept_times != 0 && !not_kept(kept_times)) return kept_times;
    return call(FileCall::sync_file, out_name, [&] { return ::fsync(out); });
}

// Makes something under a fresh temporary name for `target` with `make` (0 or its error),
// trying another name while one is taken.
template <typename Make>
int make_under_temporary_name(std::string_view target, std::string& made, Make make) {
    // Each attempt asks replacement_temporary for a new name; `made` is left holding the last one
    // tried, which is the one made when the result is 0.
    for (int attempt = 0; attempt < kNamesTried; ++attempt) {
        made = replacement_temporary(fs::path(std::string(target))).native();
        const int error = make(made);
        // Only a taken name is worth another try; success or any other error ends the loop.
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

int read_link(const Folder& folder, const std::string& name, std::string& points_to) {
    if (const int refused = before_file_call(FileCall::read_link, name)) return refused;
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t got = ::readlinkat(folder.fd(), name.c_str(), buffer.data(), buffer.size());
        if (got < 0) return errno;
        // readlinkat silently cuts the target to the buffer, so a result that fills it may be cut:
        // the buffer is doubled (256, 512, 1024) and read again.
        if (static_cast<std::size_t>(got) < buffer.size()) {
            points_to.assign(buffer.data(), static_cast<std::size_t>(got));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

int copy_link(const Folder& folder, const std::string& file, std::string_view target, std::string& temporary) {
    std::string points_to;
    if (const int failure = read_link(folder, file, points_to)) return failure;
    return make_under_temporary_name(target, temporary, [&](const std::string& name) {
        // symlinkat fails with EEXIST where the name is taken, so the loop tries a fresh one.
        return call(FileCall::make_link, name, [&] { return ::symlinkat(points_to.c_str(), folder.fd(), name.c_str()); });
    });
}

int copy_regular_file(const Folder& folder, const std::string& file, std::string_view target, std::string& temporary) {
    const OwnedDescriptor in = folder.open_regular(file, O_RDONLY);
    if (!in.is_open()) return errno;
    TemporaryFile made;
    if (const int failure = folder.make_temporary_file(target, made)) return failure;
    if (const int failure = copy_contents(in.get(), made.fd.get(), made.name.native())) {
        // The partly written temporary is removed so the caller is handed no name for a partial
        // copy; the removal's own error is not reported.
        folder.remove(made.name.native());
        return failure;
    }
    temporary = made.name.native();
    return 0;
}

}  // namespace

bool Folder::plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

OwnedDescriptor& OwnedDescriptor::operator=(OwnedDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

OwnedDescriptor::~OwnedDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

int Folder::open(const fs::path& folder, Folder& opened) {
    // An empty path opens the folder as ".", while path_ keeps the empty path, so path_of gives a
    // bare name for messages.
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    OwnedDescriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.is_open()) return errno;
    opened.path_ = folder;
    opened.fd_ = std::move(fd);
    return 0;
}

fs::path Folder::path_of(std::string_view name) const { return path_ / fs::path(std::string(name)); }

bool Folder::stands(std::string_view name) const {
    if (!Folder::plain_name(name)) {
        errno = EINVAL;
        return false;
    }
    const std::string plain(name);
    struct stat info {};
    const int error = call(FileCall::look, plain, [&] { return ::fstatat(fd(), plain.c_str(), &info, AT_SYMLINK_NOFOLLOW); });
    // errno carries the result so a false can be told apart: ENOENT where nothing stands, anything
    // else a failed look.
    errno = error;
    return error == 0;
}

int Folder::remove(std::string_view name) const {
    if (!Folder::plain_name(name)) return EINVAL;
    const std::string plain(name);
    const int error = call(FileCall::unlink, plain, [&] { return ::unlinkat(fd(), plain.c_str(), 0); });
    // A name already gone counts as removed, so a second removal of the same name returns 0.
    return error == ENOENT ? 0 : error;
}

OwnedDescriptor Folder::open_regular(std::string_view name, int flags) const {
    if (!Folder::plain_name(name)) {
        errno = EINVAL;
        return {};
    }
    const std::string plain(name);
    if (const int refused = before_file_call(FileCall::open_file, plain)) {
        errno = refused;
        return {};
    }
    // O_NONBLOCK keeps an open of a pipe from waiting for the other end; O_NOFOLLOW makes a link
    // at the name fail with ELOOP.
    OwnedDescriptor opened(::openat(fd(), plain.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // A folder opened for writing, or a pipe or device that cannot be: not a regular file.
    if (!opened.is_open()) {
        if (errno == EISDIR || errno == ENXIO) errno = EINVAL;
        return {};
    }
    struct stat info {};
    int error = 0;
    // A folder opened read-only opens without error, so the type is checked on the opened
    // descriptor itself rather than the name, which could change in between.
    if (::fstat(opened.get(), &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    if (error == 0) return opened;
    // The descriptor is closed first and errno set after, since close can change errno.
    opened = OwnedDescriptor();
    errno = error;
    return opened;
}

bool Folder::still_names(std::string_view name, int fd) const {
    if (!Folder::plain_name(name)) {
        errno = EINVAL;
        return false;
    }
    const std::string plain(name);
    struct stat named {}, open {};
    // The same device and inode mean the same file; a name removed, renamed over or replaced since
    // the open gives false.
    return call(FileCall::look, plain, [&] { return ::fstatat(this->fd(), plain.c_str(), &named, AT_SYMLINK_NOFOLLOW); }) == 0 &&
           ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

int Folder::make_temporary_file(std::string_view target, TemporaryFile& made) const {
    if (!Folder::plain_name(target)) return EINVAL;
    std::string name;
    const int error = make_under_temporary_name(target, name,
                                                [&](const std::string& tried) { return make_new_file(tried, made.fd); });
    // made.name is set only when a file was made; made.fd then holds that file's descriptor.
    if (error == 0) made.name = name;
    return error;
}

int Folder::make_new_file(std::string_view name, OwnedDescriptor& made) const {
    if (!Folder::plain_name(name)) return EINVAL;
    const std::string plain(name);
    if (const int refused = before_file_call(FileCall::open_new_file, plain)) return refused;
    made = OwnedDescriptor(::openat(fd(), plain.c_str(), kNewFileFlags, 0666));
    return made.is_open() ? 0 : errno;
}

int Folder::rename_without_replacing(std::string_view from, std::string_view to) const {
    if (!Folder::plain_name(from) || !Folder::plain_name(to)) return EINVAL;
    const std::string old_name(from), new_name(to);
    int error = call(FileCall::rename_noreplace, new_name, [&] {
        return ::renameat2(fd(), old_name.c_str(), fd(), new_name.c_str(), RENAME_NOREPLACE);
    });
    // EEXIST and other real errors are outside the refused set, so a taken name ends the chain
    // here.
    if (!rename_noreplace_refused(error)) return error;
    // A second name is never made over anything; the first one is then dropped.
    error = call(FileCall::link, new_name, [&] { return ::linkat(fd(), old_name.c_str(), fd(), new_name.c_str(), 0); });
    if (error == 0) {
        // The old name's removal error is dropped: the file already stands under the new name.
        remove(old_name);
        return 0;
    }
    if (!links_refused(error)) return error;
    // Neither: the new name is checked to be free, then the plain rename, whose error is real.
    struct stat info {};
    error = call(FileCall::check_free, new_name,
                 [&] { return ::fstatat(fd(), new_name.c_str(), &info, AT_SYMLINK_NOFOLLOW); });
    if (error == 0) return EEXIST;
    if (error != ENOENT) return error;
    return rename_replacing(old_name, new_name);
}

int Folder::rename_replacing(std::string_view from, std::string_view to) const {
    if (!Folder::plain_name(from) || !Folder::plain_name(to)) return EINVAL;
    const std::string old_name(from), new_name(to);
    return call(FileCall::rename, new_name, [&] { return ::renameat(fd(), old_name.c_str(), fd(), new_name.c_str()); });
}

int Folder::link_or_copy(std::string_view file, std::string_view copy) const {
    if (!Folder::plain_name(file) || !Folder::plain_name(copy)) return EINVAL;
    const std::string old_name(file), new_name(copy);
    // linkat without AT_SYMLINK_FOLLOW links a link itself, not what it points to.
    const int error = call(FileCall::link, new_name, [&] { return ::linkat(fd(), old_name.c_str(), fd(), new_name.c_str(), 0); });
    if (!links_refused(error)) return error;
    struct stat info {};
    // The type is looked at without following, so a link is copied as a link.
    if (const int failure = call(FileCall::look, old_name, [&] { return ::fstatat(fd(), old_name.c_str(), &info, AT_SYMLINK_NOFOLLOW); }))
        return failure;
    std::string temporary;
    // Anything other than a link goes to copy_regular_file, whose open_regular refuses a folder,
    // pipe or device with EINVAL.
    const int made = S_ISLNK(info.st_mode) ? copy_link(*this, old_name, copy, temporary)
                                           : copy_regular_file(*this, old_name, copy, temporary);
    if (made != 0) return made;
    const int named = rename_without_replacing(temporary, copy);
    if (named != 0) remove(temporary);
    return named;
}

std::vector<std::string> Folder::names_where(const std::function<bool(std::string_view)>& wanted) const {
    std::vector<std::string> found;
    // fdopendir takes over the descriptor and closedir closes it, so a duplicate is listed and the
    // folder's own stays open.
    const int listed = ::dup(fd());
    if (listed < 0) return found;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return found;
    }
    ::rewinddir(entries);
    // The duplicate shares its position with the folder's descriptor, so rewinddir starts each
    // listing at the top whatever position an earlier one left; "." and ".." come through too and
    // are left to `wanted`.
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name(entry->d_name);
        if (wanted(name)) found.emplace_back(name);
    }
    ::closedir(entries);
    return found;
}

std::vector<std::string> Folder::temporaries_for(const std::vector<std::string>& targets) const {
    return names_where([&](std::string_view name) {
        // A name counts when it was made on this machine and is a temporary for at least one of
        // the targets.
        return temporary_of_this_machine(name) &&
               std::any_of(targets.begin(), targets.end(),
                           [&](const std::string& target) { return is_temporary_for(name, target); });
    });
}

std::vector<std::string> Folder::abandoned_temporaries_for(const std::vector<std::string>& targets) const {
    std::vector<std::string> abandoned = temporaries_for(targets);
    std::erase_if(abandoned, [](const std::string& name) { return !temporary_is_abandoned(name); });
    return abandoned;
}

void Folder::remove_abandoned_temporaries_for(const std::vector<std::string>& targets) const {
    for (const std::string& name : abandoned_temporaries_for(targets)) remove(name);
}

int Folder::sync() const {
    const int error = call(FileCall::sync_folder, ".", [&] { return ::fsync(fd()); });
    // EINVAL: a file system that cannot sync a folder, which leaves nothing more to be done.
    return error == EINVAL ? 0 : error;
}

int read_chunks(int fd, const std::function<int(std::string_view)>& chunk) {
    // A 64 KiB buffer reused for every chunk: the view handed to `chunk` is valid only during that
    // call.
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got == 0) return 0;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (const int stop = chunk({buffer.data(), static_cast<std::size_t>(got)})) return stop;
    }
}

int write_and_sync(int fd, std::string_view bytes) {
    if (const int failure = write_all(fd, bytes)) return failure;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int make_temporary_file(const fs::path& target, TemporaryFile& made) {
    Folder folder;
    // An empty parent, as for a bare file name, opens the current folder.
    if (const int failure = Folder::open(target.parent_path(), folder)) return failure;
    if (const int failure = folder.make_temporary_file(target.filename().native(), made)) return failure;
    // The plain name becomes a path beside the target; the Folder closes on return while made.fd
    // stays open.
    made.name = folder.path_of(made.name.native());
    return 0;
}

}  // namespace platform

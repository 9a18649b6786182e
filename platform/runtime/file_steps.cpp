#include "platform/runtime/file_steps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/runtime/replacement_temporaries.h"
#include "platform/runtime/system.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kNewFileFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// The errors of a file system that gives no second name to a file.
bool links_refused(int error) {
    return error == EPERM || error == EXDEV || error == EMLINK || error == ENOTSUP ||
           error == EOPNOTSUPP || error == ENOSYS;
}

int copy_bytes(int in, int out) {
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got == 0) return 0;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (const int failure = write_all(out, {buffer.data(), static_cast<std::size_t>(got)}))
            return failure;
    }
}

// The regular file's bytes, permissions and times under a temporary name beside it.
int copy_regular_file(const fs::path& file, fs::path& temporary) {
    const OwnedDescriptor in(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!in.is_open()) return errno;
    struct stat old {};
    if (::fstat(in.get(), &old) != 0) return errno;
    if (!S_ISREG(old.st_mode)) return EINVAL;
    TemporaryFile made;
    if (const int failure = make_temporary_file(file, made)) return failure;
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    int failure = copy_bytes(in.get(), made.fd.get());
    if (failure == 0 && (::fchmod(made.fd.get(), old.st_mode & 07777) != 0 ||
                         ::futimens(made.fd.get(), times) != 0 || ::fsync(made.fd.get()) != 0))
        failure = errno;
    if (failure != 0) {
        ::unlink(made.name.c_str());
        return failure;
    }
    temporary = made.name;
    return 0;
}

int copy_link(const fs::path& file, fs::path& temporary) {
    std::error_code error;
    const fs::path points_to = fs::read_symlink(file, error);
    if (error) return error.value();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = replacement_temporary(file);
        if (::symlink(points_to.c_str(), temporary.c_str()) == 0) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

}  // namespace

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

int make_temporary_file(const fs::path& target, TemporaryFile& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        made.name = replacement_temporary(target);
        made.fd = OwnedDescriptor(::open(made.name.c_str(), kNewFileFlags, 0666));
        if (made.fd.is_open()) return 0;
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int write_and_sync(int fd, std::string_view bytes) {
    if (const int failure = write_all(fd, bytes)) return failure;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int rename_without_replacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that rename: a second name, which is never made over a file, then
    // the first one dropped.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

int link_or_copy(const fs::path& file, const fs::path& copy) {
    if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, copy.c_str(), 0) == 0) return 0;
    if (!links_refused(errno)) return errno;
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return errno;
    fs::path temporary;
    const int made = S_ISLNK(info.st_mode) ? copy_link(file, temporary) : copy_regular_file(file, temporary);
    if (made != 0) return made;
    const int named = rename_without_replacing(temporary, copy);
    if (named != 0) ::unlink(temporary.c_str());
    return named;
}

int sync_folder(const fs::path& folder) {
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    const OwnedDescriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.is_open()) return errno;
    // A file system that cannot sync a folder (EINVAL) leaves nothing more to be done.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return errno;
    return 0;
}

}  // namespace platform

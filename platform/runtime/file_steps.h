#pragma once
// File-system steps for a writer that puts files in place itself, one rename at a time, and
// must know what each step left: a new file written under a temporary name (see
// replacement_temporaries.h) through the descriptor that made it, a rename that never replaces,
// a second name for a file, a folder synced. Each step returns the system's error, 0 when done.
// Nothing here follows a link at the last component of a name.
//
// Every step is taken in a Folder held open by its descriptor, on plain names: names read from
// a file on disk are outside input, and a plain name in a held folder cannot reach elsewhere.
// Tests can stop or fail each system call of a step (file_call_hook.h).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A file descriptor that is closed when it goes (with a lock taken on it, the lock goes too,
// as it would if the process ended).
class OwnedDescriptor {
public:
    OwnedDescriptor() = default;
    explicit OwnedDescriptor(int fd) : fd_(fd) {}
    OwnedDescriptor(OwnedDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OwnedDescriptor& operator=(OwnedDescriptor&& other) noexcept;
    ~OwnedDescriptor();

    int get() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A new, empty file under a fresh temporary name, open for reading and writing.
struct TemporaryFile {
    std::filesystem::path name;
    OwnedDescriptor fd;
};

// A folder held open by its descriptor. Every step names a file in it by a plain name: not
// empty, not "." or "..", no '/' and no NUL, at most NAME_MAX bytes; any other name is refused
// with EINVAL before any system call. No step follows a link at the name.
class Folder {
public:
    // Not empty, not "." or "..", no '/' and no NUL, at most NAME_MAX bytes.
    static bool plain_name(std::string_view name);

    // 0 or the error of opening `folder` ("" is the current folder).
    static int open(const std::filesystem::path& folder, Folder& opened);

    const std::filesystem::path& path() const { return path_; }  // as opened, for messages
    std::filesystem::path path_of(std::string_view name) const;  // path() / name, for messages
    int fd() const { return fd_.get(); }

    // Whether anything stands under the name, a link too.
    bool stands(std::string_view name) const;
    // Removes what stands under the name (not a folder); a name holding nothing: 0.
    int remove(std::string_view name) const;

    // The regular file under the name opened with `flags` (O_NOFOLLOW, O_NONBLOCK and O_CLOEXEC
    // added: neither a link followed nor a pipe waited on); where it is not one, nothing open
    // and errno set: ELOOP where a link stands, EINVAL where anything else but a regular file
    // stands (a folder, a pipe, a device), ENOENT where nothing does.
    OwnedDescriptor open_regular(std::string_view name, int flags) const;
    // Whether the name (not followed) still names the file open as `fd`.
    bool still_names(std::string_view name, int fd) const;

    // A new, empty file under a fresh temporary name for `target` (made.name: the plain name).
    int make_temporary_file(std::string_view target, TemporaryFile& made) const;
    // A new, empty file under `name` itself, open for reading and writing, made only where
    // nothing, not even a link, stands there (EEXIST): the one way to claim a name that every
    // file system gives, as lock files do.
    int make_new_file(std::string_view name, OwnedDescriptor& made) const;

    // Renames `from` to `to` only where nothing, not even a link, stands under `to` (EEXIST).
    // Where the file system refuses such a rename (EINVAL, EPERM, ENOSYS, ENOTSUP), the file
    // gets `to` as a second name, which is never made over anything, and loses `from` (a
    // `from` that cannot be removed then stays, a second name of the file). Where it refuses
    // second names too (EPERM, EMLINK, ENOTSUP, ENOSYS), a checked rename: `to` is looked at,
    // and the file renamed only where nothing stood there. The check keeps out only writers
    // that hold the same lock as the caller (a project save runs it under its record's lock):
    // a file another program makes under `to` between the check and the rename is replaced.
    // The error returned is that of the last way tried, so a refusal for want of permission
    // still comes back from the plain rename.
    int rename_without_replacing(std::string_view from, std::string_view to) const;
    // Renames `from` to `to`, replacing what stands there.
    int rename_replacing(std::string_view from, std::string_view to) const;
    // Gives what stands under `file` (a link itself, not what it points to) the new name `copy`,
    // where nothing stands yet: a second name of the same file, or, where the file system
    // refuses one, a copy (of a regular file its bytes, permissions and times, synced; of a
    // link the link) named by rename_without_replacing. Permissions or times the file system
    // keeps none of (EPERM, ENOSYS, ENOTSUP on the new copy) are left as they are.
    int link_or_copy(std::string_view file, std::string_view copy) const;

    // The names in the folder that `wanted` takes, listed once.
    std::vector<std::string> names_where(const std::function<bool(std::string_view)>& wanted) const;
    // The temporaries made for these names (replacement_temporaries.h) by writers of this
    // machine, running or not.
    std::vector<std::string> temporaries_for(const std::vector<std::string>& targets) const;
    // Those of them that a writer of this machine, no longer a process, left: what a writer
    // killed while it wrote them left.
    std::vector<std::string> abandoned_temporaries_for(const std::vector<std::string>& targets) const;
    // Removes them.
    void remove_abandoned_temporaries_for(const std::vector<std::string>& targets) const;

    // Makes the folder's renames and removals so far last through a power cut. A file system
    // that cannot sync a folder (EINVAL) leaves nothing to be done.
    int sync() const;

private:
    std::filesystem::path path_;
    OwnedDescriptor fd_;
};

// Reads the descriptor from its position to the end, handing each chunk over as it is read;
// `chunk` returns 0 to go on or a number that stops the reading and is returned. 0, or the
// read's error.
int read_chunks(int fd, const std::function<int(std::string_view)>& chunk);

// Writes all of `bytes` at the descriptor's position and syncs the file.
int write_and_sync(int fd, std::string_view bytes);

// A new temporary beside `target`, for a caller that holds no Folder: made.name is its path.
int make_temporary_file(const std::filesystem::path& target, TemporaryFile& made);

}  // namespace platform

#pragma once
// File-system steps for a writer that puts files in place itself, one rename at a time, and
// must know what each step left: a new file written under a temporary name (see
// replacement_temporaries.h) through the descriptor that made it, a rename that never replaces,
// a second name for a file, a folder synced. Each step returns the system's error, 0 when done.
// Nothing here follows a link at the last component of a name.
#include <filesystem>
#include <string_view>
#include <utility>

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

// A new, empty file under a fresh temporary name beside `target`, open for reading and writing.
struct TemporaryFile {
    std::filesystem::path name;
    OwnedDescriptor fd;
};
int make_temporary_file(const std::filesystem::path& target, TemporaryFile& made);

// Writes all of `bytes` at the descriptor's position and syncs the file.
int write_and_sync(int fd, std::string_view bytes);

// Renames `from` to `to` only where nothing, not even a link, stands under `to` (EEXIST).
int rename_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Gives what stands under `file` (a link itself, not what it points to) the new name `copy`,
// where nothing stands yet: a second name of the same file, or, where the file system refuses
// one, a copy (of a regular file its bytes, permissions and times, synced; of a link the link).
int link_or_copy(const std::filesystem::path& file, const std::filesystem::path& copy);

// Makes the folder's renames and removals so far last through a power cut.
int sync_folder(const std::filesystem::path& folder);

}  // namespace platform

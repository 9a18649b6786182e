#pragma once
// The files a project save makes beside the pair (project_pair.h tells what each is for). Each
// is made under a fresh temporary name of the platform (replacement_temporaries.h:
// ".NAME~unfinished.<pid>.<n>", which the clean-up removes once its writer has gone) as a new
// file that does not follow links, written and synced through the descriptor that made it and
// never opened again by name; then it is renamed to its own name only where nothing, not even
// a link, stands yet. So a file or a link that someone else puts under one of these names, at
// any moment, is never written, read or followed.
//
//     .NAME~project-save                the record of a save under way
//     .NAME~project-save.old            the copy of the old bitmap
//     .NAME~project-save.old-project    the copy of the old project file
//
// NAME is the bitmap's file name, for all three: two bitmaps can share one project file
// (graph.bmp and graph.png both have graph.dat), never these names. The clean-up removes only
// temporaries' names, never these. A name too long for the file system keeps the start of NAME
// and a checksum of the whole.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace tessara {

std::filesystem::path journal_name(const std::filesystem::path& bitmap);
std::filesystem::path bitmap_copy_name(const std::filesystem::path& bitmap);
std::filesystem::path project_file_copy_name(const std::filesystem::path& bitmap);

// Which file a name holds, to tell later whether it still holds that one.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Anything under the name, a link too.
bool stands(const std::filesystem::path& path);

// The identity of the regular file under `name` itself (a link is not followed); nothing when
// no regular file stands there.
std::optional<FileIdentity> identity_of(const std::filesystem::path& name);

// A file made under a fresh temporary name.
struct MadeFile {
    std::filesystem::path name;
    FileIdentity identity;
};

// `bytes` in a new file under a fresh temporary name beside `target`, synced. A failure leaves
// nothing behind and sets `error`.
MadeFile write_temporary(const std::filesystem::path& target, std::string_view bytes,
                         std::error_code& error);

// A copy of what stands under `file` under a fresh temporary name beside it: of a regular file
// its bytes, permissions and times, synced; of a symbolic link the link. A failure leaves
// nothing behind and sets `error`.
std::filesystem::path copy_to_temporary(const std::filesystem::path& file, std::error_code& error);

// Renames `from` to `to` only when nothing, not even a link, stands under `to`.
void rename_to_new_name(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::error_code& error);

// Makes the folder's renames and removals so far last through a power cut.
void sync_folder(const std::filesystem::path& folder, std::error_code& error);

}  // namespace tessara

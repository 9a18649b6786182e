#pragma once
// What files held when they were last read, by their identity on disk: a guess, for the
// questions Save Project asks before it writes anything (is the bitmap still the picture the
// marks were placed on?), so that a few megabytes are not read again for each. A file system
// can keep a file's identity through a rewrite in place (a FUSE vfat mount keeps inode, size
// and times; a network file system's attribute cache answers alike for a while): no write is
// decided from a guess; the save reads the bytes under its record's lock.
#include <sys/stat.h>

#include <ctime>
#include <optional>

#include "tessara/project/file_content.h"

namespace tessara::project_save {

// The content remembered for the file of this identity, where one may be trusted.
std::optional<Content> remembered_content(const struct stat& file);

// What a read of the file of this identity, begun at `read_at`, found.
void remember_content(const struct stat& file, std::time_t read_at, const Content& content);

}  // namespace tessara::project_save

#pragma once
// Safe replacement of a file: the new file is written under a temporary name in the target's
// folder (".NAME~unfinished.<pid>.<n>", see replacement_temporaries.h) and renamed over the
// target only when it is complete, so the target holds either its old content or the whole new
// one, never a cut file. The temporary file is removed instead, and the target left as it was,
// when a write to it failed, when the final flush, sync or rename fails, when the writer
// abandons the replacement, and when the program ends before the writer said the file is
// complete.
//
// The target keeps its permissions. A symbolic link keeps pointing where it did: the file it
// points to is replaced, or made there when the link points to no file (links to links are
// followed; a link into a missing folder or a loop of links is refused with the system's
// reason). A target that exists and is not a regular file is refused at open.
// The replaced file is a new file, as any rename over the old one makes it: it belongs to the
// user (and group) who wrote it, not to the old file's owner, and a hard link to the old file
// keeps the old content (the other names are no longer the same file).
// A write-protected target is refused at open ("Permission denied"), whoever runs the program:
// a file without its owner's write bit counts as read-only even for root.
// Temporaries that a killed writer left in the target's folder (their <pid> is no longer a
// process) are removed at this process's first replacement in that folder that can list it.
//
// Written in place: the target itself is written, as atomic saves commonly fall back to, where
// it exists and the user may write it but no new file can take its place:
//  - no new file can be made beside it, for the folder may not be written (the system refuses
//    it: EACCES, EPERM, EROFS);
//  - or one could be made but never renamed over it: in a folder with the sticky bit (a shared
//    one, such as /tmp) only the owner of a file or of the folder, or root, may rename over
//    the file, and the target is another user's. This is told at open, before any new file
//    is made.
// The file keeps its owner, its links and its other names. Its old content is dropped at the
// first write (so reads see the old content until then), and at a complete close the file ends
// where the writes ended. Such a file is not safe from a failure: a write or sync that fails, a
// replacement abandoned or a program that ends after the first write leave the file as far as
// it was written, and a stop while it is written (a kill, a crash, a power cut) leaves it empty
// or cut; one abandoned before any write is left as it was. Any other failure to make the new
// file, or a target the user may not write, is refused with the system's reason.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/system.h"

namespace platform {

// A replacement under way: its new file and the file that new file will replace.
struct Replacement {
    std::filesystem::path temporary;  // the new file; empty when the target is written in place
    std::filesystem::path target;     // for a symbolic link: the file it points to
    bool synced = true;               // the new file is synced before the rename

    bool in_place() const { return temporary.empty(); }
};

// The new file of a replacement just made, or why it could not be.
struct OpenedReplacement {
    int fd = -1;  // read and write, closed on exec; -1 when refused. In place: the target's,
                  // at its start, its content still there
    Replacement replacement;
    std::string reason;  // the system's reason when refused
};

// Makes the new file of a replacement of `name`, empty, beside the file it will replace.
// `synced`: whether the writer syncs the new file before putting it in place.
OpenedReplacement open_replacement(const std::filesystem::path& name, bool synced);

// Renames the complete new file (written, flushed and, when asked, synced) over the target;
// in place there is nothing left to do. Returns "" when done, otherwise the system's reason;
// the new file is then still there.
std::string put_replacement_in_place(const Replacement& replacement);

// Removes the new file; the target stays as it was (in place: as it has been written).
void abandon_replacement(const Replacement& replacement);

// Replaces the file a name stands for (resolved as units resolve it) with these bytes, synced
// before it takes the old file's place: for a file written in one piece, such as a picture.
FileOutcome replace_file_with_bytes(std::string_view name, std::string_view bytes);

}  // namespace platform

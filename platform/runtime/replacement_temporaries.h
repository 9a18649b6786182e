#pragma once
// The temporary files of a replacement: a new file is written under a temporary name beside the
// file it will replace and renamed over it only when complete. A writer killed meanwhile leaves
// its temporary behind, so the name says whose it is and the clean-up can tell it from a user's
// own file:
//
//     .NAME~unfinished.<pid>.<n>.<machine>
//
// NAME is the target's file name, <pid> the writer's process, <n> a counter of that process and
// <machine> eight hex digits of the writer's host name: in a folder that several machines share,
// a process number says whether a writer still runs only on its own machine, so a temporary of
// another machine's (or of a name that says no machine, as earlier versions wrote them) is never
// taken for abandoned, as lock files that carry a host name are not.
// Where the whole would pass the longest name the file system takes (255 bytes), NAME is cut
// short, between characters: any name the system takes can be replaced, a temporary's too.
// The "~unfinished." marker keeps a user's hidden file such as ".data.txt.2024.05" from ever
// passing for one: only names with the marker are removed.
#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace platform {

// A fresh temporary name beside `target` for this process (no file is created).
std::filesystem::path replacement_temporary(const std::filesystem::path& target);

// The writer's process of a temporary named `file_name` (a name without its folder), or 0 when
// the name is not one of a temporary.
pid_t replacement_temporary_writer(std::string_view file_name);

// Whether `file_name` (a name without its folder) is a temporary made for `target` (a name
// without its folder) by some writer.
bool is_temporary_for(std::string_view file_name, std::string_view target);

// Whether the writer of a temporary is no longer a process.
bool writer_is_gone(pid_t writer);

// The <machine> of this machine's temporaries.
std::string_view this_machine_tag();

// Whether `file_name` (a name without its folder) is the name of a temporary made by a writer of
// this machine, running or not.
bool temporary_of_this_machine(std::string_view file_name);

// Whether the temporary named `file_name` (a name without its folder) was left by a writer of
// this machine that is no longer a process: it can be removed.
bool temporary_is_abandoned(std::string_view file_name);

// The first bytes of `name` that leave room for a leading dot and `suffix` more bytes within the
// longest name the file system takes (all of it when it fits), cut between characters (UTF-8)
// so that the name stays readable: for hidden names made beside a file.
std::string_view name_start_that_fits(std::string_view name, std::size_t suffix);

// Removes the temporaries in `folder` that are abandoned (temporary_is_abandoned); those of a running
// writer are kept. A folder is looked through once per process, at the first call that can
// list it (one that cannot, for want of the permission, say, leaves it to a later call): only
// a killed process leaves a temporary, never this one while it runs, and a scan before every
// write cost more than the write itself. What another process abandons later is removed by
// the next process that writes in the folder.
void remove_abandoned_temporaries(const std::filesystem::path& folder);

}  // namespace platform

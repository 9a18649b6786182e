#pragma once
// The files a project save makes beside the pair. Their names can be known in advance, so each
// is made as a new file or moved to a name nothing holds yet: a file or a link planted under
// such a name is never written, read or followed.
//
// Two kinds of names. The new files are written under the platform's temporary names
// (replacement_temporaries.h), removed by its clean-up once their writer has gone. Once both
// are complete they wait under names the clean-up leaves alone, and the old project file is
// kept under such a name while it comes back; Save Project puts right what they tell of:
//
//     .NAME~project-save.new    a new file waiting to take the place of NAME
//     .NAME~project-save.old    the old project file coming back to NAME
//
// A name too long for the file system keeps the start of NAME and a checksum of the whole.
#include <filesystem>
#include <system_error>

namespace tessara {

std::filesystem::path waiting_name(const std::filesystem::path& file);
std::filesystem::path coming_back_name(const std::filesystem::path& file);

// A new empty file under a fresh temporary name beside `target`; its name, or an error.
std::filesystem::path create_temporary(const std::filesystem::path& target, std::error_code& error);

// A copy of `file` under a fresh temporary name beside it; its name, or an error.
std::filesystem::path copy_to_temporary(const std::filesystem::path& file, std::error_code& error);

// Renames `from` to `to` only when nothing, not even a link, stands under `to`.
void rename_to_new_name(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::error_code& error);

}  // namespace tessara

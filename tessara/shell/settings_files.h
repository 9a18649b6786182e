#pragma once
// Tessara's one-value files in the start folder: `idioma` (language), `cor_p` (point colour
// choice) and `path` (folder of the last bitmap of a new project).
//
// A missing file is created empty when read, as the open-or-create mode does; a file that cannot
// be opened reads as missing. A file is replaced whole or not at all. Writes never end the
// program: a failure shows "The file could not be written:" with the file's name, and the
// caller's choice still holds for this run.
#include <string>

namespace tessara {

// 1 or 2; 2 (English) when the file is missing, empty, holds no integer or another number.
int read_language_file();
// Writes " 1" or " 2" as the file's only line; false (after the warning) when it fails.
bool write_language_file(int language_code);

// The colour choice as written (any integer); 1 when the file is missing, empty or unreadable.
int read_colour_file();
// Writes " 1" to " 4"; false (after the warning) when it fails.
bool write_colour_file(int choice);

// The last folder (one whole line, kept whole); "c:\" when missing, empty or unreadable.
std::string read_last_folder_file();
bool write_last_folder_file(const std::string& folder);

}  // namespace tessara

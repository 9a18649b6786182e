#pragma once
// A file's content as a project save compares it: its size and SHA-256, read from its bytes.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/file_steps.h"

namespace tessara::project_save {

struct Content {
    off_t size = 0;
    std::string digest;
    bool operator==(const Content&) const = default;
};

// The regular file under the name in the folder, its link not followed, read whole now; its
// bytes too where `bytes` is given. Nothing for anything else, or when it cannot be read; then
// `error`, where given, says why (ELOOP: a link stands there, EINVAL: no regular file does).
std::optional<Content> content_of(const platform::Folder& folder, std::string_view name, std::string* bytes = nullptr,
                                  int* error = nullptr);
Content content_of_bytes(std::string_view bytes);

}  // namespace tessara::project_save

namespace tessara {

std::string bytes_digest(std::string_view bytes);

// A regular file's bytes, its name's link not followed; nothing when it cannot be read.
std::optional<std::string> file_bytes(const std::filesystem::path& file);

// The SHA-256 (hex) of a regular file, from what it held when this program last read it where
// the file keeps the identity it had then, else read now: for a question asked before a save
// (is this still the picture shown?), never for deciding a write.
std::optional<std::string> guessed_file_digest(const std::filesystem::path& file);

}  // namespace tessara

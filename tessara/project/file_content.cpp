/*
 * Reads a regular file's bytes chunk by chunk under a held folder, hashing them with SHA-256 and
 * counting their size into a Content. content_of also hands that Content to remember_content when
 * the count matches fstat's size. guessed_file_digest asks remembered_content with the file's
 * fstat first and reads the file only when nothing is remembered. file_bytes and
 * guessed_file_digest open the parent folder, then reach content_of with the plain file name.
 */
#include "tessara/project/file_content.h"

#include <QCryptographicHash>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "tessara/project/remembered_contents.h"

namespace tessara::project_save {

std::optional<Content> content_of(const platform::Folder& folder, std::string_view name, std::string* bytes,
                                  int* error) {
    // Stores the reason where the caller asked for one and answers nothing; serves both the open
    // failure and the read failure.
    const auto failed = [&](int why) -> std::optional<Content> {
        if (error) *error = why;
        return std::nullopt;
    };
    const platform::OwnedDescriptor fd = folder.open_regular(name, O_RDONLY);
    struct stat info {};
    if (!fd.is_open() || ::fstat(fd.get(), &info) != 0) return failed(errno);
    // The time is taken before the read starts and goes with the content to remember_content.
    const std::time_t read_at = std::time(nullptr);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    off_t size = 0;
    // Each chunk feeds the hash, the optional byte copy and the running size.
    const int failure = platform::read_chunks(fd.get(), [&](std::string_view chunk) {
        hash.addData(QByteArrayView(chunk.data(), static_cast<qsizetype>(chunk.size())));
        if (bytes) bytes->append(chunk);
        size += static_cast<off_t>(chunk.size());
        return 0;
    });
    if (failure != 0) return failed(failure);
    const Content content{size, hash.result().toHex().toStdString()};
    // Remembered only when the bytes read add up to the size fstat reported: a file that grew from
    // 100 to 120 bytes during the read is returned but not remembered.
    if (size == info.st_size) remember_content(info, read_at, content);
    return content;
}

Content content_of_bytes(std::string_view bytes) {
    return {static_cast<off_t>(bytes.size()), bytes_digest(bytes)};
}

}  // namespace tessara::project_save

namespace tessara {

namespace {

// The file's folder, held, and its plain name; nothing where the folder cannot be opened.
std::optional<platform::Folder> folder_of(const std::filesystem::path& file) {
    platform::Folder folder;
    if (platform::Folder::open(file.parent_path(), folder) != 0) return std::nullopt;
    return folder;
}

}  // namespace

std::string bytes_digest(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::optional<std::string> file_bytes(const std::filesystem::path& file) {
    const std::optional<platform::Folder> folder = folder_of(file);
    std::string bytes;
    if (!folder || !project_save::content_of(*folder, file.filename().string(), &bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> guessed_file_digest(const std::filesystem::path& file) {
    const std::optional<platform::Folder> folder = folder_of(file);
    if (!folder) return std::nullopt;
    const std::string name = file.filename().string();
    {
        const platform::OwnedDescriptor fd = folder->open_regular(name, O_RDONLY);
        struct stat info {};
        if (!fd.is_open() || ::fstat(fd.get(), &info) != 0) return std::nullopt;
        if (const std::optional<project_save::Content> known = project_save::remembered_content(info))
            return known->digest;
    }
    const std::optional<project_save::Content> content = project_save::content_of(*folder, name);
    if (!content) return std::nullopt;
    return content->digest;
}

}  // namespace tessara

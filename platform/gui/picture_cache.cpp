/*
 * Keeps recently decoded pictures so a file can be shown again without decoding it. Entries are
 * keyed by absolute path, size and modification time. picture_part returns a kept part only when
 * its stamp still matches and the part covers the wanted rectangle. Otherwise it decodes and keeps
 * the result. The list, most recently used first, is trimmed by count and by bytes after each
 * insertion, all under one mutex.
 */
#include "platform/gui/picture_cache.h"

#include "platform/gui/picture_reading.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <system_error>

namespace platform::detail {
namespace {

namespace fs = std::filesystem;

// A graph's bitmap and the icons drawn around it fit; a second large bitmap pushes out the
// oldest pictures.
constexpr std::size_t kMostPictures = 16;
// Not applied to the front entry alone, so a single picture larger than this is still kept.
constexpr qsizetype kMostBytes = 160 * 1024 * 1024;

struct FileStamp {
    fs::path name;
    std::uintmax_t size = 0;
    fs::file_time_type modified{};
    bool operator==(const FileStamp&) const = default;
};

struct KeptPicture {
    FileStamp stamp;
    PicturePart part;
};

// Only the wanted area inside the picture matters; a rectangle wholly outside needs nothing, so
// any kept part covers it.
bool covers(const PicturePart& part, const QRect& wanted) {
    const QRect needed = wanted.intersected(QRect(QPoint(0, 0), part.picture_size));
    return needed.isEmpty() || part.rect.contains(needed);
}

std::mutex kept_mutex;         // LOADIMAGE runs on either thread
std::list<KeptPicture> kept;  // the most recently used first

// False on any file-system error; the caller then decodes without keeping the result.
bool stamp_of(const fs::path& file, FileStamp& stamp) {
    std::error_code error;
    stamp.name = fs::absolute(file, error);
    if (error) return false;
    stamp.size = fs::file_size(file, error);
    if (error) return false;
    stamp.modified = fs::last_write_time(file, error);
    return !error;
}

std::optional<PicturePart> decode(const fs::path& file, const QRect& wanted, PictureLoadResult& result) {
    PicturePart part;
    result = read_picture(file, wanted, part);
    if (result.refusal != PictureRefusal::none) return std::nullopt;
    return part;
}

void drop_name(const fs::path& name) {
    kept.remove_if([&](const KeptPicture& p) { return p.stamp.name == name; });
}

void keep(const FileStamp& stamp, const PicturePart& part) {
    std::lock_guard lock(kept_mutex);
    // A file has at most one kept part, the newest.
    drop_name(stamp.name);
    kept.push_front({stamp, part});
    qsizetype bytes = 0;
    std::size_t count = 0;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        bytes += it->part.image.sizeInBytes();
        // Everything from the first entry over either limit is erased, e.g. inserting a
        // seventeenth picture erases the oldest.
        if (++count > kMostPictures || (count > 1 && bytes > kMostBytes)) {
            kept.erase(it, kept.end());
            break;
        }
    }
}

}  // namespace

std::optional<PicturePart> picture_part(const fs::path& file, QRect wanted, PictureLoadResult& result) {
    FileStamp stamp;
    if (!stamp_of(file, stamp)) return decode(file, wanted, result);
    {
        std::lock_guard lock(kept_mutex);
        const auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptPicture& p) {
            return p.stamp == stamp && covers(p.part, wanted);
        });
        if (found != kept.end()) {
            // Moved to the front without copying, keeping the order most recently used first.
            kept.splice(kept.begin(), kept, found);
            result = {};
            return found->part;
        }
    }
    auto part = decode(file, wanted, result);
    // Kept only when the file did not change while it was read.
    FileStamp after;
    // A refused decode is never kept, so the file is read again next time.
    if (part && stamp_of(file, after) && after == stamp) keep(stamp, *part);
    return part;
}

// A path that cannot be made absolute cannot be matched by name, so every kept picture is dropped
// instead.
void forget_picture(const fs::path& file) {
    std::error_code error;
    const fs::path name = fs::absolute(file, error);
    std::lock_guard lock(kept_mutex);
    if (error)
        kept.clear();
    else
        drop_name(name);
}

}  // namespace platform::detail

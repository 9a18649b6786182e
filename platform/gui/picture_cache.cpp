#include "platform/gui/picture_cache.h"

#include <QFile>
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
constexpr qsizetype kMostBytes = 160 * 1024 * 1024;

struct FileStamp {
    fs::path name;
    std::uintmax_t size = 0;
    fs::file_time_type modified{};
    bool operator==(const FileStamp&) const = default;
};

struct KeptPicture {
    FileStamp stamp;
    QImage image;
};

std::mutex kept_mutex;         // LOADIMAGE runs on either thread
std::list<KeptPicture> kept;  // the most recently used first

bool stamp_of(const fs::path& file, FileStamp& stamp) {
    std::error_code error;
    stamp.name = fs::absolute(file, error);
    if (error) return false;
    stamp.size = fs::file_size(file, error);
    if (error) return false;
    stamp.modified = fs::last_write_time(file, error);
    return !error;
}

QImage decode(const fs::path& file) {
    QFile input(QString::fromStdString(file.string()));
    if (!input.open(QIODevice::ReadOnly)) return {};
    // The format is read from the content, not from the name.
    return QImage::fromData(input.readAll()).convertToFormat(QImage::Format_RGB32);
}

void drop_name(const fs::path& name) {
    kept.remove_if([&](const KeptPicture& p) { return p.stamp.name == name; });
}

void keep(const FileStamp& stamp, const QImage& image) {
    std::lock_guard lock(kept_mutex);
    drop_name(stamp.name);
    kept.push_front({stamp, image});
    qsizetype bytes = 0;
    std::size_t count = 0;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        bytes += it->image.sizeInBytes();
        if (++count > kMostPictures || (count > 1 && bytes > kMostBytes)) {
            kept.erase(it, kept.end());
            break;
        }
    }
}

}  // namespace

QImage decoded_picture(const fs::path& file) {
    FileStamp stamp;
    if (!stamp_of(file, stamp)) return decode(file);
    {
        std::lock_guard lock(kept_mutex);
        const auto found = std::find_if(kept.begin(), kept.end(),
                                        [&](const KeptPicture& p) { return p.stamp == stamp; });
        if (found != kept.end()) {
            kept.splice(kept.begin(), kept, found);
            return found->image;
        }
    }
    QImage image = decode(file);
    // Kept only when the file did not change while it was read.
    FileStamp after;
    if (!image.isNull() && stamp_of(file, after) && after == stamp) keep(stamp, image);
    return image;
}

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

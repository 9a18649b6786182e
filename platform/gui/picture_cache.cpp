#include "platform/gui/picture_cache.h"

#include <QFile>
#include <mutex>
#include <system_error>

namespace platform::detail {
namespace {

namespace fs = std::filesystem;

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

std::mutex kept_mutex;  // LOADIMAGE runs on either thread
KeptPicture kept;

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

}  // namespace

QImage decoded_picture(const fs::path& file) {
    FileStamp stamp;
    if (!stamp_of(file, stamp)) return decode(file);
    {
        std::lock_guard lock(kept_mutex);
        if (!kept.image.isNull() && kept.stamp == stamp) return kept.image;
    }
    QImage image = decode(file);
    // Kept only when the file did not change while it was read.
    FileStamp after;
    if (!image.isNull() && stamp_of(file, after) && after == stamp) {
        std::lock_guard lock(kept_mutex);
        kept = {stamp, image};
    }
    return image;
}

void forget_picture(const fs::path& file) {
    std::error_code error;
    const fs::path name = fs::absolute(file, error);
    std::lock_guard lock(kept_mutex);
    if (error || kept.stamp.name == name) kept = {};
}

}  // namespace platform::detail

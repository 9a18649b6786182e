#include "tessara/project/remembered_contents.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace tessara::project_save {

namespace {

// A remembered content counts only while the file keeps its identity (device, inode, size,
// modification and change times) and was last written well before it was read, so that a write
// within the file system's timestamp granularity around the read cannot hide behind an
// unchanged time.
class RememberedContents {
public:
    std::optional<Content> find(const struct stat& file) {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const Remembered& known : known_)
            if (same_identity(known.file, file) && known.trusted) return known.content;
        return std::nullopt;
    }
    void remember(const struct stat& file, std::time_t read_at, const Content& content) {
        constexpr std::time_t kTimestampGranularity = 2;  // FAT keeps times to two seconds
        const bool trusted = file.st_mtim.tv_sec + kTimestampGranularity < read_at &&
                             file.st_ctim.tv_sec + kTimestampGranularity < read_at;
        const std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(known_, [&](const Remembered& known) { return same_identity(known.file, file); });
        if (known_.size() == kMostRemembered) known_.erase(known_.begin());
        known_.push_back({file, trusted, content});
    }

private:
    static constexpr std::size_t kMostRemembered = 8;
    struct Remembered {
        struct stat file;
        bool trusted;
        Content content;
    };
    static bool same_time(const struct timespec& a, const struct timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
    static bool same_identity(const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
               same_time(a.st_mtim, b.st_mtim) && same_time(a.st_ctim, b.st_ctim);
    }
    std::mutex mutex_;
    std::vector<Remembered> known_;
};

RememberedContents& remembered() {
    static RememberedContents* contents = new RememberedContents;  // never destroyed: usable at exit
    return *contents;
}

}  // namespace

std::optional<Content> remembered_content(const struct stat& file) { return remembered().find(file); }

void remember_content(const struct stat& file, std::time_t read_at, const Content& content) {
    remembered().remember(file, read_at, content);
}

}  // namespace tessara::project_save

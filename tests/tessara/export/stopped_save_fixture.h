#pragma once
// Save Project stopped or failing at one of its file-system steps, and what a user then meets:
// a user who answers every box and records it, the pairs a folder holds by their bytes, and
// the folder as a kill at a step leaves it.
#include <QImage>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <functional>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/gui/test_hooks.h"
#include "platform/runtime/host.h"
#include "platform/runtime/safe_replacement.h"
#include "tessara/export/project_save_steps.h"
#include "tessara/export/project_side_files.h"
#include "tessara/resources/resources.h"
#include "save_project_fixture.h"

namespace tessara::testing {

namespace stopped_save {

namespace fs = std::filesystem;

inline constexpr const char* kRemainingPoints = "Click on the remaining points";
inline constexpr const char* kXminPrompt = "Put the cursor on the mark of Xmin";
inline constexpr const char* kPutBack = "A save of this project did not finish: the project was put back";
inline constexpr const char* kNotUndone = "A save of this project did not finish, and it could not be undone now";
inline constexpr const char* kNotWhole = "not whole";
inline constexpr const char* kNothingDeleted = "Nothing was deleted";
inline constexpr const char* kSavedNothing = "Nothing was saved";

// A file's bytes as the checks compare them: its size and a hash of its bytes, since the rows
// compare hundreds of bitmaps of 3 MB.
inline std::string digest_of(const std::string& bytes) {
    return std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
}

// The digest of a file's bytes. A file the rows make is never written again, and their folders
// are mostly links to the same files: kept by the file's identity and times, each is read once.
inline std::string digest_of_file(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return "unreadable";
    using Key = std::tuple<dev_t, ino_t, off_t, long, long, long, long>;
    static std::map<Key, std::string> known;
    const Key key{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec,
                  info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
    if (const auto found = known.find(key); found != known.end()) return found->second;
    return known[key] = digest_of(read_file(file));
}

// Every file of a folder by its name: the digest of its bytes, or where a link points.
using Entries = std::map<std::string, std::string>;

inline Entries entries_of(const fs::path& folder) {
    Entries entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        entries[name] = entry.is_symlink() ? "link to " + fs::read_symlink(entry.path()).string()
                                           : digest_of_file(entry.path());
    }
    return entries;
}

// The folder again under `to`, each file the same file (a hard link): what a save records of
// the files it made, their identity, holds in the copy too.
inline void link_folder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_symlink())
            fs::create_symlink(fs::read_symlink(entry.path()), target);
        else
            fs::create_hard_link(entry.path(), target);
    }
}

// The temporaries of this process in `folder` renamed as a killed writer's: `ended` in place of
// this process's id.
inline void leave_as_killed(const fs::path& folder, pid_t ended) {
    const std::string own = "~unfinished." + std::to_string(::getpid()) + ".";
    const std::string dead = "~unfinished." + std::to_string(ended) + ".";
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        const std::size_t at = name.find(own);
        if (at == std::string::npos) continue;
        name.replace(at, own.size(), dead);
        fs::rename(entry.path(), folder / name);
    }
}

// Another program writes a file in the folder: its first write there removes what killed
// writers left under temporary names.
inline void another_program_writes_in(const fs::path& folder) {
    ASSERT_TRUE(platform::replace_file_with_bytes((folder / "notes.txt").string(), "another program's").done);
}

// A pair's two files; nothing for a file that is not there.
struct Pair {
    std::optional<std::string> bitmap, data;
    bool operator==(const Pair&) const = default;
};

// The pair's files by their digests.
inline Pair pair_in(const fs::path& folder) {
    Pair pair;
    if (fs::exists(folder / "graph.bmp")) pair.bitmap = digest_of_file(folder / "graph.bmp");
    if (fs::exists(folder / "graph.dat")) pair.data = digest_of_file(folder / "graph.dat");
    return pair;
}

// Each file of the pair stands somewhere in the folder, under any name.
inline bool kept_somewhere(const Entries& folder, const Pair& pair) {
    for (const std::optional<std::string>* file : {&pair.bitmap, &pair.data}) {
        if (!*file) continue;
        const bool found = std::any_of(folder.begin(), folder.end(),
                                       [&](const auto& entry) { return entry.second == **file; });
        if (!found) return false;
    }
    return true;
}

// The files a box says are kept: the lines after "kept:".
inline std::set<std::string> files_listed(const std::string& text) {
    const std::size_t kept = text.rfind("kept:\n");
    std::set<std::string> files;
    if (kept == std::string::npos) return files;
    std::size_t start = kept + 6;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        files.insert(text.substr(start, end - start));
        start = end + 1;
    }
    return files;
}

inline QImage picture_of(const std::string& bytes) {
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image.convertToFormat(QImage::Format_RGB888);
}

// The saved project bitmap shows this picture at its top left.
inline bool shows_picture(const std::string& bitmap, const QImage& picture) {
    const QImage saved = picture_of(bitmap);
    return !picture.isNull() && saved.width() >= picture.width() &&
           saved.height() >= picture.height() &&
           saved.copy(0, 0, picture.width(), picture.height()) == picture;
}

// A user at the keyboard: Step 1's dialog answered with the kind of project and the bitmap,
// each save dialog with the next name given (then Cancel), every question with No and every
// other box with OK; each box is recorded.
class User {
public:
    User() {
        namespace hooks = platform::test_hooks;
        hooks::set_message_box_script([this](const std::string& text, const std::string&, int type) {
            boxes_.push_back(text);
            return (type & 0xF) == platform::MB_YESNO ? platform::MB_RESULT_NO : platform::MB_RESULT_OK;
        });
        hooks::set_dialog_handler([this](hooks::ModalDialogAccess& dialog) {
            dialog.set_checked(existing_ ? IDC_EXISTING_PROJECT : IDC_NEW_PROJECT, true);
            dialog.press(platform::IDOK);
        });
        hooks::set_file_dialog_handler([this](hooks::FileDialogKind kind, const platform::FileDialogRequest&)
                                           -> std::optional<std::string> {
            if (kind == hooks::FileDialogKind::open) return opened_;
            ++save_dialogs_;
            if (save_names_.empty()) return std::nullopt;
            const std::string name = save_names_.front();
            save_names_.pop_front();
            return name;
        });
    }
    ~User() {
        platform::test_hooks::set_message_box_script(nullptr);
        platform::test_hooks::set_dialog_handler(nullptr);
        platform::test_hooks::set_file_dialog_handler(nullptr);
    }

    // Step 1 will open this bitmap, as an existing project or a new one.
    void will_open(const fs::path& bitmap, bool existing) {
        opened_ = bitmap.string();
        existing_ = existing;
    }
    void will_save_as(const fs::path& bitmap) { save_names_.push_back(bitmap.string()); }

    // The boxes shown and the save dialogs opened since the last call.
    std::vector<std::string> take_boxes() { return std::exchange(boxes_, {}); }
    int take_save_dialogs() { return std::exchange(save_dialogs_, 0); }

private:
    std::vector<std::string> boxes_;
    std::string opened_;
    bool existing_ = false;
    std::deque<std::string> save_names_;
    int save_dialogs_ = 0;
};

inline bool any_box_says(const std::vector<std::string>& boxes, const char* part) {
    return std::any_of(boxes.begin(), boxes.end(),
                       [&](const std::string& box) { return box.find(part) != std::string::npos; });
}

inline int boxes_saying(const std::vector<std::string>& boxes, const char* part) {
    return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const std::string& box) {
        return box.find(part) != std::string::npos;
    }));
}

// The error a step is made to fail with, by what it does.
inline int error_for(FileOperation operation) {
    switch (operation) {
        case FileOperation::make: return ENOSPC;
        case FileOperation::rename:
        case FileOperation::remove: return EPERM;
        case FileOperation::sync: return EIO;
    }
    return EIO;
}

}  // namespace stopped_save

}  // namespace tessara::testing

#pragma once
// What lies outside the window: file dialogs, opening documents, the beep, a single instance.
// (Printing is the predefined WINPRINT command, menus.h.)
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FileFilter {
    std::string label;    // "Bitmap Files"
    std::string pattern;  // "*.bmp" (several separated by ';')
};

struct FileDialogRequest {
    std::string title;              // empty: the dialog's own title
    std::string initial_folder;     // empty: the current folder
    std::string file_name;          // proposed name
    std::vector<FileFilter> filters;
    std::string default_extension;  // added when the chosen name has none ("bmp")
};

// Open and save dialogs, application-modal. Return the chosen full path, `/`-separated on every
// system, or nothing on Cancel.
// The open dialog returns a typed name that does not exist too; the save dialog asks no
// overwrite question of its own (the programs ask theirs).
std::optional<std::string> open_file_dialog(const FileDialogRequest& request);
std::optional<std::string> save_file_dialog(const FileDialogRequest& request);

// Opens a document, a folder or a web address (http:, https:, mailto:) with the desktop's
// handler (relative paths against the current folder). Never a shell command line.
// Returns true when the desktop accepted it.
bool open_document(std::string_view target);

// A short beep (the desktop chooses the sound; frequency and duration are advisory).
void Beep(int frequency_hz, int duration_ms);

// One instance at a time: an exclusive flock on the lock file, held while the object lives.
// The lock belongs to the open file, not to its name: the file must never be deleted or
// re-created while the lock is held, or a second instance would lock a new file and run too.
// A lock file this user may read but not write is locked all the same. One that cannot be
// opened or created (a read-only folder, a folder of that name) does not stop the program: it
// runs without the lock.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(std::string_view lock_file);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True while this object holds the lock.
    bool acquired() const { return fd_ >= 0; }
    // True only when another process (or another open of the file) holds the lock.
    bool held_elsewhere() const { return held_elsewhere_; }

private:
    int fd_ = -1;
    bool held_elsewhere_ = false;
};

}  // namespace platform

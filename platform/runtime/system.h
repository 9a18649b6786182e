#pragma once
// Files and folders, sleeping and the elapsed-seconds timer.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The current folder, as an absolute path.
std::string GETDRIVEDIRQQ();
// Changes the current folder; false when it cannot.
bool CHANGEDIRQQ(std::string_view folder);
// Deletes the file of this literal name (matched case-insensitively, no wildcards); returns
// the number of files deleted (0 or 1).
int DELFILESQQ(std::string_view name);

// The system's text for an error number ("Permission denied").
std::string system_reason(int error_number);

// Whether an operation on a file was done, and the system's reason when it was not.
struct FileOutcome {
    bool done = false;
    std::string reason;
};

// Writes all the bytes at the descriptor's position, going on after a write cut short; 0 when
// done, otherwise the error number.
int write_all(int fd, std::string_view bytes);

// Why a file that is neither a regular file nor a folder is refused.
inline constexpr char kNotRegularFile[] = "not a regular file";

// A file descriptor opened by open_file_descriptor, or why it could not be.
struct OpenedDescriptor {
    int fd = -1;             // -1 when refused
    long long size = 0;      // the file's size when opened
    bool regular = false;    // a regular file, not a device
    int open_error = 0;      // the error of the open itself, 0 when that succeeded
    std::string reason;      // the system's reason when refused
};
// Opens `path` with open(2)'s `flags` (and 0666 for a new file) without waiting for the other
// end of a named pipe, and keeps it only when it is a regular file, or a character device such
// as /dev/null when `device_too`. The descriptor it returns blocks as usual and closes on exec.
OpenedDescriptor open_file_descriptor(const std::filesystem::path& path, int flags, bool device_too = false);

// Sleeps this many milliseconds. The GUI layer installs its own sleep (one that keeps events
// flowing on the GUI thread); tests may install one that returns at once.
void SLEEPQQ(int milliseconds);
using SleepHandler = std::function<void(int milliseconds)>;
void set_sleep_handler(SleepHandler handler);  // nullptr restores the plain sleep

// Seconds since an arbitrary start, as the run-time library's timer gives them.
double elapsed_seconds();
using ElapsedClock = std::function<double()>;
void set_elapsed_clock(ElapsedClock clock);  // nullptr restores the real clock

}  // namespace platform

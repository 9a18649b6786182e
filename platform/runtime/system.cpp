/*
 * Carries out the file, folder, sleep and timer calls declared in system.h. The sleep handler and
 * the elapsed clock are swapped in at run time and share one mutex. SLEEPQQ and elapsed_seconds
 * copy the handler under that mutex and call it after releasing it, so a handler may itself
 * install another without deadlocking on the non-recursive mutex.
 */
#include "platform/runtime/system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/runtime/units.h"

namespace platform {
namespace {

std::mutex handlers_mutex;
SleepHandler sleep_handler;
ElapsedClock elapsed_clock;

double real_elapsed_seconds() {
    // The start is fixed at the first call, so the first reading is about 0 and later ones count
    // from it.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::string system_reason(int error_number) { return std::generic_category().message(error_number); }

int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that returns 0 with bytes left is reported as EIO, so the loop cannot spin
        // forever. For example, with 10 bytes and 4 written, 6 remain for the next pass.
        if (written <= 0) return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

OpenedDescriptor open_file_descriptor(const std::filesystem::path& path, int flags, bool device_too) {
    OpenedDescriptor opened;
    // The mode 0666 matters only when O_CREAT creates the file, and the process umask still
    // narrows it.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        opened.open_error = errno;
        opened.reason = system_reason(errno);
        return opened;
    }
    struct stat info {};
    // A folder is refused with the EISDIR text; any other non-regular file gets kNotRegularFile,
    // unless it is a character device and device_too allows it.
    if (::fstat(fd, &info) != 0)
        opened.reason = system_reason(errno);
    else if (S_ISDIR(info.st_mode))
        opened.reason = system_reason(EISDIR);
    else if (!S_ISREG(info.st_mode) && !(device_too && S_ISCHR(info.st_mode)))
        opened.reason = kNotRegularFile;
    if (!opened.reason.empty()) {
        ::close(fd);
        return opened;
    }
    // The status flags are the ones just given, so they need not be asked for again.
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    opened.fd = fd;
    opened.size = static_cast<long long>(info.st_size);
    opened.regular = S_ISREG(info.st_mode);
    return opened;
}

std::string GETDRIVEDIRQQ() {
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

bool CHANGEDIRQQ(std::string_view folder) {
    std::error_code error;
    std::filesystem::current_path(resolve_name(folder), error);
    return !error;
}

int DELFILESQQ(std::string_view name) {
    std::error_code error;
    const auto path = resolve_name(name);
    // A folder or a missing name returns 0 without trying removal, so a folder is never deleted
    // here.
    if (!std::filesystem::is_regular_file(path, error)) return 0;
    return std::filesystem::remove(path, error) ? 1 : 0;
}

void SLEEPQQ(int milliseconds) {
    SleepHandler handler;
    {
        std::lock_guard lock(handlers_mutex);
        handler = sleep_handler;
    }
    if (handler)
        handler(milliseconds);
    else if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void set_sleep_handler(SleepHandler handler) {
    std::lock_guard lock(handlers_mutex);
    sleep_handler = std::move(handler);
}

double elapsed_seconds() {
    ElapsedClock clock;
    {
        std::lock_guard lock(handlers_mutex);
        clock = elapsed_clock;
    }
    // With no clock installed, the steady-clock reading since the first call is used.
    return clock ? clock() : real_elapsed_seconds();
}

void set_elapsed_clock(ElapsedClock clock) {
    std::lock_guard lock(handlers_mutex);
    elapsed_clock = std::move(clock);
}

}  // namespace platform

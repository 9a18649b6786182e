#include "platform/runtime/system.h"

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
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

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
    return clock ? clock() : real_elapsed_seconds();
}

void set_elapsed_clock(ElapsedClock clock) {
    std::lock_guard lock(handlers_mutex);
    elapsed_clock = std::move(clock);
}

}  // namespace platform

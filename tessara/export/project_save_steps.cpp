/*
 * Runs each save and rollback step through an optional test hook and turns the results of the
 * POSIX calls into error codes.
 */
#include "tessara/export/project_save_steps.h"

#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tessara {

namespace {
std::function<int(const FileStep&)> step_hook;

// Reads errno straight after the call, before anything else can change it.
std::error_code result(int outcome) {
    return outcome == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}
}  // namespace

void set_project_step_hook(std::function<int(const FileStep&)> hook) { step_hook = std::move(hook); }

std::error_code run_step(const FileStep& step, const std::function<std::error_code()>& act) {
    // A nonzero number from the hook becomes the step's error, and act never runs.
    if (const int refused = step_hook ? step_hook(step) : 0)
        return {refused, std::generic_category()};
    return act();
}

std::error_code rename_over(const std::filesystem::path& from, const std::filesystem::path& to) {
    // ::rename replaces whatever already stands under `to`.
    return result(::rename(from.c_str(), to.c_str()));
}

std::error_code remove_file(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return result(-1);
    return {};
}

}  // namespace tessara

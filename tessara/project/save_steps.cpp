/*
 * Keeps the step hook and the claim's lock wait as process-wide state that the setters replace;
 * run_step asks the hook before each action.
 */
#include "tessara/project/save_steps.h"

#include <utility>

namespace tessara::project_save {

namespace {
std::function<int(Step, const std::filesystem::path&)> step_hook;
std::chrono::milliseconds claim_wait = kClaimLockWait;
}  // namespace

void set_step_hook(std::function<int(Step, const std::filesystem::path&)> hook) { step_hook = std::move(hook); }

int run_step(Step step, const std::filesystem::path& file, const std::function<int()>& act) {
    // A hook's nonzero answer, such as EIO, is returned as the step's result, and act never runs.
    if (const int refused = step_hook ? step_hook(step, file) : 0) return refused;
    return act();
}

std::chrono::milliseconds claim_lock_wait() { return claim_wait; }

void set_claim_lock_wait(std::chrono::milliseconds wait) { claim_wait = wait; }

}  // namespace tessara::project_save

#pragma once
// The file-system steps of a project save and of its put-back, each run through one gate, so
// that a test can make any step fail (once or for good) or stop the save there as a kill would:
// a hook that throws unwinds through the save, whose descriptors close and whose lock goes, and
// nothing else runs.
#include <chrono>
#include <filesystem>
#include <functional>

namespace tessara::project_save {

enum class Step {
    lock_record,         // a touch's lock of the record it found
    // The save, in its order.
    write_new_file,      // each new file under a temporary name
    write_record,        // the record under a temporary name, locked
    lock_claim,          // the record's name, made empty for this save, locked within the
                         // claim's wait
    name_record,         // from here on a stop is put back
    keep_old_file,       // each old file's second name (or copy)
    sync_kept,           // the record's name and the second names made to last
    sync_record,         // the same where no old file is kept
    place_new_file,      // the project file, then the bitmap
    mark_done,           // the save is finished: the record replaced by its done form, synced
    remove_copy,
    remove_record,
    // The put-back, in its order.
    put_back_old_file,   // a name gets its old file back
    remove_new_file,     // a name that held nothing loses the save's file
    sync_put_back,
    keep_told,           // a pair left mixed or not judged: what was told kept beside
    mark_put_back,       // the record says done: the user has been told
    drop_copy,
    drop_record,
};

// Runs before each step with the file it is about (the folder for a sync); an error number
// other than 0 makes the step fail with it.
void set_step_hook(std::function<int(Step, const std::filesystem::path&)> hook);

// Runs `act` (which returns 0 or an error number) unless the hook refuses the step.
int run_step(Step step, const std::filesystem::path& file, const std::function<int()>& act);

// How long a save waits for its claim's lock. Only a touch can hold it, for as long as it takes
// to find the claim empty and remove it: a hold longer than this is another program stuck on
// this project, and the save is told busy rather than hold the window. A test sets it shorter.
inline constexpr std::chrono::milliseconds kClaimLockWait{2000};
std::chrono::milliseconds claim_lock_wait();
void set_claim_lock_wait(std::chrono::milliseconds wait);

}  // namespace tessara::project_save

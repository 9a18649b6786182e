#pragma once
// The file-system steps of a project save and of its rollback (project_pair.h), each run
// through one gate: a test can make any step fail, once or for good, or look at the folder
// as a kill at that step would leave it.
#include <filesystem>
#include <functional>
#include <system_error>

namespace tessara {

enum class ProjectSaveStep {
    // The save, in its order.
    write_new_bitmap,
    write_new_project_file,
    copy_old_bitmap,
    copy_old_project_file,
    write_journal,
    name_bitmap_copy,
    name_project_file_copy,
    name_journal,          // from here on a stop is rolled back
    sync_journal,
    place_project_file,
    place_bitmap,
    sync_placed_pair,
    remove_journal,        // the save is done
    sync_journal_removal,
    remove_bitmap_copy,
    remove_project_file_copy,
    // The rollback, in its order.
    restore_bitmap,
    remove_new_bitmap,
    restore_project_file,
    remove_new_project_file,
    sync_restored_pair,
    drop_journal,
    drop_bitmap_copy,
    drop_project_file_copy,
};

inline bool is_rollback_step(ProjectSaveStep step) { return step >= ProjectSaveStep::restore_bitmap; }

enum class FileOperation { make, rename, remove, sync };

struct FileStep {
    ProjectSaveStep step;
    FileOperation operation;
    // The name the step makes a file for, renames a file to or removes; the folder it syncs.
    std::filesystem::path path;
};

// Test seam: runs before each step; an error number other than 0 makes the step fail with it.
void set_project_step_hook(std::function<int(const FileStep&)> hook);

// Runs `act` unless the hook refuses the step; the error of either.
std::error_code run_step(const FileStep& step, const std::function<std::error_code()>& act);

// The steps' own operations, as error codes. A removal finds its file gone as it wanted it:
// a step run again after a stop goes on from where it stood.
std::error_code rename_over(const std::filesystem::path& from, const std::filesystem::path& to);
std::error_code remove_file(const std::filesystem::path& path);

}  // namespace tessara

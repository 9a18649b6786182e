/*
 * Rolls a project's pair back by a save's record. For each name that holds the save's new file,
 * restore brings back the copy or removes that file; roll_back then syncs the folder, drops the
 * record and only then the copies. Each operation goes through run_step, and identities decide
 * which names are touched, so a rerun skips names already restored.
 */
#include "tessara/export/project_rollback.h"

#include <optional>

#include "tessara/export/project_save_steps.h"
#include "tessara/export/project_side_files.h"

namespace tessara {

namespace fs = std::filesystem;

namespace {

using Step = ProjectSaveStep;

// One of the pair's names, as the rollback goes through it.
struct NameToRestore {
    // These are references into the caller's PairNames and SaveJournal, so a NameToRestore must
    // not outlive the roll_back call that builds it.
    const fs::path& name;
    const fs::path& copy;
    const SaveJournal::Name& record;
    Step restore, remove;
};

// Builds a Rollback that is not done, with only the file and the reason set; roll_back fills in
// the rest.
Rollback failure_at(const fs::path& file, std::string reason) {
    Rollback failed;
    failed.failed_file = file;
    failed.reason = std::move(reason);
    return failed;
}

// Device, inode and size must all match the record; a missing name, a link or any other file gives
// false.
bool holds_new_file(const fs::path& name, const SaveJournal::Name& record) {
    const std::optional<FileIdentity> identity = identity_of(name);
    return identity && *identity == record.new_file;
}

// The name given back what it held before the save; the failure, or nothing.
std::optional<Rollback> restore(const NameToRestore& n) {
    // A name that held a file needs its copy to come back; with no copy nothing is changed and the
    // copy's path is reported.
    if (n.record.held_file && !stands(n.copy)) {
        return failure_at(n.copy, std::make_error_code(std::errc::no_such_file_or_directory).message());
    }
    // rename_over puts the copy over the new file in one rename; a name that held nothing has its
    // new file removed instead.
    const std::error_code error =
        n.record.held_file
            ? run_step({n.restore, FileOperation::rename, n.name}, [&] { return rename_over(n.copy, n.name); })
            : run_step({n.remove, FileOperation::remove, n.name}, [&] { return remove_file(n.name); });
    if (error) return failure_at(n.name, error.message());
    return std::nullopt;
}

// Errors are ignored, since nothing depends on a copy once the record is gone.
void remove_quietly(Step step, const fs::path& path) {
    if (stands(path)) run_step({step, FileOperation::remove, path}, [&] { return remove_file(path); });
}

}  // namespace

PairNames pair_names(const fs::path& bitmap, const fs::path& project_file) {
    return {bitmap, project_file, journal_name(bitmap), bitmap_copy_name(bitmap),
            project_file_copy_name(bitmap)};
}

PairOnDisk pair_on_disk(const PairNames& names, const SaveJournal& journal) {
    const bool bitmap_new = holds_new_file(names.bitmap, journal.bitmap);
    const bool project_file_new = holds_new_file(names.project_file, journal.project_file);
    if (bitmap_new != project_file_new) return PairOnDisk::mixed;
    return bitmap_new ? PairOnDisk::as_saved : PairOnDisk::as_before;
}

std::vector<fs::path> side_files_standing(const PairNames& names) {
    std::vector<fs::path> standing;
    for (const fs::path* path : {&names.journal, &names.bitmap_copy, &names.project_file_copy})
        if (stands(*path)) standing.push_back(*path);
    return standing;
}

Rollback roll_back(const PairNames& names, const SaveJournal& journal) {
    // The bitmap first: the save put it in place last, so each state the rollback passes
    // through is one the save passed through too.
    const NameToRestore pair[] = {
        {names.bitmap, names.bitmap_copy, journal.bitmap, Step::restore_bitmap, Step::remove_new_bitmap},
        {names.project_file, names.project_file_copy, journal.project_file,
         Step::restore_project_file, Step::remove_new_project_file},
    };
    bool deleted = false;
    std::optional<Rollback> failed;
    for (const NameToRestore& n : pair) {
        // After a failure no later name is touched. A name that no longer holds the new file,
        // because an earlier run restored it or it changed since, is skipped.
        if (failed || !holds_new_file(n.name, n.record)) continue;
        failed = restore(n);
        if (!failed) deleted = true;
    }
    const fs::path folder = names.bitmap.parent_path();
    // The sync runs only when something was replaced or removed, and it comes before the record
    // goes, so the restore is durable before the record disappears.
    if (!failed && deleted) {
        if (const std::error_code error = run_step({Step::sync_restored_pair, FileOperation::sync, folder}, [&] {
                std::error_code synced;
                sync_folder(folder, synced);
                return synced;
            }))
            failed = failure_at(folder, error.message());
    }
    if (!failed) {
        if (const std::error_code error = run_step({Step::drop_journal, FileOperation::remove, names.journal},
                                                   [&] { return remove_file(names.journal); }))
            failed = failure_at(names.journal, error.message());
    }
    // For example, if the bitmap is restored but the project file's rename fails, deleted is true
    // and pair reads mixed, since only the project file still holds its new file.
    if (failed) {
        failed->deleted = deleted;
        failed->pair = pair_on_disk(names, journal);
        failed->kept = side_files_standing(names);
        return *failed;
    }
    // The copies go only after the record, so a stop here leaves copies without a record, the case
    // remove_leftover_copies handles.
    remove_leftover_copies(names);
    Rollback done;
    done.done = true;
    done.deleted = deleted;
    return done;
}

void remove_leftover_copies(const PairNames& names) {
    remove_quietly(Step::drop_bitmap_copy, names.bitmap_copy);
    remove_quietly(Step::drop_project_file_copy, names.project_file_copy);
}

}  // namespace tessara

/*
 * Takes back an unfinished save named by a held record. For each entry it first decides whether
 * the name gets its old file back from the copy, loses the new file the save made, or is left
 * because it holds neither the save's bytes nor its old ones. Every check (each needed copy
 * stands, the folder can be written) runs before any rename or removal, so a failed check changes
 * nothing. A failure midway fills the report with the file, the reason, how the pair now stands
 * and what remains. Only after the report is told are copies and the record removed, except copies
 * holding old contents of names changed since.
 */
#include "tessara/project/rollback.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "tessara/project/save_steps.h"

namespace tessara::project_save {

namespace {

// Both names are one file, or two regular files of the same bytes.
bool same_file(const fs::path& a, const fs::path& b) {
    // lstat does not follow links, so a link is judged as itself; either name missing makes the
    // two different.
    struct stat first {}, second {};
    if (::lstat(a.c_str(), &first) != 0 || ::lstat(b.c_str(), &second) != 0) return false;
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino) return true;
    // Two inodes: the bytes decide, and a first name that cannot be read counts as different.
    const auto content = content_of(a);
    return content && content == content_of(b);
}

// A name counts as written only while its bytes equal what the save recorded writing; any later
// edit makes it count as other.
bool holds_written(const Entry& entry) { return content_of(entry.name) == entry.written; }

// What the rollback will do to one name, decided before anything changes.
struct Plan {
    const Entry* entry;
    enum class Action { none, give_back, remove_new } action = Action::none;
    bool copy_needed = false;  // kept: the name holds the user's file, the copy the old one
};

PairOnDisk pair_now(const Record& record) {
    bool any_written = false, any_other = false;
    // Each entry sets one flag: a picture still as written beside an edited project file gives
    // mixed. With no entries neither flag is set, and the pair reads as before.
    for (const Entry& entry : record.entries) (holds_written(entry) ? any_written : any_other) = true;
    if (any_written && any_other) return PairOnDisk::mixed;
    return any_written ? PairOnDisk::as_saved : PairOnDisk::as_before;
}

// What a stopped rollback leaves beside the pair: the record, and the copies of entries that held
// an old file.
std::vector<fs::path> standing(const ProjectNames& names, const Record& record) {
    std::vector<fs::path> files;
    if (stands(names.record)) files.push_back(names.record);
    for (const Entry& entry : record.entries)
        if (entry.held && stands(entry.copy)) files.push_back(entry.copy);
    return files;
}

// Fills `report` with why the rollback stopped at `file`, and what stands.
void not_done(SaveReport& report, const fs::path& file, int error, const ProjectNames& names,
              const Record& record) {
    report.rollback_done = false;
    report.rollback_failure = {StepFailure::Why::system, file, error};
    report.pair = pair_now(record);
    report.kept = standing(names, record);
}

}  // namespace

SaveReport roll_back(const ProjectNames& names, FoundRecord& held, SaveReport report, const Tell& tell) {
    const Record& record = held.record;
    std::vector<Plan> plans;
    for (const Entry& entry : record.entries) {
        Plan plan{&entry};
        if (holds_written(entry)) {
            // A name still holding the save's bytes gets its copy back where the save held an old
            // file, and is removed where none stood before.
            plan.action = entry.held ? Plan::Action::give_back : Plan::Action::remove_new;
        } else if (entry.held && stands(entry.copy) && !same_file(entry.name, entry.copy)) {
            // The name was changed after the save and differs from its old file's copy: the name
            // is left as it stands, and the copy is reported and kept.
            plan.copy_needed = true;
            report.left.push_back({entry.name, entry.copy});
        }
        plans.push_back(plan);
    }
    // Every check first: a rollback that cannot finish changes nothing.
    const fs::path folder = names.record.parent_path();
    bool any_action = false;
    for (const Plan& plan : plans) {
        // A give-back whose copy is gone could not finish; stopping here, before any rename,
        // leaves every name untouched.
        if (plan.action == Plan::Action::give_back && !stands(plan.entry->copy)) {
            not_done(report, plan.entry->copy, ENOENT, names, record);
            tell(report);
            return report;
        }
        any_action = any_action || plan.action != Plan::Action::none;
    }
    // Renames and removals need write and search rights on the folder, checked with the effective
    // ids; skipped when no plan changes anything.
    if (any_action && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        not_done(report, folder, errno, names, record);
        tell(report);
        return report;
    }
    for (const Plan& plan : plans) {
        const Entry& entry = *plan.entry;
        int error = 0;
        if (plan.action == Plan::Action::give_back)
            error = run_step(Step::give_back, entry.name,
                             [&] { return ::rename(entry.copy.c_str(), entry.name.c_str()) == 0 ? 0 : errno; });
        else if (plan.action == Plan::Action::remove_new)
            error = run_step(Step::remove_new_file, entry.name, [&] { return remove_standing(entry.name); });
        // A failure here stops at this name; names handled before it stay given back, and the
        // report says how the pair stands now.
        if (error != 0) {
            not_done(report, entry.name, error, names, record);
            tell(report);
            return report;
        }
        report.changed = report.changed || plan.action != Plan::Action::none;
    }
    if (report.changed) {
        // The folder is synced so the renames and removals outlast a power cut before the record
        // can go; a failed sync keeps the record for the next touch.
        if (const int error = run_step(Step::sync_given_back, folder, [&] { return platform::sync_folder(folder); })) {
            not_done(report, folder, error, names, record);
            tell(report);
            return report;
        }
    }
    report.rollback_done = true;
    // The user is told before anything is removed, so what the report names still stands when it
    // is read.
    tell(report);
    // Told: what the save left can go, but for the old files of names the user has changed.
    std::vector<fs::path> keep;
    for (const Plan& plan : plans)
        if (plan.copy_needed) keep.push_back(plan.entry->copy);
    remove_copies_and_record(names, held, kRollbackRemoval, keep);
    return report;
}

void remove_copies_and_record(const ProjectNames& names, const FoundRecord& held, const RemovalSteps& steps,
                              const std::vector<fs::path>& keep) {
    bool copies_gone = true;
    for (const Entry& entry : held.record.entries) {
        // Entries that held no old file have no copy; kept copies are skipped.
        if (!entry.held || std::find(keep.begin(), keep.end(), entry.copy) != keep.end()) continue;
        if (run_step(steps.copy, entry.copy, [&] { return remove_standing(entry.copy); }) != 0) copies_gone = false;
    }
    // Any copy left standing keeps the record, so a later touch only tries the removal again.
    if (copies_gone) drop_record(names, held, steps);
}

void drop_record(const ProjectNames& names, const FoundRecord& held, const RemovalSteps& steps) {
    const fs::path folder = names.record.parent_path();
    // Nothing is removed once still_named says the record's name no longer refers to the held
    // descriptor's file.
    if (!still_named(names.record, held.fd.get())) return;
    // The folder is synced only after a removal that succeeded.
    if (run_step(steps.record, names.record, [&] { return remove_standing(names.record); }) == 0)
        run_step(steps.sync, folder, [&] { return platform::sync_folder(folder); });
}

}  // namespace tessara::project_save

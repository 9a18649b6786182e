#include "tessara/project/put_back.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <string>

#include "platform/runtime/replacement_temporaries.h"
#include "tessara/project/told_pair.h"

namespace tessara::project_save {

namespace {

using What = NameOutcome::What;
using CopySeen = NameOutcome::CopySeen;

// Both names are one file, or two regular files of the same bytes.
bool same_file(const platform::Folder& folder, const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    if (::fstatat(folder.fd(), a.c_str(), &first, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::fstatat(folder.fd(), b.c_str(), &second, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (first.st_dev == second.st_dev && first.st_ino == second.st_ino) return true;
    const auto content = content_of(folder, a);
    return content && content == content_of(folder, b);
}

// The name holds exactly the bytes the save wrote there. A save writes only a BMP under a
// bitmap's name: a name that holds anything else (a text file whose digest a record gives) was
// never one of its files.
bool holds_written(const ProjectNames& names, const Entry& entry) {
    if (entry.kind == Entry::Kind::project_file) return content_of(names.folder, entry.name) == entry.written;
    std::string bytes;
    return content_of(names.folder, entry.name, &bytes) == entry.written && bytes.starts_with("BM");
}

// Why what stands under the copy's name is no file the save could have made; nothing where it
// is one: a regular file of this user's holding exactly what the old file held when the save
// read it, however many names it has (the user's old file may have had a second name before
// the save gave it one more). What is refused is never moved onto the pair's name. A record
// written before saves read the old files says nothing of their bytes: there a copy is a file
// of its own, under no other name.
std::optional<CopySeen> copy_refusal(const ProjectNames& names, const Entry& entry) {
    struct stat info {};
    if (::fstatat(names.folder.fd(), entry.copy.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? CopySeen::missing : CopySeen::not_a_file;
    if (S_ISLNK(info.st_mode)) return CopySeen::link;
    if (S_ISDIR(info.st_mode)) return CopySeen::folder;
    if (!S_ISREG(info.st_mode)) return CopySeen::not_a_file;
    if (info.st_uid != ::geteuid()) return CopySeen::another_users;
    if (entry.old) {
        if (content_of(names.folder, entry.copy) != entry.old) return CopySeen::other_bytes;
    } else if (info.st_nlink != 1) {
        return CopySeen::another_name;
    }
    return std::nullopt;
}

// What the put-back will do to one name, decided before anything changes.
struct Plan {
    const Entry* entry;
    What what = What::as_before;
    CopySeen seen = CopySeen::other_bytes;  // copy_refused: why
};

// A name the save never filled holds nothing of it, whatever it holds (another save may have
// written the same bytes there). A name whose copy is missing (removed since, or never made by
// an earlier version's save) cannot be put back: it is left as it stands, as one whose copy is
// refused. `at_touch`: a name that held no file, and holds anything but the save's bytes now,
// was changed since the stop as one that held a file was; so was one that holds nothing now,
// but where the save never filled it (a save's own put-back finds there another program's
// file, put there while the save ran: nothing of the save is in it).
Plan plan_for(const ProjectNames& names, const Entry& entry, bool at_touch) {
    if (!entry.never_filled && holds_written(names, entry)) {
        if (!entry.held) return {&entry, What::removed};
        if (const std::optional<CopySeen> seen = copy_refusal(names, entry)) return {&entry, What::copy_refused, *seen};
        return {&entry, What::put_back};
    }
    if (entry.held && names.folder.stands(entry.copy) && !same_file(names.folder, entry.name, entry.copy))
        return {&entry, What::left};
    if (at_touch && !entry.held && (names.folder.stands(entry.name) || !entry.never_filled) &&
        content_of(names.folder, entry.name) != entry.written)
        return {&entry, What::left};
    return {&entry, What::as_before};
}

// A pair as before the save whose record names both of its names, neither of which holds a
// file: the save was the project's first, and nothing of the project stands.
PairOnDisk or_neither(PairOnDisk pair, const ProjectNames& names, const Record& record) {
    if (pair != PairOnDisk::as_before || record.entries.front().kind != Entry::Kind::bitmap) return pair;
    const bool none_stands = std::none_of(record.entries.begin(), record.entries.end(),
                                          [&](const Entry& entry) { return names.folder.stands(entry.name); });
    return none_stands ? PairOnDisk::neither : pair;
}

// The pair as each name holds it: as that save wrote it or as before it (where the record has
// no bitmap, the bitmap is as it was either way).
PairOnDisk pair_now(const ProjectNames& names, const Record& record) {
    bool any_written = false, any_other = false;
    for (const Entry& entry : record.entries) (holds_written(names, entry) ? any_written : any_other) = true;
    if (any_written && any_other) return PairOnDisk::mixed;
    return or_neither(any_written ? PairOnDisk::as_saved : PairOnDisk::as_before, names, record);
}

// A name that cannot be put back keeps the save's bytes; the other name is then left as the
// save wrote it too, so that the picture and its project file still belong together. At a
// touch, so is it beside a name changed since the stop that may have held the save's bytes:
// the user may have worked on the pair as the stop left it, and the touch, which cannot judge
// the pair, changes none of it. A name the save never filled was changed from the user's own
// file: the other name goes back beside it, as it would have stood had the save not run; but
// one that held no file stays as the save wrote it, as its removal would take the only copy of
// the marks and give nothing back. A name that held no file and holds none now counts as
// changed only beside one kept as the save wrote it: where nothing of the save is kept, there
// is nothing to tell of it.
void keep_pair_together(std::vector<Plan>& plans, bool at_touch, const ProjectNames& names) {
    bool refused = false, changed = false, changed_where_filled = false;
    for (const Plan& plan : plans) {
        refused = refused || plan.what == What::copy_refused;
        if (at_touch && plan.what == What::left) {
            changed = true;
            changed_where_filled = changed_where_filled || !plan.entry->never_filled;
        }
    }
    for (Plan& plan : plans)
        if ((plan.what == What::put_back && (refused || changed_where_filled)) ||
            (plan.what == What::removed && (refused || changed)))
            plan.what = What::kept_with_pair;
    if (std::any_of(plans.begin(), plans.end(), [](const Plan& plan) { return holds_save_bytes(plan.what); })) return;
    for (Plan& plan : plans)
        if (plan.what == What::left && !plan.entry->held && !names.folder.stands(plan.entry->name))
            plan.what = What::as_before;
}

// No project file stands, and none stood before the save (a name changed beside it leaves no
// pair to judge).
bool no_project_file(const std::vector<Plan>& plans, const ProjectNames& names) {
    return std::any_of(plans.begin(), plans.end(), [&](const Plan& plan) {
        return plan.entry->kind == Entry::Kind::project_file && !plan.entry->held && !names.folder.stands(plan.entry->name);
    });
}

// The pair once the plans are carried out.
PairOnDisk pair_after(const std::vector<Plan>& plans, const ProjectNames& names, const Record& record) {
    bool any_saved = false, any_before = false;
    for (const Plan& plan : plans) {
        if (plan.what == What::left)
            return no_project_file(plans, names) ? PairOnDisk::no_project_file : PairOnDisk::changed_since;
        (holds_save_bytes(plan.what) ? any_saved : any_before) = true;
    }
    if (any_saved && any_before) return PairOnDisk::mixed;
    return or_neither(any_saved ? PairOnDisk::as_saved : PairOnDisk::as_before, names, record);
}

// The pair was told as mixed, or not judged, and stays so: it is kept beside.
bool pair_to_keep_told(const SaveReport& report) {
    return !report.pair_told_earlier && (report.pair == PairOnDisk::mixed || report.pair == PairOnDisk::changed_since);
}

// What the save left beside the pair: its record, the old files' copies, its new files never
// placed and what it left under temporary names (they go once the record says the put-back is
// done).
std::vector<fs::path> standing(const ProjectNames& names, const Record& record) {
    std::vector<fs::path> files;
    if (names.folder.stands(names.record)) files.push_back(names.path_of(names.record));
    for (const Entry& entry : record.entries) {
        if (entry.held && names.folder.stands(entry.copy)) files.push_back(names.path_of(entry.copy));
        const std::string made = names.new_file_name(record.token, entry.kind);
        if (names.folder.stands(made)) files.push_back(names.path_of(made));
    }
    for (const std::string& temporary : names.folder.abandoned_temporaries_for(stopped_save_targets(names, record)))
        files.push_back(names.path_of(temporary));
    return files;
}

// What became of the plan's name, for the report; its old file's copy named where it is left
// as it stands, held a file and that copy stands.
NameOutcome outcome_of(const ProjectNames& names, const Plan& plan) {
    const Entry& entry = *plan.entry;
    const bool copy_named = left_as_it_stands(plan.what) && entry.held && names.folder.stands(entry.copy);
    return {plan.what, names.path_of(entry.name), copy_named ? names.path_of(entry.copy) : fs::path(), plan.seen,
            entry.kind == Entry::Kind::project_file, names.folder.stands(entry.name)};
}

// What a touch told of a put-back it could not finish, by the record's token: the same found
// again with nothing changed is not told again in this run.
struct ToldNotDone {
    StepFailure failure;
    PairOnDisk pair;
    std::vector<fs::path> kept;
    bool operator==(const ToldNotDone&) const = default;
};
std::map<std::string, ToldNotDone>& told_not_done() {
    static std::map<std::string, ToldNotDone> told;
    return told;
}

// Fills `report` with why the put-back stopped at `file`, and what stands; tells, but for a
// touch that finds what it told before just as it was.
SaveReport not_done(SaveReport report, const fs::path& file, int error, const ProjectNames& names,
                    const Record& record, const Tell& tell) {
    report.put_back_done = false;
    report.put_back_failure = {StepFailure::Why::system, file, error};
    report.pair = pair_now(names, record);
    report.kept = standing(names, record);
    report.names.clear();
    for (const Entry& entry : record.entries) {
        const Plan plan = plan_for(names, entry, report.outcome == Outcome::put_back);
        if (plan.what == What::left || plan.what == What::copy_refused) report.names.push_back(outcome_of(names, plan));
    }
    if (report.outcome == Outcome::put_back && !report.changed) {
        const ToldNotDone told{report.put_back_failure, report.pair, report.kept};
        const auto before = told_not_done().find(record.token);
        report.told_before = before != told_not_done().end() && before->second == told;
        told_not_done()[record.token] = told;
    }
    if (!report.told_before) tell(report);
    return report;
}

// What every check can tell before anything changes (each copy needed stands: plan_for has
// judged a missing one already): the folder may be written. 0, or the file and why.
int check_first(const ProjectNames& names, const std::vector<Plan>& plans, fs::path& file) {
    const bool any_action = std::any_of(plans.begin(), plans.end(), [](const Plan& plan) {
        return plan.what == What::put_back || plan.what == What::removed;
    });
    if (any_action && ::faccessat(names.folder.fd(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
        file = names.folder.path();
        return errno;
    }
    return 0;
}

int act(const ProjectNames& names, const Plan& plan) {
    const Entry& entry = *plan.entry;
    const fs::path name = names.path_of(entry.name);
    if (plan.what == What::put_back)
        return run_step(Step::put_back_old_file, name, [&] { return names.folder.rename_replacing(entry.copy, entry.name); });
    if (plan.what == What::removed)
        return run_step(Step::remove_new_file, name, [&] { return names.folder.remove(entry.name); });
    return 0;
}

// No running save holds the file: it stands unlocked. A save holds each new file locked under
// its own name until it is placed or removed, or until the save fails with its record held
// (project_save.cpp), and a record it writes from before the first byte until the record has
// its name, so an unlocked one was left by a writer that stopped, whatever process has its id
// now. Another instance's save writes its new files before its claim: it holds them locked
// meanwhile.
bool no_save_holds(const ProjectNames& names, const std::string& file) {
    const platform::OwnedDescriptor fd = names.folder.open_regular(file, O_RDONLY);
    return fd.is_open() && ::flock(fd.get(), LOCK_SH | LOCK_NB) == 0;
}

// A file its writer holds locked from before its first byte: a save's new file, or a record
// being written under a temporary name (by a save, or by a touch marking it done).
bool held_locked_by_its_writer(const ProjectNames& names, std::string_view name) {
    return names.is_new_file(name) ||
           (platform::temporary_of_this_machine(name) && platform::is_temporary_for(name, names.record));
}

// Such a file was left by a writer that stopped: its writer is no process, or it stands
// unlocked, whatever process has that writer's id now. A running writer leaves it unlocked
// only between its making and its lock, while it is empty: an empty one counts only where it
// is a new file of the stopped save's own (its names start with `own`), which no running save
// has.
bool left_by_a_stopped_writer(const ProjectNames& names, const std::string& name, std::string_view own) {
    if (platform::temporary_is_abandoned(name)) return true;
    struct stat info {};
    const bool empty = ::fstatat(names.folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_size == 0;
    return (!empty || (!own.empty() && name.starts_with(own))) && no_save_holds(names, name);
}

// The new file stands under its own name and is not the file under the pair's name: a file
// system without renames that never replace places a file by a second name first, and a stop
// before its own name is dropped leaves both.
bool not_placed(const ProjectNames& names, const std::string& new_file, const std::string& name) {
    struct stat made {}, placed {};
    if (::fstatat(names.folder.fd(), new_file.c_str(), &made, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (::fstatat(names.folder.fd(), name.c_str(), &placed, AT_SYMLINK_NOFOLLOW) != 0) return true;
    return made.st_dev != placed.st_dev || made.st_ino != placed.st_ino;
}

// The tokens of the records this program has told the user of but could not mark done (a folder
// made read-only after the stop, an immutable record).
std::set<std::string>& told_but_not_marked() {
    static std::set<std::string> tokens;
    return tokens;
}

// Where the put-back leaves the pair as before the save, and a touch before told it as it
// stands now (mixed or not judged), that still holds.
void as_told_earlier(const ProjectNames& names, SaveReport& report) {
    if (report.pair != PairOnDisk::as_before) return;
    if (const std::optional<ToldPair> told = pair_as_told(names)) {
        report.pair = told->pair;
        report.pair_told_earlier = true;
    }
}

// Told: the told file kept where the pair stays mixed or not judged, then the record marked
// done. 0, or the file that could not be written and why.
int mark_told(const ProjectNames& names, FoundRecord& held, const SaveReport& report,
              const std::vector<std::string>& keep, fs::path& file) {
    if (pair_to_keep_told(report)) {
        file = names.path_of(names.told);
        const int error = run_step(Step::keep_told, file, [&] { return keep_told_pair(names, held.record, report); });
        if (error != 0) return error;
    }
    file = names.path_of(names.record);
    return run_step(Step::mark_put_back, file, [&] { return mark_record_done(names, held, keep); });
}

}  // namespace

void note_names_never_filled(const ProjectNames& names, Record& record) {
    // Only the save's own new file tells of it, found by its token: another save's, stopped
    // earlier, may hold the very same bytes, and may have had the same process id.
    for (Entry& entry : record.entries) {
        const std::string made = names.new_file_name(record.token, entry.kind);
        entry.never_filled = not_placed(names, made, entry.name) && content_of(names.folder, made) == entry.written &&
                             no_save_holds(names, made);
    }
}

void remove_stopped_save_temporaries(const ProjectNames& names, const Record& record) {
    const std::vector<std::string> targets = stopped_save_targets(names, record);
    const auto temporary_of_a_target = [&](std::string_view name) {
        return std::any_of(targets.begin(), targets.end(),
                           [&](const std::string& target) { return platform::is_temporary_for(name, target); });
    };
    const std::string own = record.token.empty() ? "" : names.record + "." + record.token + ".";
    // One look through the folder: what a writer holds locked goes where a stopped writer left
    // it; any other temporary of the save's names where its writer is no process.
    const std::vector<std::string> found = names.folder.names_where([&](std::string_view name) {
        return held_locked_by_its_writer(names, name) ||
               (temporary_of_a_target(name) && platform::temporary_is_abandoned(name));
    });
    for (const std::string& name : found)
        if (!held_locked_by_its_writer(names, name) || left_by_a_stopped_writer(names, name, own))
            names.folder.remove(name);
}

SaveReport put_back(const ProjectNames& names, FoundRecord& held, SaveReport report, const Tell& tell) {
    Record& record = held.record;
    const bool at_touch = report.outcome == Outcome::put_back;
    std::vector<Plan> plans;
    for (const Entry& entry : record.entries) plans.push_back(plan_for(names, entry, at_touch));
    keep_pair_together(plans, at_touch, names);
    fs::path refused_file;
    if (const int error = check_first(names, plans, refused_file))
        return not_done(report, refused_file, error, names, record, tell);
    for (const Plan& plan : plans) {
        if (const int error = act(names, plan))
            return not_done(report, names.path_of(plan.entry->name), error, names, record, tell);
        report.changed = report.changed || plan.what == What::put_back || plan.what == What::removed;
    }
    const fs::path folder = names.folder.path();
    if (report.changed) {
        if (const int error = run_step(Step::sync_put_back, folder, [&] { return names.folder.sync(); }))
            return not_done(report, folder, error, names, record, tell);
    }
    report.put_back_done = true;
    report.pair = pair_after(plans, names, record);
    as_told_earlier(names, report);
    for (const Plan& plan : plans) report.names.push_back(outcome_of(names, plan));
    // A record this program told of, and could not mark done, is told of again only where
    // this touch changed something.
    report.told_before = !report.changed && told_but_not_marked().contains(record.token);
    if (!report.told_before) tell(report);
    // Told: the record says so, and what the save left can go, but for the old files of names
    // left as they stand, which no longer count as the record's, and copies that are not the
    // save's.
    std::vector<std::string> keep;
    for (const Plan& plan : plans)
        if (left_as_it_stands(plan.what)) keep.push_back(plan.entry->copy);
    fs::path unwritten;
    if (const int error = mark_told(names, held, report, keep, unwritten)) {
        // Until it is marked, each touch finds it again: the user is told why, and what stays
        // meanwhile, once in this run.
        if (!report.told_before) {
            SaveReport not_marked;
            not_marked.outcome = Outcome::record_not_marked;
            not_marked.failure = {StepFailure::Why::system, unwritten, error};
            not_marked.told_not_written = unwritten == names.path_of(names.told);
            not_marked.kept = standing(names, record);
            tell(not_marked);
        }
        told_but_not_marked().insert(record.token);
        return report;
    }
    // What told the touch which names the save never filled is needed no more once the
    // record says done: a touch stopped before that finds it still.
    if (at_touch) remove_stopped_save_temporaries(names, record);
    remove_copies_and_record(names, held, kPutBackRemoval);
    return report;
}

void remove_copies_and_record(const ProjectNames& names, const FoundRecord& held, const RemovalSteps& steps) {
    bool copies_gone = true;
    for (const Entry& entry : held.record.entries) {
        if (!entry.held) continue;
        if (run_step(steps.copy, names.path_of(entry.copy), [&] { return names.folder.remove(entry.copy); }) != 0)
            copies_gone = false;
    }
    if (copies_gone) drop_record(names, held, steps);
}

void drop_record(const ProjectNames& names, const FoundRecord& held, const RemovalSteps& steps) {
    if (!names.folder.still_names(names.record, held.fd.get())) return;
    run_step(steps.record, names.path_of(names.record), [&] { return names.folder.remove(names.record); });
}

}  // namespace tessara::project_save

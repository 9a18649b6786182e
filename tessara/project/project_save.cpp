// The save of a project's pair and the touch that settles a save that did not finish
// (project_save.h), step by step in their order.
#include "tessara/project/project_save.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "tessara/project/put_back.h"
#include "tessara/project/save_record.h"
#include "tessara/project/save_steps.h"
#include "tessara/project/told_pair.h"

namespace tessara {

using namespace project_save;

namespace {

SaveReport settle_found(const ProjectNames& names, FoundRecord& found, const Tell& tell,
                        const std::optional<std::string>& shown_picture);

// What stands under the name, as PairSeen says it; `error`: why a file there could not be read.
std::optional<Content> seen_under(const ProjectNames& names, const std::string& name, int& error) {
    const std::optional<Content> content = content_of(names.folder, name, nullptr, &error);
    if (content) return content;
    if (error == ENOENT) return std::nullopt;
    return Content{};
}

// One save under way: of a new pair, replacing what `seen` says stood; or (`again`) of the
// project file alone.
class SaveRun {
public:
    SaveRun(const std::string& bitmap_name, const Tell& tell) : names_(names_of_project(bitmap_name)), tell_(tell) {}

    // `bitmap_bytes` nothing: only the project file, beside the picture that `again` names.
    bool run(std::optional<std::string_view> bitmap_bytes, std::string_view project_file_bytes, const PairSeen* seen,
             const SavingAgain* again = nullptr) {
        if (names_.error != 0) {
            failure_ = {StepFailure::Why::system, names_.folder.path(), names_.error};
            return failed_before_record();
        }
        held_.record.token = new_token();
        if (bitmap_bytes && !add_entry(Entry::Kind::bitmap, names_.bitmap, *bitmap_bytes,
                                       seen ? seen->bitmap : standing_now(names_.bitmap)))
            return failed_before_record();
        if (!add_entry(Entry::Kind::project_file, names_.project_file, project_file_bytes,
                       seen ? seen->project_file : standing_now(names_.project_file)))
            return failed_before_record();
        if (held_.record.entries.empty()) return nothing_to_write(again);
        if (!step(Step::write_record, names_.record, [&] { return write_record(); })) return failed_before_record();
        if (const Outcome named = name_the_record(again ? std::optional(again->picture) : std::nullopt);
            named != Outcome::clear)
            return failed_before_record(named);
        record_named_ = true;
        // From here on a stop is put back at the next touch, and a failure at once. Under the
        // record's lock, what the save relies on is read from the files' bytes.
        if (again && !(shows_picture(again->picture) && holds(Entry::Kind::project_file, again->project_file)))
            return failed();
        if (!left_alone_still_hold()) return failed();
        if (seen && !still_as_seen(*seen)) return failed();
        if (!keep_old_files() || !place_new_files()) return failed();
        // The done record's sync makes the new files' names last with it.
        if (!step(Step::mark_done, names_.record, [&] { return mark_record_done(names_, held_); })) return failed();
        end_told_pair(names_);
        remove_copies_and_record(names_, held_, kSaveRemoval);
        return true;
    }

private:
    // Both names hold the save's bytes already (beside the picture shown, when saving again):
    // the pair is saved as it stands.
    bool nothing_to_write(const SavingAgain* again) {
        if (again && !shows_picture(again->picture)) return failed_before_record();
        end_told_pair(names_);
        return true;
    }

    // Each old file under its copy's name; then the record's name and those names made to last
    // with one sync of the folder, before anything is replaced.
    bool keep_old_files() {
        bool any_kept = false;
        for (const Entry& entry : held_.record.entries) {
            if (!entry.held) continue;
            if (!step(Step::keep_old_file, entry.name, [&] { return names_.folder.link_or_copy(entry.name, entry.copy); }))
                return false;
            any_kept = true;
        }
        return sync(any_kept ? Step::sync_kept : Step::sync_record);
    }

    // The project file first, the bitmap last: a pair whose bitmap is new is whole. A name that
    // held nothing takes the new file only while nothing stands there yet. A new file placed is
    // no temporary any more: its lock goes.
    bool place_new_files() {
        for (auto entry = held_.record.entries.rbegin(); entry != held_.record.entries.rend(); ++entry) {
            platform::TemporaryFile& made = new_files_[static_cast<int>(entry->kind)];
            const std::string temporary = made.name.string();
            if (!step(Step::place_new_file, entry->name, [&] {
                    return entry->held ? names_.folder.rename_replacing(temporary, entry->name)
                                       : names_.folder.rename_without_replacing(temporary, entry->name);
                }))
                return false;
            made = {};
        }
        return true;
    }

    // What stands under the name now, as PairSeen says it.
    std::optional<Content> standing_now(const std::string& name) {
        int error = 0;
        return seen_under(names_, name, error);
    }

    // The entry of a name the save fills, where `standing` stands (as PairSeen says it), its new
    // file written under a temporary name; a name that holds these very bytes already is left
    // alone (and read again under the lock).
    bool add_entry(Entry::Kind kind, const std::string& name, std::string_view bytes,
                   const std::optional<Content>& standing) {
        Entry entry{kind, name, standing.has_value(), content_of_bytes(bytes), std::nullopt,
                    names_.copy_name(held_.record.token, kind)};
        // What the old file holds tells its copy from any other file at a put-back.
        if (standing && !standing->digest.empty()) entry.old = standing;
        if (entry.held && entry.old == entry.written) {
            left_alone_.push_back(std::move(entry));
            return true;
        }
        if (!step(Step::write_new_file, name, [&] { return write_new(kind, bytes); })) return false;
        held_.record.entries.push_back(std::move(entry));
        return true;
    }

    // Whether the name of the pair holds the bytes of this SHA-256, read now; where it holds
    // others, another program has saved this project, which is why the save fails; where it
    // cannot be read, the system's reason is.
    bool holds(Entry::Kind kind, const std::string& digest) {
        const std::string& name = kind == Entry::Kind::bitmap ? names_.bitmap : names_.project_file;
        int error = 0;
        const auto content = content_of(names_.folder, name, nullptr, &error);
        if (content && content->digest == digest) return true;
        if (!content) return not_read(name, error);
        const auto why = kind == Entry::Kind::bitmap ? StepFailure::Why::picture_changed : StepFailure::Why::project_file_changed;
        failure_ = {why, names_.path_of(name), 0};
        return false;
    }

    // Why the save fails where the name could not be read.
    bool not_read(const std::string& name, int error) {
        const bool regular = error != ELOOP && error != EINVAL;
        failure_ = {regular ? StepFailure::Why::system : StepFailure::Why::not_regular_file, names_.path_of(name),
                    regular ? error : 0, true};
        return false;
    }

    // Each name the save replaces holds, read now, what stood there when the user chose it, which
    // is what the record says its old file held: another program's file put there since is not
    // replaced without a question.
    bool still_as_seen(const PairSeen& seen) {
        for (const Entry& entry : held_.record.entries) {
            const std::optional<Content>& chosen = entry.kind == Entry::Kind::bitmap ? seen.bitmap : seen.project_file;
            int error = 0;
            const std::optional<Content> now = seen_under(names_, entry.name, error);
            if (now == chosen) continue;
            if (now && now->digest.empty() && error != ELOOP && error != EINVAL) return not_read(entry.name, error);
            failure_ = {StepFailure::Why::changed_since_chosen, names_.path_of(entry.name), 0};
            return false;
        }
        return true;
    }
    bool shows_picture(const std::string& shown) { return holds(Entry::Kind::bitmap, shown); }

    // The names left alone because they held the save's bytes still hold them: another
    // program's save may have landed between that look and the lock.
    bool left_alone_still_hold() {
        return std::all_of(left_alone_.begin(), left_alone_.end(),
                           [&](const Entry& entry) { return holds(entry.kind, entry.written.digest); });
    }

    // The step on the file (the folder for a sync); where it fails, why the save fails.
    bool step(Step which, const fs::path& file, const std::function<int()>& act) {
        const int error = run_step(which, file, act);
        if (error != 0) failure_ = {StepFailure::Why::system, file, error};
        return error == 0;
    }
    bool step(Step which, const std::string& name, const std::function<int()>& act) {
        return step(which, names_.path_of(name), act);
    }
    bool sync(Step which) {
        return step(which, names_.folder.path(), [&] { return names_.folder.sync(); });
    }

    // The new file, made under its own name, which carries this save's token (new_file_name),
    // and locked before anything is written, for as long as the save holds it: a touch takes
    // one that stands unlocked for a stopped save's (put_back.h), and the token says which.
    int write_new(Entry::Kind kind, std::string_view bytes) {
        platform::TemporaryFile& made = new_files_[static_cast<int>(kind)];
        const std::string own = names_.new_file_name(held_.record.token, kind);
        if (const int error = names_.folder.make_new_file(own, made.fd)) return error;
        made.name = own;
        ::flock(made.fd.get(), LOCK_EX | LOCK_NB);
        return platform::write_and_sync(made.fd.get(), bytes);
    }

    // The record's name, this save's (clear), or what holds it, told as a touch tells it: a save
    // running elsewhere (busy), a file that cannot be read as a record. A stopped save's claim
    // or record is settled as a touch settles it, once, with the picture shown where this save
    // writes beside it, and the name claimed again; one that still stands is why the save fails.
    Outcome name_the_record(const std::optional<std::string>& shown_picture) {
        for (bool settled = false;; settled = true) {
            if (step(Step::name_record, names_.record, [&] { return name_record(); })) return Outcome::clear;
            if (failure_.error == EBUSY) return Outcome::busy;
            if (failure_.error != EEXIST) return Outcome::save_failed;
            FoundRecord found = take_record(names_);
            if (found.kind == FoundRecord::Kind::busy) return Outcome::busy;
            if (found.kind == FoundRecord::Kind::refused) {
                failure_ = found.refusal;
                return Outcome::record_refused;
            }
            if (settled) {
                failure_ = {StepFailure::Why::stopped_save_stands, names_.path_of(names_.record), 0};
                return Outcome::save_failed;
            }
            settle_found(names_, found, tell_, shown_picture);
        }
    }

    // The record's name claimed, then the record renamed over the claim: at every moment the
    // name holds a locked file of this save's, and no second save can claim it meanwhile.
    int name_record() {
        platform::OwnedDescriptor claim;
        if (const int error = claim_record_name(names_, claim)) return error;
        const int error = names_.folder.rename_replacing(record_temporary_, names_.record);
        if (error != 0 && names_.folder.still_names(names_.record, claim.get())) names_.folder.remove(names_.record);
        return error;
    }

    // The record is locked before it has a name: from the moment anyone can find it, it says
    // that its save runs.
    int write_record() {
        platform::TemporaryFile made;
        const int error = write_locked_record(names_, held_.record, made);
        record_temporary_ = made.name.string();
        held_.fd = std::move(made.fd);
        return error;
    }

    void remove_temporaries() {
        for (platform::TemporaryFile& made : new_files_)
            if (!made.name.empty()) names_.folder.remove(made.name.string());
        if (!record_named_ && !record_temporary_.empty()) names_.folder.remove(record_temporary_);
    }

    // Nothing of the user's was touched (before the record stands, or another save's stands):
    // what this save made goes.
    bool failed_before_record(Outcome outcome = Outcome::save_failed) {
        remove_temporaries();
        SaveReport report;
        report.outcome = outcome;
        if (outcome != Outcome::busy) report.failure = failure_;
        tell_(report);
        return false;
    }

    // The record stands: the put-back takes back what was replaced, judged from the disk, and
    // tells. A new file still under its own name was never placed: its name holds nothing of
    // this save. Those new files show a later touch the same, so they go only once the record
    // has; their locks go now, as no other save or touch acts while the record is held.
    bool failed() {
        for (platform::TemporaryFile& made : new_files_) made.fd = {};
        note_names_never_filled(names_, held_.record);
        SaveReport report;
        report.outcome = Outcome::save_failed;
        report.failure = failure_;
        put_back(names_, held_, report, tell_);
        if (!names_.folder.stands(names_.record)) remove_temporaries();
        return false;
    }

    ProjectNames names_;
    const Tell& tell_;
    FoundRecord held_;  // the record this save writes, locked
    std::vector<Entry> left_alone_;  // names that held the save's bytes already
    platform::TemporaryFile new_files_[2];  // locked while they stand
    std::string record_temporary_;
    bool record_named_ = false;
    StepFailure failure_;  // why the save fails, once a step has
};

// The tokens of the stopped saves whose picture this program has told it kept: where the record
// cannot be removed (a folder made read-only), each Save Project finds it again.
std::set<std::string>& told_picture_kept() {
    static std::set<std::string> tokens;
    return tokens;
}

// The stopped save's bitmap is the picture the marks shown were placed on: kept, with its
// record gone and the old files' copies kept; told once in a run.
std::optional<SaveReport> keep_shown_picture(const ProjectNames& names, FoundRecord& held, const std::string& shown,
                                             const Tell& tell) {
    const Entry& bitmap = held.record.entries.front();
    if (bitmap.kind != Entry::Kind::bitmap || bitmap.name != names.bitmap || bitmap.written.digest != shown ||
        content_of(names.folder, bitmap.name) != bitmap.written)
        return std::nullopt;
    SaveReport report;
    report.outcome = Outcome::picture_kept;
    for (const Entry& entry : held.record.entries)
        if (entry.held && names.folder.stands(entry.copy)) report.kept.push_back(names.path_of(entry.copy));
    report.told_before = !told_picture_kept().insert(held.record.token).second;
    if (!report.told_before) tell(report);
    remove_stopped_save_temporaries(names, held.record);
    drop_record(names, held, kPutBackRemoval);
    return report;
}

}  // namespace

std::vector<NameOutcome> SaveReport::left() const {
    std::vector<NameOutcome> files;
    for (const NameOutcome& name : names)
        if (left_as_it_stands(name.what)) files.push_back(name);
    return files;
}

bool SaveReport::holds_save_bytes() const {
    return std::any_of(names.begin(), names.end(), [](const NameOutcome& name) { return tessara::holds_save_bytes(name.what); });
}

PairSeen pair_seen(const std::string& bitmap_name) {
    const ProjectNames names = names_of_project(bitmap_name);
    if (names.error != 0) return {};
    int error = 0;
    return {seen_under(names, names.bitmap, error), seen_under(names, names.project_file, error)};
}

bool save_project_pair(const std::string& bitmap_name, const PairSeen& seen, std::string_view bitmap_bytes,
                       std::string_view project_file_bytes, const Tell& tell) {
    return SaveRun(bitmap_name, tell).run(bitmap_bytes, project_file_bytes, &seen);
}

bool save_project_file(const std::string& bitmap_name, const SavingAgain& again, std::string_view project_file_bytes,
                       const Tell& tell) {
    return SaveRun(bitmap_name, tell).run(std::nullopt, project_file_bytes, nullptr, &again);
}

SaveReport settle_project(const std::string& bitmap_name, const Tell& tell, std::optional<std::string> shown_picture) {
    const ProjectNames names = names_of_project(bitmap_name);
    if (names.error != 0) return {};  // no folder: nothing of a save to find
    FoundRecord found = take_record(names);
    return settle_found(names, found, tell, shown_picture);
}

namespace {

// What a touch does with what it found under the record's name (project_save.h's table).
SaveReport settle_found(const ProjectNames& names, FoundRecord& found, const Tell& tell,
                        const std::optional<std::string>& shown_picture) {
    SaveReport report;
    switch (found.kind) {
        case FoundRecord::Kind::none:
            remove_stopped_save_temporaries(names, found.record);
            return report_pair_as_told(names);
        case FoundRecord::Kind::busy:
            report.outcome = Outcome::busy;
            tell(report);
            return report;
        case FoundRecord::Kind::refused:
            report.outcome = Outcome::record_refused;
            report.failure = found.refusal;
            tell(report);
            return report;
        case FoundRecord::Kind::claim:
            // Its save stopped before its record had the name: nothing was replaced.
            remove_stopped_save_temporaries(names, found.record);
            drop_record(names, found, kPutBackRemoval);
            return report_pair_as_told(names);
        case FoundRecord::Kind::held: break;
    }
    // What the stopped save left under temporary names tells which names it never filled: it
    // goes only once the record says done.
    note_names_never_filled(names, found.record);
    if (found.record.done) {
        remove_stopped_save_temporaries(names, found.record);
        remove_copies_and_record(names, found, kPutBackRemoval);
        return report_pair_as_told(names);
    }
    if (shown_picture)
        if (std::optional<SaveReport> kept = keep_shown_picture(names, found, *shown_picture, tell)) return *kept;
    report.outcome = Outcome::put_back;
    return put_back(names, found, report, tell);
}

}  // namespace

}  // namespace tessara

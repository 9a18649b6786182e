// The save of a project's pair and the touch that settles a save that did not finish
// (project_save.h), step by step in their order.
#include "tessara/project/project_save.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "tessara/project/rollback.h"
#include "tessara/project/save_record.h"
#include "tessara/project/save_steps.h"

namespace tessara {

using namespace project_save;

namespace {

// Unique to this save, so that the copies of old files a rollback had to keep never stand in
// a later save's way.
std::string copy_token() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char token[40];
    std::snprintf(token, sizeof token, "%llx-%d",
                  static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                  static_cast<int>(::getpid()));
    return token;
}

// One save under way.
class SaveRun {
public:
    SaveRun(const std::string& bitmap_name, const Tell& tell) : names_(names_of_project(bitmap_name)), tell_(tell) {}

    bool run(std::string_view bitmap_bytes, std::string_view project_file_bytes) {
        const std::string token = copy_token();
        const std::string_view bytes[] = {bitmap_bytes, project_file_bytes};
        const fs::path* targets[] = {&names_.bitmap, &names_.project_file};
        for (int i = 0; i < 2; ++i) {
            Entry entry{*targets[i], stands(*targets[i]), content_of_bytes(bytes[i]), names_.copy_name(token, i)};
            // A name that holds these very bytes already is left alone.
            if (entry.held && content_of(entry.name) == entry.written) continue;
            if (!step(Step::write_new_file, *targets[i], [&] { return write_new(i, bytes[i]); }))
                return failed_before_record();
            held_.record.entries.push_back(std::move(entry));
        }
        if (held_.record.entries.empty()) return true;
        if (!step(Step::write_record, names_.record, [&] { return write_record(); })) return failed_before_record();
        if (!step(Step::name_record, names_.record,
                  [&] { return platform::rename_without_replacing(record_temporary_, names_.record); })) {
            if (error_ == EEXIST && another_save_runs()) return failed_before_record(SaveReport::Event::busy);
            return failed_before_record();
        }
        record_named_ = true;
        // From here on a stop is rolled back at the next touch, and a failure at once.
        if (!sync(Step::sync_record)) return failed();
        bool any_kept = false;
        for (const Entry& entry : held_.record.entries) {
            if (!entry.held) continue;
            if (!step(Step::keep_old_file, entry.name, [&] { return platform::link_or_copy(entry.name, entry.copy); }))
                return failed();
            any_kept = true;
        }
        if (any_kept && !sync(Step::sync_kept)) return failed();
        // The project file first, the bitmap last: a pair whose bitmap is new is whole. A name
        // that held nothing takes the new file only while nothing stands there yet.
        for (auto entry = held_.record.entries.rbegin(); entry != held_.record.entries.rend(); ++entry) {
            fs::path& made = new_files_[entry->name == names_.bitmap ? 0 : 1];
            if (!step(Step::place_new_file, entry->name, [&] {
                    if (!entry->held) return platform::rename_without_replacing(made, entry->name);
                    return ::rename(made.c_str(), entry->name.c_str()) == 0 ? 0 : errno;
                }))
                return failed();
            made.clear();
            replaced_ = true;
        }
        if (!sync(Step::sync_placed)) return failed();
        if (!step(Step::mark_done, names_.record, [&] { return mark_record_done(held_.fd.get()); })) return failed();
        remove_copies_and_record(names_, held_, kSaveRemoval);
        return true;
    }

private:
    bool step(Step which, const fs::path& file, const std::function<int()>& act) {
        error_ = run_step(which, file, act);
        if (error_ != 0) failed_file_ = file;
        return error_ == 0;
    }
    bool sync(Step which) {
        const fs::path folder = names_.record.parent_path();
        return step(which, folder, [&] { return platform::sync_folder(folder); });
    }

    int write_new(int which, std::string_view bytes) {
        platform::TemporaryFile made;
        if (const int error = platform::make_temporary_file(which == 0 ? names_.bitmap : names_.project_file, made))
            return error;
        new_files_[which] = made.name;
        return platform::write_and_sync(made.fd.get(), bytes);
    }

    // The record is locked before it has a name: from the moment anyone can find it, it says
    // that its save runs.
    int write_record() {
        platform::TemporaryFile made;
        if (const int error = platform::make_temporary_file(names_.record, made)) return error;
        record_temporary_ = made.name;
        held_.fd = std::move(made.fd);
        if (::flock(held_.fd.get(), LOCK_EX | LOCK_NB) != 0) return errno;
        return platform::write_and_sync(held_.fd.get(), record_text(held_.record));
    }

    bool another_save_runs() const {
        const FoundRecord found = take_record(names_);
        return found.kind == FoundRecord::Kind::busy;
    }

    void remove_temporaries() {
        for (fs::path& made : new_files_)
            if (!made.empty()) ::unlink(made.c_str());
        if (!record_named_ && !record_temporary_.empty()) ::unlink(record_temporary_.c_str());
    }

    // Nothing of the user's was touched (before the record stands, or another save's stands):
    // what this save made goes.
    bool failed_before_record(SaveReport::Event event = SaveReport::Event::save_failed) {
        remove_temporaries();
        SaveReport report;
        report.event = event;
        if (event == SaveReport::Event::save_failed) report.failure = failure();
        tell_(report);
        return false;
    }

    // The record stands: the rollback takes back what was replaced, and tells.
    bool failed() {
        remove_temporaries();
        SaveReport report;
        report.event = SaveReport::Event::save_failed;
        report.failure = failure();
        report.replaced_nothing = !replaced_;
        roll_back(names_, held_, report, tell_);
        return false;
    }

    StepFailure failure() const { return {StepFailure::Why::system, failed_file_, error_}; }

    ProjectNames names_;
    const Tell& tell_;
    FoundRecord held_;  // the record this save writes, locked
    fs::path new_files_[2], record_temporary_;
    bool record_named_ = false, replaced_ = false;
    fs::path failed_file_;
    int error_ = 0;
};

bool is_bitmap_entry(const Entry& entry, const ProjectNames& names) { return entry.name != names.project_file; }

// The stopped save's bitmap is the picture the marks shown were placed on: kept, with its
// record gone and the old files' copies kept.
bool keep_shown_picture(const ProjectNames& names, FoundRecord& held, const std::string& shown, const Tell& tell) {
    const Entry& bitmap = held.record.entries.front();
    if (!is_bitmap_entry(bitmap, names) || bitmap.written.digest != shown || content_of(bitmap.name) != bitmap.written)
        return false;
    SaveReport report;
    report.event = SaveReport::Event::picture_kept;
    for (const Entry& entry : held.record.entries)
        if (entry.held && stands(entry.copy)) report.kept.push_back(entry.copy);
    tell(report);
    drop_record(names, held, kRollbackRemoval);
    return true;
}

}  // namespace

bool save_project_pair(const std::string& bitmap_name, std::string_view bitmap_bytes,
                       std::string_view project_file_bytes, const Tell& tell) {
    return SaveRun(bitmap_name, tell).run(bitmap_bytes, project_file_bytes);
}

Touch settle_project(const std::string& bitmap_name, const Tell& tell, std::optional<std::string> shown_picture) {
    const ProjectNames names = names_of_project(bitmap_name);
    FoundRecord found = take_record(names);
    SaveReport report;
    switch (found.kind) {
        case FoundRecord::Kind::none: return Touch::clear;
        case FoundRecord::Kind::busy:
            report.event = SaveReport::Event::busy;
            tell(report);
            return Touch::busy;
        case FoundRecord::Kind::refused:
            report.event = SaveReport::Event::record_refused;
            report.failure = found.refusal;
            tell(report);
            return Touch::refused;
        case FoundRecord::Kind::held: break;
    }
    if (found.record.done) {
        remove_copies_and_record(names, found, kRollbackRemoval);
        return Touch::clear;
    }
    if (shown_picture && keep_shown_picture(names, found, *shown_picture, tell)) return Touch::picture_kept;
    report.event = SaveReport::Event::rolled_back;
    report = roll_back(names, found, report, tell);
    if (report.rollback_done) return Touch::rolled_back;
    return report.pair == PairOnDisk::mixed ? Touch::kept_mixed : Touch::kept_whole;
}

}  // namespace tessara

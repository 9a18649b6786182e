#include "tessara/export/project_pair.h"

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/runtime/system.h"
#include "platform/runtime/units.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/point_lines.h"
#include "tessara/export/project_file.h"
#include "tessara/export/project_side_files.h"

namespace tessara {

namespace fs = std::filesystem;

namespace {

constexpr Bilingual kNotWhole{
    "\n\nO projeto no disco não está completo. Ele será corrigido quando este projeto for salvo "
    "ou aberto de novo; até lá estes arquivos ficam guardados:",
    "\n\nThe project on disk is not whole. It is put right when this project is saved or opened "
    "again; until then these files are kept:"};
constexpr Bilingual kSaveNotFinished{
    "Um salvamento anterior deste projeto não terminou, e não foi possível completá-lo nem "
    "desfazê-lo agora:\n",
    "An earlier save of this project did not finish, and it could not be completed or undone "
    "now:\n"};
constexpr Bilingual kNothingDeleted{
    "\n\nO projeto no disco pode não estar completo. Nada foi apagado; os arquivos daquele "
    "salvamento ficam guardados:",
    "\n\nThe project on disk may not be whole. Nothing was deleted; the files of that save are "
    "kept:"};

std::function<void(ProjectSaveStep)> save_hook;

void report(ProjectSaveStep step) {
    if (save_hook) save_hook(step);
}

std::string in_user_language(const Bilingual& text) {
    return std::string(in_language(text, DIGITIZING_STATE.LANGUAGE_CODE).value_or(""));
}

// Anything under the name, a link too.
bool stands(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool is_regular(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void remove_quietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// A rename or removal that failed: the file it was about and the system's reason.
struct Failure {
    fs::path file;
    std::string reason;
};

std::optional<Failure> rename_step(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) return Failure{from, error.message()};
    return std::nullopt;
}

std::optional<Failure> remove_step(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) return Failure{path, error.message()};
    return std::nullopt;
}

// The files a stopped save of this pair left beside it, and how the pair is made whole again.
struct LeftFiles {
    fs::path bitmap, data, waiting_bitmap, waiting_data, coming_back;

    LeftFiles(fs::path bitmap_path, fs::path data_path)
        : bitmap(std::move(bitmap_path)), data(std::move(data_path)),
          waiting_bitmap(waiting_name(bitmap)), waiting_data(waiting_name(data)),
          coming_back(coming_back_name(data)) {}

    std::vector<fs::path> standing() const {
        std::vector<fs::path> found;
        for (const fs::path* path : {&waiting_bitmap, &waiting_data, &coming_back})
            if (stands(*path)) found.push_back(*path);
        return found;
    }

    // One name a line, for the warnings.
    std::string listed() const {
        std::string text;
        for (const fs::path& path : standing()) text += "\n" + path.string();
        return text;
    }

    // The old project file was coming back: the new bitmap goes, then the old file returns.
    std::optional<Failure> bring_back() const {
        if (auto failed = remove_step(waiting_bitmap)) return failed;
        if (auto failed = remove_step(waiting_data)) return failed;
        return rename_step(coming_back, data);
    }

    // Both new files waited, or the bitmap alone once the project file had taken its place.
    std::optional<Failure> complete() const {
        if (stands(waiting_data))
            if (auto failed = rename_step(waiting_data, data)) return failed;
        return rename_step(waiting_bitmap, bitmap);
    }

    std::optional<Failure> put_right() const {
        for (const fs::path& path : standing())
            if (!is_regular(path)) return Failure{path, platform::kNotRegularFile};
        if (stands(coming_back)) return bring_back();
        if (stands(waiting_bitmap)) return complete();
        return remove_step(waiting_data);  // it waited alone: the old pair was never touched
    }
};

LeftFiles left_files_of(const std::string& bitmap_name) {
    return LeftFiles(platform::resolve_name(bitmap_name),
                     platform::resolve_name(project_file_name(bitmap_name)));
}

}  // namespace

void warn_project_not_saved(const std::string& file, const std::string& reason,
                            const Bilingual& on_disk) {
    warn_not_written(file, reason, in_user_language(on_disk));
}

void set_project_save_hook(std::function<void(ProjectSaveStep)> hook) {
    save_hook = std::move(hook);
}

bool put_right_stopped_save(const std::string& bitmap_name) {
    const LeftFiles left = left_files_of(bitmap_name);
    if (left.standing().empty()) return true;
    const std::optional<Failure> failed = left.put_right();
    if (!failed) return true;
    warn(kSaveNotFinished, failed->file.string() + "\n" + failed->reason +
                               in_user_language(kNothingDeleted) + left.listed());
    return false;
}

ProjectPair::ProjectPair(const std::string& bitmap_name)
    : bitmap_name_(bitmap_name), data_name_(project_file_name(bitmap_name)),
      bitmap_(platform::resolve_name(bitmap_name_)), data_(platform::resolve_name(data_name_)) {}

bool ProjectPair::make_new_files(std::string& reason) {
    std::error_code error;
    new_bitmap_ = create_temporary(bitmap_, error);
    if (!error) new_data_ = create_temporary(data_, error);
    if (!error) return true;
    drop_new_files();
    reason = error.message();
    return false;
}

void ProjectPair::drop_new_files() const {
    if (!new_bitmap_.empty()) remove_quietly(new_bitmap_);
    if (!new_data_.empty()) remove_quietly(new_data_);
}

// A copy of the old project file, to bring back should the bitmap not take its place.
bool ProjectPair::keep_old_project_file() {
    std::error_code error;
    had_data_ = fs::is_regular_file(data_, error);
    if (had_data_) kept_data_ = copy_to_temporary(data_, error);
    if (had_data_ && error) {
        drop_new_files();
        warn_project_not_saved(data_name_, error.message(), kNothingSaved);
        return false;
    }
    report(ProjectSaveStep::old_project_file_kept);
    return true;
}

// The project file first: a bitmap waiting alone says that the project file has taken its place.
bool ProjectPair::set_new_files_waiting() {
    const LeftFiles left(bitmap_, data_);
    std::error_code error;
    rename_to_new_name(new_data_, left.waiting_data, error);
    if (!error) {
        report(ProjectSaveStep::new_project_file_ready);
        rename_to_new_name(new_bitmap_, left.waiting_bitmap, error);
        if (error) remove_quietly(left.waiting_data);
    }
    if (!error) {
        report(ProjectSaveStep::new_bitmap_ready);
        return true;
    }
    drop_new_files();
    if (!kept_data_.empty()) remove_quietly(kept_data_);
    warn_project_not_saved(bitmap_name_, error.message(), kNothingSaved);
    return false;
}

bool ProjectPair::put_in_place() {
    report(ProjectSaveStep::new_files_written);
    if (!keep_old_project_file() || !set_new_files_waiting()) return false;
    const LeftFiles left(bitmap_, data_);
    std::error_code error;
    fs::rename(left.waiting_data, data_, error);
    if (error) {
        // Nothing has taken its place: the bitmap goes first, so the project file never waits
        // alone beside a bitmap that will not come.
        const bool bitmap_gone = !remove_step(left.waiting_bitmap);
        if (bitmap_gone) remove_quietly(left.waiting_data);
        if (!kept_data_.empty()) remove_quietly(kept_data_);
        warn_project_not_saved(data_name_, error.message(), kNothingSaved);
        return false;
    }
    report(ProjectSaveStep::project_file_placed);
    fs::rename(left.waiting_bitmap, bitmap_, error);
    if (error) return bring_old_project_file_back(error.message());
    report(ProjectSaveStep::bitmap_placed);
    if (!kept_data_.empty()) remove_quietly(kept_data_);
    return true;
}

// The bitmap could not take its place after the project file had: the old project file comes
// back under the name that says so, or, where there was none, the new one goes. Each step
// leaves a state that the next Save Project or opening puts right the same way.
bool ProjectPair::bring_old_project_file_back(const std::string& reason) {
    const LeftFiles left(bitmap_, data_);
    std::error_code error;
    std::optional<Failure> failed;
    if (had_data_) {
        rename_to_new_name(kept_data_, left.coming_back, error);
        failed = error ? std::optional(Failure{kept_data_, error.message()}) : left.bring_back();
    } else {
        failed = remove_step(data_);
        if (!failed) failed = remove_step(left.waiting_bitmap);
    }
    if (!failed) {
        warn_project_not_saved(bitmap_name_, reason, kNothingSaved);
        return false;
    }
    warn_not_written(bitmap_name_, reason, in_user_language(kNotWhole) + left.listed());
    return false;
}

}  // namespace tessara

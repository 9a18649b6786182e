/*
 * Saves a bitmap and its project file as a pair, so that a stop part-way can be undone, and
 * settles a save found stopped. ProjectPair::save drives a SaveRun in order. First it writes both
 * new files under temporary names, copies whatever the names hold, writes the record and names the
 * copies. Then it names the record. From that point a failure is rolled back rather than dropped.
 * The new files then replace the pair, the folder is synced, and the record and copies are
 * removed.
 */
#include "tessara/export/project_pair.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "platform/gui/drawing.h"
#include "platform/runtime/host.h"
#include "platform/runtime/units.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/point_lines.h"
#include "tessara/export/project_file.h"
#include "tessara/export/project_journal.h"
#include "tessara/export/project_rollback.h"
#include "tessara/export/project_save_steps.h"
#include "tessara/export/project_side_files.h"

namespace tessara {

namespace fs = std::filesystem;

namespace {

using Step = ProjectSaveStep;
using Operation = FileOperation;

constexpr Bilingual kAttention{"Atenção", "Attention"};
constexpr Bilingual kRolledBack{
    "Um salvamento deste projeto não terminou: o projeto foi posto de volta como estava antes "
    "daquele salvamento.",
    "A save of this project did not finish: the project was put back as it was before that "
    "save."};
constexpr Bilingual kNotUndone{
    "Um salvamento deste projeto não terminou, e não foi possível desfazê-lo agora:\n",
    "A save of this project did not finish, and it could not be undone now:\n"};
constexpr Bilingual kUndoFailedToo{"\n\nTambém não foi possível desfazer o salvamento:\n",
                                   "\n\nThe save could not be undone either:\n"};
constexpr Bilingual kRecordRefused{
    "Ao lado deste projeto há um arquivo com o nome do registro de um salvamento que não "
    "terminou, mas ele não pode ser lido como tal:\n",
    "Beside this project stands a file under the name of the record of a save that did not "
    "finish, but it cannot be read as one:\n"};
constexpr Bilingual kNothingTouched{
    "\n\nNada foi mudado. Enquanto esse arquivo existir, o projeto não é aberto nem salvo com "
    "este nome.",
    "\n\nNothing was changed. While that file stands, the project is neither opened nor saved "
    "under this name."};
constexpr Bilingual kShownNotUndone{
    "Um salvamento deste projeto não terminou, e o bitmap mostrado é o que aquele salvamento "
    "gravou: desfazê-lo agora tiraria a imagem em que estas marcas foram colocadas. Salve o "
    "trabalho com outro nome, ou abra o projeto de novo para que aquele salvamento seja "
    "desfeito.",
    "A save of this project did not finish, and the bitmap shown is the one that save wrote: "
    "undoing it now would take away the picture these marks were placed on. Save the work under "
    "another name, or open the project again to have that save undone."};
constexpr Bilingual kWholeAsBefore{
    "\n\nO projeto no disco está completo, como estava antes daquele salvamento.",
    "\n\nThe project on disk is whole, as it was before that save."};
constexpr Bilingual kWholeAsSaved{
    "\n\nO projeto no disco está completo, como aquele salvamento o gravou.",
    "\n\nThe project on disk is whole, as that save wrote it."};
constexpr Bilingual kNotWhole{
    "\n\nO projeto no disco não está completo: aquele salvamento pôs no lugar só um dos seus "
    "dois arquivos.",
    "\n\nThe project on disk is not whole: that save put only one of its two files in place."};
constexpr Bilingual kNothingDeleted{" Nada foi apagado.", " Nothing was deleted."};
constexpr Bilingual kKeptFiles{
    "\n\nIsso será corrigido quando este projeto for salvo ou aberto de novo; até lá estes "
    "arquivos ficam guardados:",
    "\n\nIt is put right when this project is saved or opened again; until then these files "
    "are kept:"};

// value_or("") gives an empty piece when the text has no version for the language code, so a
// message built from pieces just lacks that piece.
std::string in_user_language(const Bilingual& text) {
    return std::string(in_language(text, DIGITIZING_STATE.LANGUAGE_CODE).value_or(""));
}

void inform(const Bilingual& text) {
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    const auto message = in_language(text, language);
    // Nothing is shown when the text has no version in the user's language.
    if (!message) return;
    platform::MESSAGEBOXQQ(std::string(*message), std::string(*in_language(kAttention, language)),
                           platform::MB_ICONINFORMATION);
}

// After a rollback that failed: what the pair's names hold, and every file kept.
std::string what_stands(const Rollback& rollback, bool tell_nothing_deleted) {
    // as_before and as_saved both mean the two names hold a whole pair; any other value gets the
    // paragraph saying only one file was put in place.
    const Bilingual& pair = rollback.pair == PairOnDisk::as_before ? kWholeAsBefore
                            : rollback.pair == PairOnDisk::as_saved ? kWholeAsSaved
                                                                    : kNotWhole;
    std::string text = in_user_language(pair);
    // The "nothing deleted" sentence is added only when the caller asks for it and the rollback
    // deleted nothing. save passes false, and settle_stopped_save passes true.
    if (tell_nothing_deleted && !rollback.deleted) text += in_user_language(kNothingDeleted);
    text += in_user_language(kKeptFiles);
    for (const fs::path& file : rollback.kept) text += "\n" + file.string();
    return text;
}

// A step that failed: the file it was about and the system's reason.
struct Failure {
    fs::path file;
    std::string reason;
};

// run_step runs act, and a non-zero error_code becomes a Failure naming path, with the error's
// message as the reason.
std::optional<Failure> step(Step step, Operation operation, const fs::path& path,
                            const std::function<std::error_code()>& act) {
    if (const std::error_code error = run_step({step, operation, path}, act))
        return Failure{path, error.message()};
    return std::nullopt;
}

std::optional<Failure> sync_step(Step step_name, const fs::path& folder) {
    return step(step_name, Operation::sync, folder, [&] {
        std::error_code error;
        sync_folder(folder, error);
        return error;
    });
}

// One save under way: the files it has made so far.
class SaveRun {
public:
    explicit SaveRun(PairNames names) : names_(std::move(names)) {}

    // Steps 1 to 4: nothing of the user's is touched yet.
    std::optional<Failure> prepare(std::string_view bitmap_bytes, std::string_view project_file_bytes) {
        // The project file is written only if the bitmap was; a failure here skips every later
        // step of prepare.
        auto failed = write_new(Step::write_new_bitmap, names_.bitmap, bitmap_bytes, new_bitmap_);
        if (!failed) failed = write_new(Step::write_new_project_file, names_.project_file, project_file_bytes, new_data_);
        // record_ is filled even after a failure. held_file is whether each name stands now,
        // before anything is renamed over it, and it decides below whether a copy is made.
        record_.bitmap = {stands(names_.bitmap), new_bitmap_.identity};
        record_.project_file = {stands(names_.project_file), new_data_.identity};
        if (!failed && record_.bitmap.held_file)
            failed = copy_old(Step::copy_old_bitmap, names_.bitmap, names_.bitmap_copy, bitmap_copy_);
        if (!failed && record_.project_file.held_file)
            failed = copy_old(Step::copy_old_project_file, names_.project_file, names_.project_file_copy, data_copy_);
        if (!failed) {
            MadeFile journal;
            // journal_text needs record_ with both new identities, so the record is written only
            // after both new files exist. journal_ takes the temporary's name so drop() and
            // name_journal() can find it.
            failed = write_new(Step::write_journal, names_.journal, journal_text(record_, names_.bitmap), journal);
            journal_ = journal.name;
        }
        // The copies take their side names only after the record exists, so a named copy is always
        // accompanied by a record.
        if (!failed && !bitmap_copy_.empty())
            failed = name(Step::name_bitmap_copy, bitmap_copy_, names_.bitmap_copy, bitmap_copy_named_);
        if (!failed && !data_copy_.empty())
            failed = name(Step::name_project_file_copy, data_copy_, names_.project_file_copy, data_copy_named_);
        return failed;
    }

    // Step 5: from here on a stop is rolled back.
    std::optional<Failure> name_journal() {
        // The flag goes unused here: if this rename fails, save calls drop(), which unlinks the
        // record still under its temporary name.
        bool named = false;
        return name(Step::name_journal, journal_, names_.journal, named);
    }

    // A failure before step 5: what was made goes.
    void drop() const {
        // Everything still under a temporary name is unlinked, and an empty path means that file
        // was never made. Copies already renamed to their side names no longer stand under their
        // temporary names, so drop_copy removes them by side name.
        for (const fs::path* made : {&new_bitmap_.name, &new_data_.name, &bitmap_copy_, &data_copy_, &journal_})
            if (!made->empty()) ::unlink(made->c_str());
        if (bitmap_copy_named_) drop_copy(Step::drop_bitmap_copy, names_.bitmap_copy);
        if (data_copy_named_) drop_copy(Step::drop_project_file_copy, names_.project_file_copy);
    }

    // Steps 5 (the sync) to 8.
    std::optional<Failure> put_in_place() const {
        // The sync makes the record's name last before any old file is replaced. The project file
        // is then placed before the bitmap, and a second sync makes both renames last before the
        // record is removed.
        auto failed = sync_step(Step::sync_journal, folder());
        if (!failed) failed = place(Step::place_project_file, new_data_.name, names_.project_file);
        if (!failed) failed = place(Step::place_bitmap, new_bitmap_.name, names_.bitmap);
        if (!failed) failed = sync_step(Step::sync_placed_pair, folder());
        if (!failed)
            failed = step(Step::remove_journal, Operation::remove, names_.journal,
                          [&] { return remove_file(names_.journal); });
        return failed;
    }

    // The save is done; the copies go once the record's removal is sure to last. One that
    // stays is harmless: without the record it is removed at the next touch.
    void remove_copies() const {
        // If the removal cannot be synced, both copies stay. Failures here are not returned,
        // because the save itself has already succeeded.
        if (sync_step(Step::sync_journal_removal, folder())) return;
        drop_copy(Step::remove_bitmap_copy, names_.bitmap_copy);
        drop_copy(Step::remove_project_file_copy, names_.project_file_copy);
    }

    // A failure from step 5 on: the pair goes back as it was; the new files not placed go.
    Rollback roll_back_now() const {
        // roll_back works from the in-memory record, so no reading of the file is needed. A new
        // file already placed no longer stands under its temporary name, so its unlink finds
        // nothing.
        Rollback rollback = roll_back(names_, record_);
        for (const fs::path* made : {&new_bitmap_.name, &new_data_.name}) ::unlink(made->c_str());
        return rollback;
    }

private:
    fs::path folder() const { return names_.bitmap.parent_path(); }

    static std::optional<Failure> write_new(Step step_name, const fs::path& target,
                                            std::string_view bytes, MadeFile& made) {
        return step(step_name, Operation::make, target, [&] {
            std::error_code error;
            made = write_temporary(target, bytes, error);
            return error;
        });
    }

    // The warning names the file that could not be copied.
    static std::optional<Failure> copy_old(Step step_name, const fs::path& file, const fs::path& copy_name,
                                           fs::path& copy) {
        // The step is run under the copy's name, but the Failure is made to name the file being
        // copied.
        auto failed = step(step_name, Operation::make, copy_name, [&] {
            std::error_code error;
            copy = copy_to_temporary(file, error);
            return error;
        });
        if (failed) failed->file = file;
        return failed;
    }

    static std::optional<Failure> name(Step step_name, const fs::path& from, const fs::path& to, bool& named) {
        auto failed = step(step_name, Operation::rename, to, [&] {
            std::error_code error;
            rename_to_new_name(from, to, error);
            return error;
        });
        // named is true only on success, which tells drop() which side names it must remove.
        named = !failed;
        return failed;
    }

    static std::optional<Failure> place(Step step_name, const fs::path& from, const fs::path& to) {
        return step(step_name, Operation::rename, to, [&] { return rename_over(from, to); });
    }

    static void drop_copy(Step step_name, const fs::path& copy) {
        run_step({step_name, Operation::remove, copy}, [&] { return remove_file(copy); });
    }

    PairNames names_;
    MadeFile new_bitmap_, new_data_;
    fs::path bitmap_copy_, data_copy_, journal_;  // under temporary names
    bool bitmap_copy_named_ = false, data_copy_named_ = false;
    SaveJournal record_;
};

// Both names are resolved before pair_names derives the side names from them, so the record, the
// copies and the pair all use the resolved paths.
PairNames names_of(const std::string& bitmap_name) {
    return pair_names(platform::resolve_name(bitmap_name),
                      platform::resolve_name(project_file_name(bitmap_name)));
}

}  // namespace

void warn_project_not_saved(const std::string& file, const std::string& reason,
                            const Bilingual& on_disk) {
    warn_not_written(file, reason, in_user_language(on_disk));
}

ProjectPair::ProjectPair(const std::string& bitmap_name)
    : bitmap_name_(bitmap_name), data_name_(project_file_name(bitmap_name)) {}

bool ProjectPair::save(std::string_view bitmap_bytes, std::string_view project_file_bytes) const {
    SaveRun run(names_of(bitmap_name_));
    std::optional<Failure> failed = run.prepare(bitmap_bytes, project_file_bytes);
    if (!failed) failed = run.name_journal();
    // Up to the naming of the record, a failure leaves the pair untouched: the made files are
    // removed, and the warning says nothing was saved.
    if (failed) {
        run.drop();
        warn_project_not_saved(failed->file.string(), failed->reason, kNothingSaved);
        return false;
    }
    failed = run.put_in_place();
    if (!failed) {
        run.remove_copies();
        // The picture is reported changed both after a finished save and after a rollback, since
        // in either case the bitmap's content may differ.
        platform::picture_file_changed(bitmap_name_);
        return true;
    }
    const Rollback rollback = run.roll_back_now();
    platform::picture_file_changed(bitmap_name_);
    // A completed rollback leaves the pair as before, so the warning is the same as for an early
    // failure. Otherwise the warning adds the rollback's own failed file, its reason and what now
    // stands on disk.
    if (rollback.done) {
        warn_project_not_saved(failed->file.string(), failed->reason, kNothingSaved);
    } else {
        warn_not_written(failed->file.string(), failed->reason,
                         in_user_language(kUndoFailedToo) + rollback.failed_file.string() + "\n" +
                             rollback.reason + what_stands(rollback, false));
    }
    return false;
}

StoppedSave settle_stopped_save(const std::string& bitmap_name, bool bitmap_shown) {
    const PairNames names = names_of(bitmap_name);
    const FoundJournal found = find_journal(names.bitmap);
    // No record under the name: leftover copies of a save that finished are removed, and nothing
    // else is done.
    if (found.kind == FoundJournal::Kind::none) {
        remove_leftover_copies(names);
        return StoppedSave::none;
    }
    // A file that cannot be read as the record is left alone. The result is kept_broken, and the
    // warning says the project is neither opened nor saved under this name while that file stands.
    if (found.kind == FoundJournal::Kind::refused) {
        warn(kRecordRefused,
             names.journal.string() + "\n" + found.reason + in_user_language(kNothingTouched));
        return StoppedSave::kept_broken;
    }
    // If the bitmap on screen is the very file the stopped save wrote, rolling back would remove
    // it, so nothing is undone. This Rollback is filled only to describe the pair and the kept
    // side files in the warning.
    if (bitmap_shown && identity_of(names.bitmap) == found.journal.bitmap.new_file) {
        Rollback not_run;
        not_run.pair = pair_on_disk(names, found.journal);
        not_run.kept = side_files_standing(names);
        warn(kShownNotUndone, what_stands(not_run, true));
        return StoppedSave::kept_whole;
    }
    const Rollback rollback = roll_back(names, found.journal);
    platform::picture_file_changed(bitmap_name);
    if (rollback.done) {
        inform(kRolledBack);
        return StoppedSave::rolled_back;
    }
    warn(kNotUndone, rollback.failed_file.string() + "\n" + rollback.reason + what_stands(rollback, true));
    // A rollback that failed counts as kept_whole unless the pair is mixed, that is, only one of
    // the two files was placed.
    return rollback.pair == PairOnDisk::mixed ? StoppedSave::kept_broken : StoppedSave::kept_whole;
}

}  // namespace tessara

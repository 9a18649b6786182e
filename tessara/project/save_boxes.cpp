// What the user is told of a project save or of the touch that settles one, in the language of
// the program, each box claiming only what the report found.
#include "tessara/project/save_boxes.h"

#include "platform/runtime/host.h"
#include "platform/runtime/system.h"
#include "tessara/bilingual.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/point_lines.h"

namespace tessara {

namespace {

constexpr Bilingual kAttention{"Atenção", "Attention"};
constexpr Bilingual kBusy{
    "Este projeto está sendo salvo por outro programa agora. Tente de novo quando esse "
    "salvamento terminar.",
    "This project is being saved by another program now. Try again when that save has "
    "finished."};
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
constexpr Bilingual kRolledBack{
    "Um salvamento deste projeto não terminou: o projeto foi posto de volta como estava antes "
    "daquele salvamento.",
    "A save of this project did not finish: the project was put back as it was before that "
    "save."};
constexpr Bilingual kNotUndone{
    "Um salvamento deste projeto não terminou, e não foi possível desfazê-lo agora:\n",
    "A save of this project did not finish, and it could not be undone now:\n"};
constexpr Bilingual kPictureKept{
    "Um salvamento deste projeto não terminou, e o bitmap mostrado é o que aquele salvamento "
    "gravou: ele fica, e este salvamento grava ao seu lado as marcas mostradas.",
    "A save of this project did not finish, and the bitmap shown is the one that save wrote: "
    "it is kept, and this save writes the marks shown beside it."};
constexpr Bilingual kBeforeKept{
    "\n\nO que o projeto tinha antes daquele salvamento está guardado nestes arquivos:",
    "\n\nWhat the project held before that save is kept in these files:"};
constexpr Bilingual kUndoFailedToo{"\n\nTambém não foi possível desfazer o salvamento:\n",
                                   "\n\nThe save could not be undone either:\n"};
constexpr Bilingual kNothingSaved{
    "\n\nNada foi gravado: os arquivos no disco continuam como estavam.",
    "\n\nNothing was saved: the files on disk are as they were."};
constexpr Bilingual kNothingOfThisSave{"\n\nNada deste salvamento ficou no disco.",
                                       "\n\nNothing of this save was kept on disk."};
constexpr Bilingual kLeftAsItStands{
    " foi mudado por outro programa durante o salvamento e ficou como está; o que ele tinha "
    "antes do salvamento está guardado em:\n",
    " was changed by another program during the save and is left as it stands; what it held "
    "before the save is kept as:\n"};
constexpr Bilingual kWholeAsBefore{
    "\n\nO projeto no disco está completo: nenhum arquivo daquele salvamento está no lugar.",
    "\n\nThe project on disk is whole: none of that save's files is in place."};
constexpr Bilingual kWholeAsSaved{
    "\n\nO projeto no disco está completo, como aquele salvamento o gravou.",
    "\n\nThe project on disk is whole, as that save wrote it."};
constexpr Bilingual kNotWhole{
    "\n\nO projeto no disco não está completo: só um dos seus dois arquivos é daquele "
    "salvamento.",
    "\n\nThe project on disk is not whole: only one of its two files is that save's."};
constexpr Bilingual kNothingChanged{" Nada foi mudado.", " Nothing was changed."};
constexpr Bilingual kKeptFiles{
    "\n\nDesfazê-lo é tentado de novo quando este projeto for salvo ou aberto; até lá estes "
    "arquivos ficam guardados:",
    "\n\nThe undo is tried again when this project is saved or opened; until then these files "
    "are kept:"};

// The program's own reasons, in both languages.
constexpr Bilingual kAnotherUsers{"é um arquivo de outro usuário", "another user's file"};
constexpr Bilingual kNotARecord{"não é o registro de um salvamento de projeto",
                                "not the record of a project save"};

std::string text(const Bilingual& bilingual) {
    return std::string(in_language(bilingual, DIGITIZING_STATE.LANGUAGE_CODE).value_or(""));
}

std::string reason(const StepFailure& failure) {
    using Why = StepFailure::Why;
    switch (failure.why) {
        case Why::not_regular_file: return reason_in_language(platform::kNotRegularFile);
        case Why::another_users: return text(kAnotherUsers);
        case Why::not_a_record: return text(kNotARecord);
        case Why::system: break;
    }
    return platform::system_reason(failure.error);
}

// The file and, on a line of its own, why.
std::string file_and_reason(const StepFailure& failure) {
    return failure.file.string() + "\n" + reason(failure);
}

std::string files(const std::vector<std::filesystem::path>& list) {
    std::string lines;
    for (const auto& file : list) lines += "\n" + file.string();
    return lines;
}

std::string left_as_they_stand(const SaveReport& report) {
    std::string lines;
    for (const LeftAsItStands& left : report.left)
        lines += "\n\n" + left.name.string() + text(kLeftAsItStands) + left.copy.string();
    return lines;
}

// A rollback that did not finish: why, what the pair's names hold, what is kept.
std::string rollback_not_done(const SaveReport& report) {
    const Bilingual& pair = report.pair == PairOnDisk::as_before  ? kWholeAsBefore
                            : report.pair == PairOnDisk::as_saved ? kWholeAsSaved
                                                                  : kNotWhole;
    std::string lines = file_and_reason(report.rollback_failure) + text(pair);
    if (!report.changed) lines += text(kNothingChanged);
    return lines + left_as_they_stand(report) + text(kKeptFiles) + files(report.kept);
}

void inform(const std::string& message) {
    if (message.empty()) return;
    platform::MESSAGEBOXQQ(message, text(kAttention), platform::MB_ICONINFORMATION);
}

void tell_save_failed(const SaveReport& report) {
    std::string after;
    if (!report.rollback_done)
        after = text(kUndoFailedToo) + rollback_not_done(report);
    else if (report.left.empty())
        after = text(kNothingSaved);
    else
        after = text(kNothingOfThisSave) + left_as_they_stand(report);
    warn_not_written(report.failure.file.string(), reason(report.failure), after);
}

}  // namespace

void warn_project_not_saved(const std::string& file, const std::string& reason) {
    warn_not_written(file, reason, text(kNothingSaved));
}

void tell_in_a_box(const SaveReport& report) {
    using Event = SaveReport::Event;
    switch (report.event) {
        case Event::busy: warn(kBusy); return;
        case Event::record_refused:
            warn(kRecordRefused, file_and_reason(report.failure) + text(kNothingTouched));
            return;
        case Event::rolled_back:
            if (report.rollback_done)
                inform(text(kRolledBack) + left_as_they_stand(report));
            else
                warn(kNotUndone, rollback_not_done(report));
            return;
        case Event::picture_kept:
            inform(text(kPictureKept) + (report.kept.empty() ? "" : text(kBeforeKept) + files(report.kept)));
            return;
        case Event::save_failed: tell_save_failed(report); return;
    }
}

}  // namespace tessara

// What the user is told of a project save or of the touch that settles one, in the language of
// the program, each box claiming only what the report found.
#include "tessara/project/save_boxes.h"

#include <algorithm>

#include "platform/runtime/host.h"
#include "platform/runtime/system.h"
#include "tessara/bilingual.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/point_lines.h"

namespace tessara {

namespace {

// The title of every box shown through inform.
constexpr Bilingual kAttention{"Atenção", "Attention"};
// Shown for a busy outcome, alone: nothing else is added.
constexpr Bilingual kBusy{
    "Este projeto está sendo salvo por outro programa agora. Tente de novo quando esse "
    "salvamento terminar.",
    "This project is being saved by another program now. Try again when that save has "
    "finished."};
// Followed by the refused file and its reason, then kNothingTouched.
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
// Opens the box of a put-back that is done, followed by one sentence per name and the pair
// sentence.
constexpr Bilingual kDidNotFinish{"Um salvamento deste projeto não terminou.",
                                  "A save of this project did not finish."};
// Heads the box of a put-back that is not done; put_back_not_done supplies the rest.
constexpr Bilingual kNotPutBack{
    "Um salvamento deste projeto não terminou, e não foi possível pô-lo de volta agora:\n",
    "A save of this project did not finish, and it could not be put back now:\n"};
// Shown for a kept picture; kBeforeKept and the file list follow only where report.kept names any
// file.
constexpr Bilingual kPictureKept{
    "Um salvamento deste projeto não terminou, e o bitmap mostrado é o que aquele salvamento "
    "gravou: ele fica, e este salvamento grava ao seu lado as marcas mostradas.",
    "A save of this project did not finish, and the bitmap shown is the one that save wrote: "
    "it is kept, and this save writes the marks shown beside it."};
constexpr Bilingual kBeforeKept{
    "\n\nO que o projeto tinha antes daquele salvamento está guardado nestes arquivos:",
    "\n\nWhat the project held before that save is kept in these files:"};
// Added to a failed save's box when that save's own put-back also failed, before the reason it
// stopped.
constexpr Bilingual kNotPutBackEither{"\n\nTambém não foi possível pôr o salvamento de volta:\n",
                                      "\n\nThe save could not be put back either:\n"};
// Used when the put-back is done and no name was left, and by warn_project_not_saved.
constexpr Bilingual kNothingSaved{
    "\n\nNada foi gravado: os arquivos no disco continuam como estavam.",
    "\n\nNothing was saved: the files on disk are as they were."};
// Added only where no name holds the save's bytes, since otherwise something of this save is on
// disk.
constexpr Bilingual kNothingOfThisSave{"\n\nNada deste salvamento ficou no disco.",
                                       "\n\nNothing of this save was kept on disk."};
// What became of each name, one sentence after its name.
constexpr Bilingual kAsBefore{": nada daquele salvamento está nele.", ": nothing of that save is in it."};
// These pieces are joined straight after the name's path with no space, so each starts with its
// own space or punctuation.
constexpr Bilingual kPutBack{" foi posto de volta como estava antes daquele salvamento.",
                             " was put back as it was before that save."};
constexpr Bilingual kRemoved{
    ", que aquele salvamento criou, foi removido: não havia arquivo com esse nome antes dele.",
    ", which that save made, was removed: no file stood under that name before it."};
// The copy's path follows on the next line.
constexpr Bilingual kLeftAsItStands{
    " não contém nem o que o salvamento gravou nem o que tinha antes dele, e ficou como está; o "
    "que tinha antes do salvamento está guardado em:\n",
    " holds neither what the save wrote nor what it held before it, and is left as it stands; "
    "what it held before the save is kept as:\n"};
// name_outcome picks among this and the next two by whether the name stands and whether a copy is
// named: standing with no copy gives this one.
constexpr Bilingual kLeftWhereNoneStood{
    " não contém o que o salvamento gravou, e nenhum arquivo existia com esse nome antes dele: "
    "ficou como está.",
    " does not hold what the save wrote, and no file stood under that name before it: it is left "
    "as it stands."};
// Neither a file nor a copy: nothing was before and nothing is now.
constexpr Bilingual kGoneWhereNoneStood{
    " não contém arquivo agora, e nenhum existia com esse nome antes daquele salvamento: nada é "
    "posto nele.",
    " holds no file now, and none stood under that name before that save: nothing is put there."};
// No file now but a copy exists; its path follows.
constexpr Bilingual kGoneKeptAs{
    " não contém arquivo agora; o que tinha antes daquele salvamento está guardado em:\n",
    " holds no file now; what it held before that save is kept as:\n"};
// Said whole, in place of the refused-copy sentence, when the copy was missing.
constexpr Bilingual kCopyMissing{
    " contém o que aquele salvamento gravou, mas não há cópia do seu arquivo anterior (aquele "
    "salvamento não a fez, ou ela foi removida depois): ele fica como está.",
    " holds what that save wrote, but no copy of its earlier file stands (that save never made "
    "one, or it was removed since): it is left as it stands."};
// With copy_seen's phrase and kCopyRefusedThen it forms one sentence: name, this, what was seen,
// then the copy's path.
constexpr Bilingual kCopyRefused{
    " contém o que aquele salvamento gravou, mas o que está no lugar da cópia do seu arquivo "
    "anterior não é um arquivo que este programa fez: ",
    " holds what that save wrote, but what stands under the name of its earlier file's copy is "
    "no file this program made: "};
// Ends the refused-copy sentence; the copy's path follows on the next line.
constexpr Bilingual kCopyRefusedThen{
    ". Nada foi movido; ele fica como aquele salvamento o gravou, e o outro fica em:\n",
    ". Nothing was moved; it is left as that save wrote it, and the other stands as:\n"};
// What was seen under the copy's name.
constexpr Bilingual kCopyLink{"é um link", "it is a link"};
// These phrases fill the gap between kCopyRefused and kCopyRefusedThen, one per kind of thing
// seen.
constexpr Bilingual kCopyFolder{"é uma pasta", "it is a folder"};
constexpr Bilingual kCopyNotAFile{"não é um arquivo comum (um pipe, um dispositivo)",
                                  "it is no regular file (a pipe, a device)"};
// Differs from kAnotherUsers in the English only in that this one stands inside a sentence after a
// colon.
constexpr Bilingual kCopyAnotherUsers{"é um arquivo de outro usuário", "it is another user's file"};
constexpr Bilingual kCopyOtherBytes{
    "contém bytes diferentes dos que o arquivo anterior continha quando aquele salvamento o leu",
    "it holds other bytes than the earlier file held when that save read it"};
// The record names no old content for this copy, so bytes cannot be compared, and a second name is
// reason enough to refuse it.
constexpr Bilingual kCopyAnotherName{
    "tem também outro nome, e o registro daquele salvamento, de uma versão anterior deste "
    "programa, não diz o que o arquivo anterior continha",
    "it has another name too, and the record of that save, written by an earlier version of "
    "this program, does not say what the earlier file held"};
// Chosen when the record itself could not be marked; kToldNotWritten when the told file failed
// first.
constexpr Bilingual kRecordNotMarked{"O registro daquele salvamento não pôde ser marcado como informado.",
                                     "The record of that save could not be marked as told."};
// Both these boxes are followed by kTriesAgain, the failed file with its reason, and any kept
// files.
constexpr Bilingual kToldNotWritten{
    "O arquivo que guarda o que foi dito deste projeto não pôde ser gravado, e por isso o registro "
    "daquele salvamento não foi marcado como informado.",
    "The file that keeps what was told of this project could not be written, so the record of "
    "that save was not marked as told."};
constexpr Bilingual kTriesAgain{
    " Este programa tenta de novo cada vez que este projeto for aberto ou salvo; até ser "
    "iniciado de novo, não fala mais disso enquanto nada mudar:\n",
    " This program tries again each time this project is opened or saved; until it is started "
    "again, it says no more of it while nothing changes:\n"};
// Added only where files are kept.
constexpr Bilingual kStayMeanwhile{"\n\nAté lá estes arquivos ficam ao lado do projeto:",
                                   "\n\nUntil then these files stay beside the project:"};
// Said on a touch after an earlier box already told the same put-back failure, so no details are
// repeated.
constexpr Bilingual kStillNotPutBack{
    "Um salvamento deste projeto não terminou e ainda não pode ser posto de volta, como já foi "
    "dito. Nada foi mudado.",
    "A save of this project did not finish and still cannot be put back, as told before. "
    "Nothing was changed."};
// kKeptBesideChanged replaces this where any name in the box was left as changed; either is
// followed by a full stop or by kEarlierKeptAs and the copy.
constexpr Bilingual kKeptWithPair{
    " contém o que aquele salvamento gravou e fica assim, pois o outro arquivo do projeto não "
    "pôde ser posto de volta",
    " holds what that save wrote and is left so, as the other file of the project could not be "
    "put back"};
constexpr Bilingual kKeptBesideChanged{
    " contém o que aquele salvamento gravou e fica assim, pois o outro arquivo do projeto foi "
    "mudado depois daquele salvamento",
    " holds what that save wrote and is left so, as the other file of the project was changed "
    "after that save"};
constexpr Bilingual kEarlierKeptAs{"; o que tinha antes está guardado em:\n",
                                   "; what it held before is kept as:\n"};
// Whether the picture and its project file belong together after the touch.
constexpr Bilingual kWholeAsBefore{
    "\n\nA imagem e o seu arquivo de projeto formam um par: nenhum arquivo daquele salvamento "
    "está no lugar.",
    "\n\nThe picture and its project file belong together: none of that save's files is in "
    "place."};
// The pair sentences, one per PairOnDisk value, each starting a new paragraph.
constexpr Bilingual kWholeAsSaved{
    "\n\nA imagem e o seu arquivo de projeto continuam formando um par, como aquele salvamento "
    "os gravou.",
    "\n\nThe picture and its project file still belong together, as that save wrote them."};
constexpr Bilingual kNotWhole{
    "\n\nA imagem e o seu arquivo de projeto já não formam um par: só um dos dois é daquele "
    "salvamento.",
    "\n\nThe picture and its project file no longer belong together: only one of them is that "
    "save's."};
// Used when a name was changed after the save, so its bytes match neither side.
constexpr Bilingual kChangedSince{
    "\n\nSe a imagem e o seu arquivo de projeto ainda formam um par, este programa não pode "
    "dizer: um deles foi mudado depois daquele salvamento.",
    "\n\nWhether the picture and its project file still belong together, this program cannot "
    "tell: one of them was changed after that save."};
constexpr Bilingual kNoProjectFile{
    "\n\nNenhum arquivo de projeto existe ao lado da imagem, e nenhum existia antes daquele "
    "salvamento.",
    "\n\nNo project file stands beside the picture, and none stood before that save."};
// Both names held no file before the save and hold none now.
constexpr Bilingual kNeither{
    "\n\nNem a imagem nem o seu arquivo de projeto existem: nenhum dos dois existia antes "
    "daquele salvamento.",
    "\n\nNeither the picture nor its project file stands: neither stood before that save."};
// The pair as before that save, which a touch before told of.
constexpr Bilingual kAsToldMixed{
    "\n\nA imagem e o seu arquivo de projeto estão como antes daquele salvamento, quando, como "
    "já foi dito, já não formavam um par: só um dos dois era de um salvamento anterior que não "
    "terminou.",
    "\n\nThe picture and its project file are as they were before that save, when, as told "
    "before, they no longer belonged together: only one of them was an earlier unfinished "
    "save's."};
// Chosen for any pair other than mixed that a touch before already told of.
constexpr Bilingual kAsToldChanged{
    "\n\nA imagem e o seu arquivo de projeto estão como antes daquele salvamento, quando, como "
    "já foi dito, este programa não podia dizer se formavam um par.",
    "\n\nThe picture and its project file are as they were before that save, when, as told "
    "before, this program could not tell whether they belonged together."};
// A pair told before, found as it was told, at the opening of the project.
constexpr Bilingual kToldBefore{"Um salvamento deste projeto não terminou, como já foi dito.",
                                "A save of this project did not finish, as told before."};
// Added only where the pair is mixed.
constexpr Bilingual kNotOpened{" O projeto não é aberto.", " The project is not opened."};
constexpr Bilingual kKeptBeside{"\n\nGuardados ao lado dele:", "\n\nKept beside it:"};
// Chosen where the picture is gone; kToldUntil otherwise. The told file's path follows either.
constexpr Bilingual kToldUntilPicture{
    "\n\nIsto é dito a cada abertura até que haja de novo um arquivo com este nome, ou até que "
    "este arquivo seja removido:\n",
    "\n\nThis is said at every opening until a file stands under this name again, or until this "
    "file is removed:\n"};
constexpr Bilingual kToldUntil{
    "\n\nIsto é dito a cada abertura até que Salvar Projeto salve as marcas mostradas com este "
    "nome, ou até que este arquivo seja removido:\n",
    "\n\nThis is said at every opening until Save Project saves the marks shown under this name, "
    "or until this file is removed:\n"};
// A mixed pair, found as told: the copy named for the old file of the name that holds the
// save's bytes, which the first box refused (a pair is left mixed only there), what putting it
// back would replace, and what removing the told file does. The name follows the first; its
// copy the second; the name again the third.
constexpr Bilingual kHoldsSaveBytes{
    " contém o que aquele salvamento gravou. O que tinha antes devia estar guardado em:\n",
    " holds what that save wrote. What it held before was to be kept as:\n"};
// The name is repeated after this piece, then kReplacesMarks or kReplacesPicture by whether the
// name is the project file.
constexpr Bilingual kNoFileMade{
    "\nmas ali este programa não encontrou um arquivo que ele fez, como foi dito da primeira vez. "
    "Posto de volta com o nome ",
    "\nbut this program found there no file it made, as told the first time. Put back under "};
constexpr Bilingual kReplacesMarks{
    ", ele substituiria o arquivo de projeto que contém as marcas daquele salvamento",
    ", it would replace the project file that holds that save's marks"};
constexpr Bilingual kReplacesPicture{", ele substituiria a imagem que aquele salvamento gravou",
                                     ", it would replace the picture that save wrote"};
constexpr Bilingual kWholeOnlyIfOld{
    ", e faria a imagem e o seu arquivo de projeto formarem um par só se contiver o que o nome "
    "continha antes daquele salvamento.",
    ", and would make the picture and its project file belong together only where it holds what "
    "that name held before that save."};
constexpr Bilingual kToldUntilChanged{
    "\n\nIsto é dito a cada abertura até que um arquivo do par mude (Salvar Projeto com este nome "
    "grava os dois), ou até que este arquivo seja removido:\n",
    "\n\nThis is said at every opening until a file of the pair changes (a Save Project under this "
    "name writes both), or until this file is removed:\n"};
// Followed by a full stop where no name is listed, or by kCopyStays.
constexpr Bilingual kRemovedOpensAsItStands{
    "\nRemovê-lo faz a próxima abertura abrir a imagem e o seu arquivo de projeto como estão, um "
    "como aquele salvamento o gravou ao lado do outro como antes dele, sem dizer nada daquele "
    "salvamento",
    "\nRemoving it makes the next opening open the picture and its project file as they stand, the "
    "one as that save wrote it beside the other as before it, and say nothing of that save"};
constexpr Bilingual kCopyStays{"; a cópia acima fica com o seu nome, e nenhuma caixa a nomeia mais.",
                               "; the copy above stays under its name, and no box names it any more."};
// Added to a put-back not done only where report.changed is false, so it never contradicts names
// already given back.
constexpr Bilingual kNothingChanged{" Nada foi mudado.", " Nothing was changed."};
// The kept files' paths follow, one per line.
constexpr Bilingual kKeptFiles{
    "\n\nPô-lo de volta é tentado de novo quando este projeto for salvo ou aberto; até lá "
    "estes arquivos ficam guardados:",
    "\n\nPutting it back is tried again when this project is saved or opened; until then these "
    "files are kept:"};

// The program's own reasons, in both languages.
constexpr Bilingual kAnotherUsers{"é um arquivo de outro usuário", "another user's file"};
// Phrases for the program's own refusal reasons; reason picks among them, and system errors use
// the platform's text instead.
constexpr Bilingual kNotARecord{"não é o registro de um salvamento de projeto",
                                "not the record of a project save"};
constexpr Bilingual kPictureChanged{
    "o bitmap já não é a imagem mostrada: outro programa salvou este projeto com outra imagem",
    "the bitmap is no longer the picture shown: another program saved this project with another "
    "picture"};
constexpr Bilingual kProjectFileChanged{
    "o arquivo do projeto já não é o que este programa leu ou gravou: outro programa salvou este "
    "projeto",
    "the project file no longer holds what this program read or wrote there: another program "
    "saved this project"};
constexpr Bilingual kChangedSinceChosen{
    "o arquivo com este nome já não é o que estava ali quando o nome foi escolhido",
    "the file under this name is no longer the one that stood there when the name was chosen"};
constexpr Bilingual kStoppedSaveStands{
    "o registro de um salvamento deste projeto que não terminou ainda está com este nome",
    "the record of a save of this project that did not finish still stands under this name"};
// A file the save only reads, where the read failed; its name follows.
constexpr Bilingual kCouldNotRead{"Não foi possível ler o arquivo:\n", "The file could not be read:\n"};
// A save refused because a name no longer holds what it relied on (what stood there when the
// name was chosen, the picture shown, what this program last read or wrote): nothing failed to
// write; the name follows.
constexpr Bilingual kProjectNotSaved{"O projeto não foi salvo:\n", "The project was not saved:\n"};

// Picks the current language's half; where in_language gives nothing for that code the piece
// becomes an empty string and the box still shows the rest.
std::string text(const Bilingual& bilingual) {
    return std::string(in_language(bilingual, DIGITIZING_STATE.LANGUAGE_CODE).value_or(""));
}

// Each refusal the program makes maps to its own phrase; not_regular_file uses the platform's
// shared phrase; a system failure breaks out to system_reason of the stored error number.
std::string reason(const StepFailure& failure) {
    using Why = StepFailure::Why;
    switch (failure.why) {
        case Why::not_regular_file: return reason_in_language(platform::kNotRegularFile);
        case Why::another_users: return text(kAnotherUsers);
        case Why::not_a_record: return text(kNotARecord);
        case Why::picture_changed: return text(kPictureChanged);
        case Why::project_file_changed: return text(kProjectFileChanged);
        case Why::changed_since_chosen: return text(kChangedSinceChosen);
        case Why::stopped_save_stands: return text(kStoppedSaveStands);
        case Why::system: break;
    }
    return platform::system_reason(failure.error);
}

// The save was refused because a name no longer holds what it relied on.
bool changed_since_relied_on(StepFailure::Why why) {
    using Why = StepFailure::Why;
    // These three refuse a save that wrote nothing, so their box heads with kProjectNotSaved
    // rather than the not-written wording.
    return why == Why::changed_since_chosen || why == Why::picture_changed || why == Why::project_file_changed;
}

// The file and, on a line of its own, why.
std::string file_and_reason(const StepFailure& failure) {
    // The path on one line and the reason on the next, under a heading ending in a colon.
    return failure.file.string() + "\n" + reason(failure);
}

// Every path gets a leading newline, so the list follows a sentence ending in a colon; an empty
// list adds nothing.
std::string files(const std::vector<std::filesystem::path>& list) {
    std::string lines;
    for (const auto& file : list) lines += "\n" + file.string();
    return lines;
}

// missing yields an empty phrase: kCopyMissing says it as a whole sentence and never calls this.
std::string copy_seen(NameOutcome::CopySeen seen) {
    using Seen = NameOutcome::CopySeen;
    switch (seen) {
        case Seen::link: return text(kCopyLink);
        case Seen::folder: return text(kCopyFolder);
        case Seen::not_a_file: return text(kCopyNotAFile);
        case Seen::another_users: return text(kCopyAnotherUsers);
        case Seen::other_bytes: return text(kCopyOtherBytes);
        case Seen::another_name: return text(kCopyAnotherName);
        case Seen::missing: break;  // said in a sentence of its own
    }
    return {};
}

// `beside_changed`: the other name was changed since that save, which is why this one is
// left as that save wrote it.
std::string name_outcome(const NameOutcome& name, bool beside_changed) {
    using What = NameOutcome::What;
    // Each sentence starts with the name's path; only left, copy_refused and kept_with_pair look
    // further into the outcome.
    switch (name.what) {
        case What::as_before: return name.name.string() + text(kAsBefore);
        case What::put_back: return name.name.string() + text(kPutBack);
        case What::removed: return name.name.string() + text(kRemoved);
        case What::left:
            // Four cases by whether the name stands and a copy exists: e.g. not standing with a
            // copy gives kGoneKeptAs followed by the copy path.
            if (!name.stands && name.copy.empty()) return name.name.string() + text(kGoneWhereNoneStood);
            if (!name.stands) return name.name.string() + text(kGoneKeptAs) + name.copy.string();
            if (name.copy.empty()) return name.name.string() + text(kLeftWhereNoneStood);
            return name.name.string() + text(kLeftAsItStands) + name.copy.string();
        case What::copy_refused:
            if (name.copy_seen == NameOutcome::CopySeen::missing) return name.name.string() + text(kCopyMissing);
            return name.name.string() + text(kCopyRefused) + copy_seen(name.copy_seen) + text(kCopyRefusedThen) +
                   name.copy.string();
        case What::kept_with_pair:
            // With no copy the sentence ends with a full stop; otherwise kEarlierKeptAs and the
            // copy's path follow.
            return name.name.string() + text(beside_changed ? kKeptBesideChanged : kKeptWithPair) +
                   (name.copy.empty() ? "." : text(kEarlierKeptAs) + name.copy.string());
    }
    return {};
}

std::string each_name(const std::vector<NameOutcome>& names) {
    // One left name marks the whole box: e.g. a picture left as changed beside a project file kept
    // with the pair makes the project file's sentence give the changed reason.
    const bool any_changed = std::any_of(names.begin(), names.end(),
                                         [](const NameOutcome& name) { return name.what == NameOutcome::What::left; });
    std::string lines;
    // Each name's sentence is its own paragraph; an empty list adds nothing.
    for (const NameOutcome& name : names) lines += "\n\n" + name_outcome(name, any_changed);
    return lines;
}

std::string pair_sentence(PairOnDisk pair) {
    switch (pair) {
        case PairOnDisk::as_before: return text(kWholeAsBefore);
        case PairOnDisk::as_saved: return text(kWholeAsSaved);
        case PairOnDisk::mixed: return text(kNotWhole);
        case PairOnDisk::changed_since: return text(kChangedSince);
        case PairOnDisk::neither: return text(kNeither);
        case PairOnDisk::no_project_file: return text(kNoProjectFile);
    }
    return {};
}

// The pair after a put-back that is done: where it is as before that save, and a touch before
// told it mixed or not judged, it says so.
std::string pair_sentence(const SaveReport& report) {
    // Without an earlier telling, the plain sentence for the pair; with one, mixed and every other
    // value get the as-told wording.
    if (!report.pair_told_earlier) return pair_sentence(report.pair);
    return text(report.pair == PairOnDisk::mixed ? kAsToldMixed : kAsToldChanged);
}

// The copies named to the user that stand beside the pair.
std::vector<std::filesystem::path> copies_named(const SaveReport& report) {
    // The kept files, then the copy of each left name that has one.
    std::vector<std::filesystem::path> copies = report.kept;
    for (const NameOutcome& name : report.left())
        if (!name.copy.empty()) copies.push_back(name.copy);
    return copies;
}

// A put-back that did not finish: why, what the pair's names hold, what is kept.
std::string put_back_not_done(const SaveReport& report) {
    // Reason, then the pair, then whether nothing changed, each name's outcome, and the files kept
    // until the next try.
    std::string lines = file_and_reason(report.put_back_failure) + pair_sentence(report.pair);
    if (!report.changed) lines += text(kNothingChanged);
    return lines + each_name(report.left()) + text(kKeptFiles) + files(report.kept);
}

void inform(const std::string& message) {
    // An empty message shows no box at all.
    if (message.empty()) return;
    platform::MESSAGEBOXQQ(message, text(kAttention), platform::MB_ICONINFORMATION);
}

// The sentences after the failure depend on the put-back: not done gives its own failure, done
// with no name left says nothing was saved, otherwise each left name and the pair.
void tell_save_failed(const SaveReport& report) {
    std::string after;
    // Where every left name lacks the save's bytes, kNothingOfThisSave precedes the names.
    if (!report.put_back_done)
        after = text(kNotPutBackEither) + put_back_not_done(report);
    else if (report.left().empty())
        after = text(kNothingSaved);
    else
        after = (report.holds_save_bytes() ? "" : text(kNothingOfThisSave)) + each_name(report.left()) +
                pair_sentence(report.pair);
    // The heading follows the failure: a read that failed, a name changed since it was relied on,
    // or else a write, which goes through warn_not_written with the path and reason apart.
    if (report.failure.reading)
        warn(kCouldNotRead, file_and_reason(report.failure) + after);
    else if (changed_since_relied_on(report.failure.why))
        warn(kProjectNotSaved, file_and_reason(report.failure) + after);
    else
        warn_not_written(report.failure.file.string(), reason(report.failure), after);
}

}  // namespace

// Said alone, with no file or reason, since the first telling gave them.
void tell_still_not_put_back() { warn(kStillNotPutBack); }

void warn_project_not_saved(const std::string& file, const std::string& reason) {
    // Refused before any write, so the files are said to be unchanged.
    warn_not_written(file, reason, text(kNothingSaved));
}

void tell_in_a_box(const SaveReport& report) {
    // A clear outcome and a pair found as told show no box here.
    switch (report.outcome) {
        case Outcome::clear: return;
        case Outcome::busy: warn(kBusy); return;
        case Outcome::record_refused:
            warn(kRecordRefused, file_and_reason(report.failure) + text(kNothingTouched));
            return;
        case Outcome::put_back:
            // A done put-back is only information; one that is not done is a warning with its
            // reason and what stays.
            if (report.put_back_done)
                inform(text(kDidNotFinish) + each_name(report.names) + pair_sentence(report));
            else
                warn(kNotPutBack, put_back_not_done(report));
            return;
        case Outcome::picture_kept:
            // The list of earlier files appears only where any were kept.
            inform(text(kPictureKept) + (report.kept.empty() ? "" : text(kBeforeKept) + files(report.kept)));
            return;
        case Outcome::save_failed: tell_save_failed(report); return;
        case Outcome::record_not_marked: {
            // Files staying are added only where report.kept names any.
            const std::string staying = report.kept.empty() ? "" : text(kStayMeanwhile) + files(report.kept);
            warn(report.told_not_written ? kToldNotWritten : kRecordNotMarked,
                 text(kTriesAgain) + file_and_reason(report.failure) + staying);
            return;
        }
        case Outcome::pair_as_told: return;  // said by the opening, in a line
    }
}

// A mixed pair found as told: per name that holds the save's bytes, its copy as the first box
// found it and what putting it back would replace; the told file, and what its removal does.
std::string way_out_of_mixed(const SaveReport& report) {
    // For each name that holds the save's bytes: the path, the copy it should have, that this copy
    // was refused, and what putting it back would replace. E.g. a project file name gets
    // kReplacesMarks, and the picture gets kReplacesPicture.
    std::string lines;
    for (const NameOutcome& name : report.names)
        lines += "\n\n" + name.name.string() + text(kHoldsSaveBytes) + name.copy.string() + text(kNoFileMade) +
                 name.name.string() + text(name.project_file ? kReplacesMarks : kReplacesPicture) + text(kWholeOnlyIfOld);
    // Then the told file's path and what removing it does; the copy sentence only where names were
    // listed.
    return lines + text(kToldUntilChanged) + report.told_file.string() + text(kRemovedOpensAsItStands) +
           (report.names.empty() ? "." : text(kCopyStays));
}

void tell_told_before(const SaveReport& report) {
    // A put-back still not done is told briefly and nothing else is said.
    if (report.outcome == Outcome::put_back && !report.put_back_done) {
        tell_still_not_put_back();
        return;
    }
    // Only a mixed pair or one changed since is told again at an opening; any other pair is
    // silent.
    if (report.pair != PairOnDisk::mixed && report.pair != PairOnDisk::changed_since) return;
    // A mixed pair found as told gets the full way out instead of the shorter reminder below.
    if (report.outcome == Outcome::pair_as_told && report.pair == PairOnDisk::mixed) {
        inform(text(kToldBefore) + pair_sentence(report.pair) + text(kNotOpened) + way_out_of_mixed(report));
        return;
    }
    // Otherwise a reminder with the pair, the not-opened note for mixed, any copies, and the told
    // file with the condition that ends the telling.
    const std::vector<std::filesystem::path> copies = copies_named(report);
    inform(text(kToldBefore) + pair_sentence(report.pair) + (report.pair == PairOnDisk::mixed ? text(kNotOpened) : "") +
           (copies.empty() ? "" : text(kKeptBeside) + files(copies)) +
           (report.told_file.empty() ? ""
                                     : text(report.picture_gone ? kToldUntilPicture : kToldUntil) +
                                           report.told_file.string()));
}

}  // namespace tessara

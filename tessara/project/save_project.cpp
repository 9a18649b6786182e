#include "tessara/project/save_project.h"

#include <unistd.h>

#include <cctype>

#include "platform/gui/desktop.h"
#include "platform/gui/drawing.h"
#include "platform/gui/menus.h"
#include "platform/runtime/system.h"
#include "platform/runtime/file_steps.h"
#include "platform/runtime/units.h"
#include "tessara/bilingual.h"
#include "tessara/command_routines.h"
#include "tessara/shell/command_stubs.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"
#include "tessara/shell/menus.h"
#include "tessara/export/point_lines.h"
#include "tessara/export/save_names.h"
#include "tessara/project/file_content.h"
#include "tessara/project/project_file.h"
#include "tessara/project/project_save.h"
#include "tessara/project/save_boxes.h"
#include "tessara/digitizing/screen_rebuild.h"
#include "tessara/export/calibration_checks.h"
#include "tessara/export/step_checks.h"
#include "tessara/digitizing/work_area.h"

namespace tessara {

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr Bilingual kImageNotSaved{"Houve um problema desconhecido: a imagem não foi salva!",
                                   "There was an unknown problem: the image was not saved"};
constexpr Bilingual kKeepProjectQuestion{
    "                   O projeto já existe! \n \n Você deseja MANTER o projeto existente?",
    "                  The project already exists! \n \n Do you want to MAINTAIN the existing "
    "project?"};
constexpr Bilingual kCalibrationNotSaved{
    "As marcas e os valores dos eixos não convertem pontos (as duas marcas de um eixo sobre um "
    "pixel, os eixos sobre uma linha, ou valores que o arquivo do projeto grava iguais): nada foi "
    "gravado, pois o projeto não poderia ser aberto de novo. Confira as marcas e os valores dos "
    "eixos, por favor!",
    "The axis marks and values cannot convert points (the two marks of one axis on one pixel, "
    "the axes along one line, or values the project file writes as one): nothing was saved, as "
    "the project could not be opened again. Please check the marks and the values of the axes!"};
constexpr Bilingual kProjectFileTaken{
    "O projeto salvo agora ocupou o arquivo de projeto de outro bitmap, que já não tem um arquivo "
    "de projeto próprio:\n\n",
    "The project just saved took the project file of another bitmap, which no longer has a "
    "project file of its own:\n\n"};
constexpr Bilingual kDatEnding{
    "O nome não pode terminar em \"dat\": essa terminação é a do arquivo do projeto. Escolha "
    "outro nome, por favor!",
    "The name cannot end in \"dat\": that ending belongs to the project file. Please choose "
    "another name!"};

// The dialog's file name, kept from one Save Project to the next.
std::string file_name_buffer;

// The bitmap file the marks on screen were placed on, as Step 1 read it or a save wrote it,
// and what its project file held when this program last read or wrote it (nothing for a new
// project).
struct PictureShown {
    fs::path file;
    std::string digest, bytes;
    std::optional<std::string> project_file;
};
std::optional<PictureShown> picture_shown;

// What is kept of the picture shown, where it is that of the bitmap named as shown.
const PictureShown* kept_picture() {
    const bool kept = picture_shown && picture_shown->file == resolve_name(DIGITIZING_STATE.BITMAP_PATH);
    return kept ? &*picture_shown : nullptr;
}

std::optional<std::string> digest_shown() {
    const PictureShown* kept = kept_picture();
    return kept ? std::optional<std::string>(kept->digest) : std::nullopt;
}

// The picture the marks were placed on, drawn without them. Where another program has put
// another picture under its name since, that picture is not the one the marks belong to: the
// bytes kept are drawn instead, from a temporary file beside it. `to_be_saved`: the drawing
// becomes the project bitmap, so the bytes kept are drawn whatever the file seems to hold (a
// file system may keep a rewritten file's identity); else a file that seems to hold them is
// drawn. 0, or the load's status.
int repaint_picture_shown(bool to_be_saved) {
    const PictureShown* shown = kept_picture();
    if (!shown || (!to_be_saved && guessed_file_digest(shown->file) == shown->digest)) return repaint_work_area();
    TemporaryFile kept;
    if (make_temporary_file(shown->file, kept) != 0 || write_and_sync(kept.fd.get(), shown->bytes) != 0) {
        if (!kept.name.empty()) ::unlink(kept.name.c_str());
        return repaint_work_area();
    }
    const int status = LOADIMAGE(kept.name.string(), 2, 67);
    ::unlink(kept.name.c_str());
    picture_file_changed(kept.name.string());
    CHANGEDIRQQ(DIGITIZING_STATE.START_DIRECTORY);
    draw_frame_lines();
    return status;
}

void set_menus(int flag) {
    for (int menu = kFileMenu; menu <= kHelpMenu; ++menu) MODIFYMENUFLAGSQQ(menu, 0, flag);
}

// Such a name would give the project file the picture's own name.
bool ends_in_dat(const std::string& name) {
    if (name.size() < 3) return false;
    std::string ending = name.substr(name.size() - 3);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == "dat";
}

// The new pair takes its place by renames, which need only the folder's permission: a
// write-protected bitmap or project file is refused first, as any other replacement is.
bool pair_may_be_replaced(const std::string& bitmap_name) {
    for (const std::string& name : {bitmap_name, project_file_name(bitmap_name)}) {
        std::string reason;
        if (!can_be_replaced(name, reason)) {
            warn_project_not_saved(name, reason);
            return false;
        }
    }
    return true;
}

// The work area as the new project bitmap and the project file beside it, put in place as a
// pair (project_save.h).
bool save_new_project(const std::string& name, const PairSeen& seen) {
    // The check opens a replacement in the pair's folder, which also removes what an earlier
    // killed save left there under temporary names.
    if (!pair_may_be_replaced(name)) return false;
    const std::string bitmap = image_as_bitmap(2, 67, 1179, 889);
    if (bitmap.empty()) {
        warn_project_not_saved(name, "");
        return false;
    }
    const std::string project_file = project_file_text();
    const bool saved = save_project_pair(name, seen, bitmap, project_file, tell_in_a_box);
    picture_file_changed(name);
    if (saved) picture_shown = PictureShown{resolve_name(name), bytes_digest(bitmap), bitmap, bytes_digest(project_file)};
    return saved;
}

// The project file alone, beside the bitmap shown, which must still be the picture the marks
// were placed on, and the project file what this program last read or wrote, when the save
// runs.
void save_project_file_beside_picture(const std::string& name) {
    if (!pair_may_be_replaced(name)) return;
    const PictureShown* shown = kept_picture();
    const SavingAgain again{shown ? shown->digest : "", shown ? shown->project_file.value_or("") : ""};
    const std::string project_file = project_file_text();
    if (save_project_file(name, again, project_file, tell_in_a_box) && shown)
        picture_shown->project_file = bytes_digest(project_file);
}

// The project file's bytes now, as SHA-256: nothing where it holds no regular file.
std::optional<std::string> project_file_digest(const std::string& bitmap_name) {
    const std::optional<std::string> bytes = file_bytes(resolve_name(project_file_name(bitmap_name)));
    return bytes ? std::optional<std::string>(bytes_digest(*bytes)) : std::nullopt;
}

// The chosen bitmap is the picture on screen, under its own name, it still seems to hold the
// bytes the marks were placed on, and its project file holds what this program last read or
// wrote there: only the project file needs writing (the save reads both again under its lock).
bool saving_again(const std::string& chosen) {
    const PictureShown* shown = kept_picture();
    if (DIGITIZING_STATE.PROJECT_NAMED == 0 || !shown || !shown->project_file) return false;
    if (resolve_name(chosen) != resolve_name(DIGITIZING_STATE.BITMAP_PATH)) return false;
    return guessed_file_digest(resolve_name(chosen)) == shown->digest &&
           project_file_digest(chosen) == shown->project_file;
}

// The other bitmaps of the folder whose project file is the chosen name's (graph.png beside
// graph.bmp): a file whose bytes begin as a BMP's, under a name whose project file it is.
std::vector<std::string> other_bitmaps_of_project(const std::string& chosen) {
    std::vector<std::string> bitmaps;
    const fs::path chosen_path = resolve_name(chosen);
    const std::string project_file = project_file_name(chosen_path.filename().string());
    std::error_code error;
    for (fs::directory_iterator it(chosen_path.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name == chosen_path.filename().string() || name == project_file || project_file_name(name) != project_file)
            continue;
        const std::optional<std::string> bytes = file_bytes(it->path());
        if (bytes && bytes->starts_with("BM")) bitmaps.push_back(it->path().string());
    }
    return bitmaps;
}

// A save under this name would replace a project that is not the one on screen: its bitmap,
// or a project file that another bitmap of it shares (graph.png beside graph.bmp).
bool replaces_another_project(const std::string& chosen) {
    if (file_exists(chosen)) return true;
    const std::string project_file = project_file_name(chosen);
    if (!file_exists(project_file)) return false;
    return DIGITIZING_STATE.PROJECT_NAMED == 0 ||
           resolve_name(project_file) != resolve_name(project_file_name(DIGITIZING_STATE.BITMAP_PATH));
}

// Each other bitmap whose project file the save replaced has none of its own now: said by name.
void tell_project_files_taken(const std::string& saved, const std::vector<std::string>& losing) {
    const std::string project_file = resolve_name(project_file_name(saved)).string();
    for (const std::string& bitmap : losing) warn(kProjectFileTaken, bitmap + "\n(" + project_file + ")");
}

}  // namespace

void note_picture_shown(const std::string& bitmap_path, std::optional<std::string> project_file_read) {
    const fs::path file = resolve_name(bitmap_path);
    const std::optional<std::string> bytes = file_bytes(file);
    picture_shown.reset();
    if (!bytes) return;
    picture_shown = PictureShown{file, bytes_digest(*bytes), *bytes, std::move(project_file_read)};
}

std::optional<ProjectName> SAVE2() {
    const std::string projects = DIGITIZING_STATE.START_DIRECTORY + "\\TB\\Projects\\";
    CHANGEDIRQQ(projects);
    FileDialogRequest request;
    request.initial_folder = projects;
    request.filters = {{"Bitmap Files", "*.bmp"}};
    request.default_extension = "bmp";
    SETTEXTCOLOR(0);

    if (DIGITIZING_STATE.PROJECT_NAMED == 0) {
        file_name_buffer.clear();
    } else {
        const std::string& proposed = DIGITIZING_STATE.BITMAP_PATH;
        const std::size_t separator = proposed.find_last_of("\\/");
        if (separator != std::string::npos) file_name_buffer = proposed.substr(separator + 1);
    }
    for (;;) {
        request.file_name = file_name_buffer;
        const std::optional<std::string> chosen = save_file_dialog(request);
        if (!chosen) return std::nullopt;
        file_name_buffer = *chosen;
        if (ends_in_dat(*chosen)) {
            warn(kDatEnding);
            continue;
        }
        // The picture shown counts only under its own name: a save of it under another name
        // writes it there anew.
        const bool shown = resolve_name(*chosen) == resolve_name(DIGITIZING_STATE.BITMAP_PATH);
        const SaveReport touch = settle_project(*chosen, tell_in_a_box, shown ? digest_shown() : std::nullopt);
        if (touch.outcome != Outcome::clear) picture_file_changed(*chosen);
        if (touch.outcome == Outcome::put_back && !touch.put_back_done && touch.told_before) tell_still_not_put_back();
        if (touch.outcome == Outcome::busy || touch.outcome == Outcome::record_refused ||
            (touch.outcome == Outcome::put_back && !touch.put_back_done))
            continue;
        // The bitmap under the name is still the picture the marks were placed on, and its
        // project file what this program last read or wrote: the marks go beside it, with no
        // question, as promised when a stopped save's picture was kept.
        if (saving_again(*chosen)) return ProjectName{*chosen, true, {}, {}};
        // What the keep question is about, read before it is asked: the save replaces only that.
        PairSeen seen = pair_seen(*chosen);
        std::vector<std::string> losing;
        if (replaces_another_project(*chosen)) {
            if (keep_existing(kKeepProjectQuestion)) continue;
            if (file_exists(project_file_name(*chosen))) losing = other_bitmaps_of_project(*chosen);
        } else if (!can_be_created_or_warn(*chosen)) {
            continue;
        }
        DIGITIZING_STATE.PROJECT_NAMED = 1;
        return ProjectName{*chosen, false, losing, std::move(seen)};
    }
}

void S_IMAGEM(bool& checked) {
    checked = true;
    set_menus(MENU_GREYED);
    if (const Bilingual* message = missing_step_message()) {
        SOM(" ");
        warn(*message);
        set_menus(MENU_ENABLED);
        return;
    }
    // Step 1 opens a project file by the rule the axis marks were placed by: a project that would
    // not open again is not written (a NaN or an infinity among the values; an accepted axis
    // mark the adjustment moved onto the line of the others).
    if (const CalibrationFault fault = saved_calibration_fault(DIGITIZING_STATE); fault.part != CalibrationFault::Part::none) {
        warn(fault.limits == LimitsFault::not_finite ? kValuesNotFinite : kCalibrationNotSaved);
        set_menus(MENU_ENABLED);
        return;
    }
    // Nor a point a click would refuse (one a project saved before clicks were judged may hold),
    // judged with the axis values as the project file holds them: seven digits may carry a point
    // near the largest float past it, and the project reopened could be saved no more.
    if (!points_savable_or_warn(as_saved(calibration_of(DIGITIZING_STATE)))) {
        set_menus(MENU_ENABLED);
        return;
    }
    const std::optional<ProjectName> choice = SAVE2();
    CHANGEDIRQQ(DIGITIZING_STATE.START_DIRECTORY);
    if (!choice) {
        set_menus(MENU_ENABLED);
        return;
    }
    // The picture alone: marks drawn beside a smaller picture go with the background.
    SETCOLORRGB(kWindowBackground);
    fill_rectangle(2, 67, 1179, 889);
    bool saved_as_new = false;
    if (repaint_picture_shown(!choice->same) != 0) {
        warn(kImageNotSaved);  // the picture's file is gone: no image without marks to save
    } else if (choice->same) {
        save_project_file_beside_picture(choice->name);
    } else if (save_new_project(choice->name, choice->seen)) {
        DIGITIZING_STATE.BITMAP_PATH = choice->name;
        REFAZ_TELA(1);
        saved_as_new = true;
    }
    repaint_picture_shown(false);
    draw_all_marks();
    if (saved_as_new) tell_project_files_taken(choice->name, choice->bitmaps_losing_project_file);
    set_menus(MENU_ENABLED);
}

}  // namespace tessara

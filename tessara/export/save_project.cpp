#include "tessara/export/save_project.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "platform/gui/desktop.h"
#include "platform/gui/drawing.h"
#include "platform/gui/menus.h"
#include "platform/runtime/replacement_temporaries.h"
#include "platform/runtime/system.h"
#include "platform/runtime/units.h"
#include "tessara/bilingual.h"
#include "tessara/command_routines.h"
#include "tessara/shell/command_stubs.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"
#include "tessara/shell/menus.h"
#include "tessara/export/point_lines.h"
#include "tessara/export/project_file.h"
#include "tessara/export/save_names.h"
#include "tessara/digitizing/screen_rebuild.h"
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
constexpr Bilingual kDatEnding{
    "O nome não pode terminar em \"dat\": essa terminação é a do arquivo do projeto. Escolha "
    "outro nome, por favor!",
    "The name cannot end in \"dat\": that ending belongs to the project file. Please choose "
    "another name!"};

// What the write-failure warning says is on disk.
constexpr Bilingual kNothingSaved{
    "\n\nNada foi gravado: os arquivos no disco continuam como estavam.",
    "\n\nNothing was saved: the files on disk are as they were."};
constexpr Bilingual kNewDataBesideOldBitmap{
    "\n\nO novo arquivo do projeto ficou ao lado do bitmap antigo: o projeto no disco não está "
    "completo.",
    "\n\nThe new project file stands beside the old bitmap: the project on disk is not whole."};

// The dialog's file name, kept from one Save Project to the next.
std::string file_name_buffer;

std::function<void()> before_renames_hook;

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

void warn_not_saved(const std::string& file, const std::string& reason, const Bilingual& on_disk) {
    const auto disk = in_language(on_disk, DIGITIZING_STATE.LANGUAGE_CODE);
    warn_not_written(file, reason, disk.value_or(""));
}

// The axis values go into the project file as they are: a NaN or an infinity there would give
// a project that cannot be opened again.
bool axis_values_finite() {
    const DigitizingState& s = DIGITIZING_STATE;
    return std::isfinite(s.XMIN) && std::isfinite(s.XMAX) && std::isfinite(s.YMIN) &&
           std::isfinite(s.YMAX);
}

// Only the project file, safely replaced.
void write_project_file(const std::string& bitmap_name) {
    const std::string name = project_file_name(bitmap_name);
    std::string reason;
    if (!write_lines(name, project_records(), reason)) warn_not_saved(name, reason, kNothingSaved);
}

void remove_quietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// A project's two files: as chosen, the new ones under temporary names beside them, and the old
// project file kept aside until the new pair stands. The three are named as the platform's
// temporaries, so that what a killed save leaves is removed at the next program's first save
// in that folder.
struct ProjectPair {
    std::string bitmap_name;
    std::string data_name;
    fs::path bitmap, data, new_bitmap, new_data, old_data;

    explicit ProjectPair(const std::string& name)
        : bitmap_name(name), data_name(project_file_name(name)), bitmap(resolve_name(bitmap_name)),
          data(resolve_name(data_name)), new_bitmap(replacement_temporary(bitmap)),
          new_data(replacement_temporary(data)), old_data(replacement_temporary(data)) {}
    void drop_new_files() const {
        remove_quietly(new_bitmap);
        remove_quietly(new_data);
    }
};

// Both new files are complete: the project file takes its place, then the bitmap. When the
// bitmap cannot, the old project file comes back, so the old pair stays whole.
bool put_in_place(const ProjectPair& pair) {
    std::error_code error;
    const bool had_data = fs::is_regular_file(pair.data, error);
    error.clear();  // a missing project file is no failure
    if (had_data) fs::copy_file(pair.data, pair.old_data, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(pair.new_data, pair.data, error);
    if (error) {
        pair.drop_new_files();
        remove_quietly(pair.old_data);
        warn_not_saved(pair.data_name, error.message(), kNothingSaved);
        return false;
    }
    fs::rename(pair.new_bitmap, pair.bitmap, error);
    if (!error) {
        remove_quietly(pair.old_data);
        return true;
    }
    const std::string reason = error.message();
    if (had_data)
        fs::rename(pair.old_data, pair.data, error);
    else
        fs::remove(pair.data, error);
    pair.drop_new_files();
    warn_not_saved(pair.bitmap_name, reason, error ? kNewDataBesideOldBitmap : kNothingSaved);
    return false;
}

// The new pair takes its place by renames, which need only the folder's permission: a
// write-protected bitmap or project file is refused first, as any other replacement is.
bool pair_may_be_replaced(const ProjectPair& pair) {
    for (const std::string* name : {&pair.bitmap_name, &pair.data_name}) {
        std::string reason;
        if (!can_be_replaced(*name, reason)) {
            warn_not_saved(*name, reason, kNothingSaved);
            return false;
        }
    }
    return true;
}

// The work area into a new project bitmap and the project file, both under temporary names;
// they take the chosen names only once both are complete.
bool save_new_project(const std::string& name) {
    const ProjectPair pair(name);
    // The check opens a replacement in the pair's folder, which also removes what an earlier
    // killed save left there.
    if (!pair_may_be_replaced(pair)) return false;
    if (SAVEIMAGE(pair.new_bitmap.string(), 2, 67, 1179, 889) != 0) {
        const std::string reason = last_save_image_failure_reason();
        pair.drop_new_files();
        warn_not_saved(pair.bitmap_name, reason, kNothingSaved);
        return false;
    }
    std::string reason;
    if (!write_lines(pair.new_data.string(), project_records(), reason)) {
        pair.drop_new_files();
        warn_not_saved(pair.data_name, reason, kNothingSaved);
        return false;
    }
    if (before_renames_hook) before_renames_hook();
    return put_in_place(pair);
}

}  // namespace

void set_before_project_renames_hook(std::function<void()> hook) {
    before_renames_hook = std::move(hook);
}

std::optional<ProjectName> SAVE2() {
    const std::string projects = DIGITIZING_STATE.START_DIRECTORY + "\\TB\\Projects\\";
    CHANGEDIRQQ(projects);
    FileDialogRequest request;
    request.initial_folder = projects;
    request.filters = {{"Bitmap Files", "*.bmp"}};
    request.default_extension = "bmp";
    SETTEXTCOLOR(0);

    std::string proposed;
    if (DIGITIZING_STATE.PROJECT_NAMED == 0) {
        file_name_buffer.clear();
    } else {
        proposed = DIGITIZING_STATE.BITMAP_PATH;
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
        if (*chosen == proposed) return ProjectName{*chosen, true};
        if (file_exists(*chosen)) {
            if (keep_existing(kKeepProjectQuestion)) continue;
        } else if (!can_be_created_or_warn(*chosen)) {
            continue;
        }
        DIGITIZING_STATE.PROJECT_NAMED = 1;
        return ProjectName{*chosen, false};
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
    if (!axis_values_finite()) {
        warn(kValuesNotFinite);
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
    if (repaint_work_area() != 0) {
        warn(kImageNotSaved);  // the picture's file is gone: no image without marks to save
    } else if (choice->same) {
        write_project_file(choice->name);
    } else if (save_new_project(choice->name)) {
        DIGITIZING_STATE.BITMAP_PATH = choice->name;
        REFAZ_TELA(1);
    }
    repaint_work_area();
    draw_all_marks();
    set_menus(MENU_ENABLED);
}

}  // namespace tessara

/*
 * Runs the Save Project command. S_IMAGEM greys the menus and checks the digitizing steps, and
 * SAVE2 then asks for a bitmap name until the user cancels or picks an acceptable one. The picture
 * alone is redrawn and saved, either as its project file only (the current bitmap) or as a new
 * bitmap plus project file. Every path out re-enables the menus.
 */
#include "tessara/save_project.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/gui/desktop.h"
#include "platform/gui/drawing.h"
#include "platform/gui/menus.h"
#include "platform/runtime/system.h"
#include "platform/runtime/units.h"
#include "tessara/bilingual.h"
#include "tessara/command_routines.h"
#include "tessara/command_stubs.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"
#include "tessara/menus.h"
#include "tessara/point_lines.h"
#include "tessara/program_texts.h"
#include "tessara/project_file.h"
#include "tessara/save_names.h"
#include "tessara/screen_rebuild.h"
#include "tessara/step_checks.h"
#include "tessara/work_area.h"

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

// The dialog's file name, kept from one Save Project to the next.
std::string file_name_buffer;

void set_menus(int flag) {
    for (int menu = kFileMenu; menu <= kHelpMenu; ++menu) MODIFYMENUFLAGSQQ(menu, 0, flag);
}

// Such a name would give the project file the picture's own name.
bool ends_in_dat(const std::string& name) {
    // "Fig.DAT" counts too: its project file would be "Fig.dat".
    if (name.size() < 3) return false;
    std::string ending = name.substr(name.size() - 3);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == "dat";
}

bool write_project_file(const std::string& bitmap_name) {
    return write_text_file(project_file_name(bitmap_name), project_records());
}

// The work area into a new project bitmap beside the chosen name, then the project file; the
// bitmap takes the chosen name only once the project file is complete.
bool save_new_project(const std::string& name) {
    const fs::path target = resolve_name(name);
    // Beside the target, so the rename stays in one folder: "fig1.bmp" is first written as
    // ".fig1.bmp.new".
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".new");
    std::error_code error;
    if (SAVEIMAGE(temporary.string(), 2, 67, 1179, 889) != 0) {
        fs::remove(temporary, error);
        warn(kImageNotSaved);
        return false;
    }
    // The project file is written under its final name before the rename, so the bitmap's chosen
    // name keeps whatever it held until both files exist.
    if (!write_project_file(name)) {
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        warn(kCouldNotWrite, name);
        return false;
    }
    return true;
}

}  // namespace

std::optional<ProjectName> SAVE2() {
    // The current directory becomes the projects folder; S_IMAGEM changes it back once the dialog
    // closes.
    const std::string projects = DIGITIZING_STATE.START_DIRECTORY + "\\TB\\Projects\\";
    CHANGEDIRQQ(projects);
    FileDialogRequest request;
    request.initial_folder = projects;
    request.filters = {{"Bitmap Files", "*.bmp"}};
    request.default_extension = "bmp";
    SETTEXTCOLOR(0);

    std::string proposed;
    // With no project named, proposed stays empty and the buffer is cleared; otherwise the dialog
    // opens on the current bitmap's file name.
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
        // Each rejected choice loops back with the dialog showing it, since the buffer already
        // holds it.
        if (ends_in_dat(*chosen)) {
            warn(kDatEnding);
            continue;
        }
        // The current bitmap chosen again: no existence question is asked, and only its project
        // file is rewritten.
        if (*chosen == proposed) return ProjectName{*chosen, true};
        // An existing file is replaced only if the user declines to keep it; a new name must be
        // creatable.
        if (file_exists(*chosen)) {
            if (keep_existing(kKeepProjectQuestion)) continue;
        } else if (!can_be_created(*chosen)) {
            warn(kCouldNotWrite, *chosen);
            continue;
        }
        DIGITIZING_STATE.PROJECT_NAMED = 1;
        return ProjectName{*chosen, false};
    }
}

void S_IMAGEM(bool& checked) {
    checked = true;
    // Menus stay greyed through the dialog and the save; each return below re-enables them.
    set_menus(MENU_GREYED);
    if (const Bilingual* message = missing_step_message()) {
        SOM(" ");
        warn(*message);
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
        // Only after both files land does the program take the new name as its bitmap and rebuild
        // the screen.
        DIGITIZING_STATE.BITMAP_PATH = choice->name;
        REFAZ_TELA(1);
    }
    // Whatever happened, the work area is repainted and the marks redrawn over it, undoing the
    // blank background drawn above.
    repaint_work_area();
    draw_all_marks();
    set_menus(MENU_ENABLED);
}

}  // namespace tessara

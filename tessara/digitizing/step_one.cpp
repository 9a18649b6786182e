// Command 1, Step 1: a new project on a bitmap, or a saved project reopened with its marks.
#include "tessara/digitizing/step_one.h"

#include <array>
#include <optional>
#include <string>

#include "platform/gui/desktop.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/drawing.h"
#include "platform/runtime/system.h"
#include "tessara/bilingual.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/command_routines.h"
#include "tessara/digitizing_state.h"
#include "tessara/drawing_steps.h"
#include "tessara/shell/editions.h"
#include "tessara/digitizing/mark_table.h"
#include "tessara/digitizing/pixel_to_value.h"
#include "tessara/project/project_file.h"
#include "tessara/project/project_save.h"
#include "tessara/project/save_boxes.h"
#include "tessara/project/save_project.h"
#include "tessara/resources/resources.h"
#include "tessara/digitizing/screen_rebuild.h"
#include "tessara/shell/settings_files.h"
#include "tessara/shell/start_screens.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/digitizing/step_texts.h"
#include "tessara/digitizing/work_area.h"

namespace tessara {

using namespace platform;

namespace {

enum class Project { fresh, saved };

constexpr Bilingual kCancelText{"&Cancelar", "&Cancel"};
constexpr Bilingual kGroupText{"Abrir Bitmap...", "Open Bitmap..."};
constexpr std::array<ControlText, 2> kProjectKindRadios{
    {{IDC_NEW_PROJECT, {"Novo Projeto", "New Project"}},
     {IDC_EXISTING_PROJECT, {"Projeto existente", "Existing Project"}}}};

// The warnings for a bitmap that was not drawn, by why it was refused.
constexpr Bilingual kTooLarge{
    "  Falha ao carregar o bitmap! Se o bitmap for maior que\n1170x820 (em pixels), reduza as "
    "suas dimensões.",
    "  Failed to load the bitmap! If the bitmap is greater than 1170x820 (in pixels), reduce "
    "its dimensions."};
// A bitmap that did not open: why follows, as it follows a project file that did not open.
constexpr Bilingual kCannotOpen{"  Falha ao carregar o bitmap! ", "  Failed to load the bitmap! "};
constexpr Bilingual kNotAPicture{
    "  Falha ao carregar o bitmap! O arquivo não é uma imagem que este programa consiga ler.",
    "  Failed to load the bitmap! The file is not a picture this software can read."};
constexpr Bilingual kNotBmp{"  Falha ao carregar o bitmap! O arquivo não é um arquivo BMP.",
                            "  Failed to load the bitmap! The file is not a BMP file."};
constexpr Bilingual kDamaged{"  Falha ao carregar o bitmap! O arquivo está incompleto ou danificado.",
                             "  Failed to load the bitmap! The file is cut off or damaged."};
constexpr Bilingual kRemainingPoints{"Clique nos pontos restantes...",
                                     "Click on the remaining points"};

constexpr std::int32_t kToolbarGrey = 0xC0C0C0;

void set_language_text(Dialog& dlg, int control, const Bilingual& text) {
    if (const auto chosen = in_language(text, DIGITIZING_STATE.LANGUAGE_CODE))
        DLGSET(dlg, control, *chosen);
}

// Dialog 114; nothing when it is cancelled.
std::optional<Project> ask_project_kind() {
    Dialog dlg;
    DLGINIT(IDD_BITMAP, dlg);
    set_language_text(dlg, IDCANCEL, kCancelText);
    set_language_text(dlg, IDC_BITMAP_GROUP, kGroupText);
    for (const ControlText& radio : kProjectKindRadios) set_language_text(dlg, radio.control, radio.text);
    const int closed_with = DLGMODAL(dlg);
    bool fresh = false;
    DLGGET(dlg, IDC_NEW_PROJECT, fresh);
    DLGUNINIT(dlg);
    if (closed_with == IDCANCEL) return std::nullopt;
    return fresh ? Project::fresh : Project::saved;
}

std::string starting_folder(Project project) {
    if (project == Project::fresh) return read_last_folder_file();
    return DIGITIZING_STATE.START_DIRECTORY + "\\TB\\Projects";
}

// The open dialog in the starting folder, which is current only while it is shown.
std::optional<std::string> choose_bitmap(const std::string& folder) {
    CHANGEDIRQQ(folder);
    FileDialogRequest request;
    request.initial_folder = folder;
    request.filters = {{"Bitmap Files", "*.bmp"}};
    request.default_extension = "bmp";
    std::optional<std::string> chosen = open_file_dialog(request);
    CHANGEDIRQQ(DIGITIZING_STATE.START_DIRECTORY);
    return chosen;
}

// The folder of a bitmap chosen for a new project starts the next one. The dialogs give "/"
// paths, so either separator ends the folder.
void remember_folder(const std::string& bitmap_path) {
    const auto separator = bitmap_path.find_last_of("\\/");
    if (separator == std::string::npos) return;
    write_last_folder_file(bitmap_path.substr(0, separator + 1));
}

// The rebuilt window with the work area, the bands and the two upper boxes painted over.
void rebuild_window() {
    const int ox = DIGITIZING_STATE.OFFSET_X;
    REFAZ_TELA(1);
    SETCOLORRGB(kWindowBackground);
    fill_rectangle(0, 55, 2000, 1500);
    SETCOLORRGB(DIGITIZING_STATE.BAND_COLOR);
    fill_rectangle(0, 31, 2000, 53);
    SETCOLORRGB(0x000000);
    draw_line(0, 54, 2000, 54);
    SETCOLORRGB(kToolbarGrey);
    fill_rectangle(ox + 2, 5, ox + 155, 25);
    fill_rectangle(ox + 595, 5, ox + 751, 25);
}

// The warning that says why the bitmap was not drawn; the size advice where no cause is known.
void warn_of_refusal(const PictureLoadResult& load) {
    switch (load.refusal) {
        case PictureRefusal::cannot_open: warn(kCannotOpen, could_not_open(load.reason)); return;
        case PictureRefusal::not_bmp: warn(kNotBmp); return;
        case PictureRefusal::not_a_picture: warn(kNotAPicture); return;
        case PictureRefusal::damaged: warn(kDamaged); return;
        case PictureRefusal::too_large:
        case PictureRefusal::none: warn(kTooLarge); return;
    }
}

void show_load_failure() {
    warn_of_refusal(last_bitmap_load());
    DIGITIZING_STATE.BITMAP_LOADED = 0;
    if (current_edition() == Edition::standalone) draw_empty_logo_screen();
}

void start_new_project() {
    DigitizingState& s = DIGITIZING_STATE;
    s.MARK_COUNT = 0;
    clear_mark_table(s);
    s.BITMAP_LOADED = 1;
    s.XY_OPTIONS_KEPT = 0;
    s.LAST_CLICK_TIME = 0.0f;
    s.PROJECT_NAMED = 0;
    warn(kXminPrompt);
}

// The project checked before Step 1 took anything on the picture, its marks drawn, its points
// converted, the four boxes.
void open_saved_project(const SavedProject& project) {
    DigitizingState& s = DIGITIZING_STATE;
    take_saved_project(project, s);
    const int n = s.MARK_COUNT;
    draw_all_marks();
    draw_scale_box(-2);
    draw_pixel_box(n, s.MARK_X(n), s.MARK_Y(n));
    draw_angle_box(axis_angles(calibration_of(s)));
    convert_marks(5, n, s);
    draw_value_box(n);
    warn(kRemainingPoints);
    s.BITMAP_LOADED = 1;
    s.XY_OPTIONS_KEPT = 0;
    // Far enough before any timer reading that the first click is never refused.
    s.LAST_CLICK_TIME = -10.0f;
    s.PROJECT_NAMED = 1;
}

}  // namespace

std::span<const ControlText> project_kind_dialog_labels() {
    return kProjectKindRadios;
}

void NOVO_DLG() {
    const std::optional<Project> project = ask_project_kind();
    if (!project) return;
    const std::optional<std::string> chosen = choose_bitmap(starting_folder(*project));
    if (!chosen) return;
    // A save of this project that stopped part-way is put back before anything is read. A
    // new project reads only the picture, which is whole whatever the put-back could do (each
    // of the pair's files takes its place by a rename); an existing project is opened only as a
    // whole pair, and what a touch told of it before is said again in a line. Neither is read
    // while another program saves the project.
    const SaveReport touch = settle_project(*chosen, tell_in_a_box);
    if (touch.outcome != Outcome::clear) picture_file_changed(*chosen);
    if (touch.outcome == Outcome::busy) return;
    if (*project == Project::saved) {
        if (touch.told_before) tell_told_before(touch);
        if (touch.pair_mixed() || touch.outcome == Outcome::record_refused) return;
    }
    // A picture or a project file that will not load must not cost the user the work on
    // screen: each is refused before anything of it is taken, and the session stays as a
    // Cancel leaves it. The project file is read once: what was checked is what is taken.
    const PictureLoadResult check = check_work_area_picture(*chosen);
    if (check.refusal != PictureRefusal::none) {
        warn_of_refusal(check);
        return;
    }
    ProjectReading saved;
    if (*project == Project::saved) {
        saved = read_saved_project(*chosen);
        if (saved.refusal) {
            warn(*saved.refusal, refusal_detail(saved, *chosen));
            return;
        }
    }
    DIGITIZING_STATE.BITMAP_PATH = *chosen;
    if (*project == Project::fresh) remember_folder(*chosen);
    rebuild_window();
    if (repaint_work_area() != 0) {  // the file changed since it was checked
        show_load_failure();
        return;
    }
    const bool digest_read = *project == Project::saved && !saved.digest.empty();
    note_picture_shown(*chosen, digest_read ? std::optional<std::string>(saved.digest) : std::nullopt);
    if (*project == Project::fresh)
        start_new_project();
    else
        open_saved_project(saved.project);
}

}  // namespace tessara

#include "tessara/export/save_data_file.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/system.h"
#include "platform/runtime/units.h"
#include "tessara/bilingual.h"
#include "tessara/export/check_dialog.h"
#include "tessara/command_routines.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/editions.h"
#include "tessara/digitizing/pixel_to_value.h"
#include "tessara/export/point_lines.h"
#include "tessara/shell/program_texts.h"
#include "tessara/export/save_names.h"
#include "tessara/digitizing/status_panel.h"
#include "tessara/export/step_checks.h"
#include "tessara/export/xy_data_dialog.h"

namespace tessara {

using namespace platform;

namespace {

constexpr int kFirstDataMark = 5;
constexpr int kHandOverWaitMs = 5000;
constexpr int kHandOverPauseMs = 100;

constexpr Bilingual kKeepFileQuestion{
    "                   O arquivo já existe! \n \n Você deseja MANTER o arquivo existente?",
    "                  The file already exists! \n \n Do you want to MAINTAIN the existent file?"};
constexpr Bilingual kHandOverName{
    "O nome \"dt_temp\" não pode ser usado nesta pasta: ele pertence ao arquivo de trabalho do "
    "programa. Escolha outro nome, por favor!",
    "The name \"dt_temp\" cannot be used in this folder: it belongs to the program's working "
    "file. Please choose another name!"};
constexpr Bilingual kResultsShown{
    "Os resultados serão mostrados no diretório \"Results\"! Clique \"OK\" para ver.",
    "The results will be shown in \"Results\" directory! Click \"OK\" to see."};

// The data file's name, kept from one command to the next.
std::string data_file_name;

std::function<void()> hand_over_written_hook;

std::string start_directory() { return DIGITIZING_STATE.START_DIRECTORY; }

std::string lower_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}


// The save dialog of the data file; the name of a file that may be written, or nothing on
// Cancel. An existing file stays untouched here: it is replaced only by the complete new one.
std::optional<std::string> SAVE1() {
    const std::string results = start_directory() + "\\Results\\";
    FileDialogRequest request;
    request.initial_folder = results;
    request.file_name = "Untitled";
    request.filters = {{"Text Files", "*.txt"}, {"All Files", "*.*"}};
    request.default_extension = "txt";
    for (;;) {
        CHANGEDIRQQ(results);
        const std::optional<std::string> chosen = save_file_dialog(request);
        // dt_temp and the marker tests belong to the start folder.
        CHANGEDIRQQ(start_directory());
        if (!chosen) return std::nullopt;
        request.file_name = *chosen;
        if (names_working_file(*chosen)) {
            warn(kHandOverName);
            continue;
        }
        if (file_exists(*chosen)) {
            if (keep_existing(kKeepFileQuestion)) continue;
            return chosen;
        }
        if (!can_be_created_or_warn(*chosen)) continue;
        return chosen;
    }
}

void write_data_file(const std::string& name, const XyDataChoice& choice,
                     const std::vector<std::string>& lines) {
    std::vector<std::string> file_lines{data_file_header(choice.tab)};
    file_lines.insert(file_lines.end(), lines.begin(), lines.end());
    const bool written = write_text_file(name, file_lines);
    DELFILESQQ(kHandOverFile);
    if (!written) return;
    warn(kResultsShown);
    CHANGEDIRQQ(start_directory());
    open_document("Results");
    CHANGEDIRQQ(start_directory());
}

// The host program takes dt_temp once this program has ended. Waits, with pauses, until the file
// opens; gives up after a few seconds rather than spin for ever.
void hand_over() {
    if (hand_over_written_hook) hand_over_written_hook();
    for (int waited = 0; !marker_present(kHandOverFile); waited += kHandOverPauseMs) {
        if (waited >= kHandOverWaitMs) {
            warn_not_written(kHandOverFile, "");
            return;
        }
        SLEEPQQ(kHandOverPauseMs);
    }
    SETEXITQQ(QWIN_EXITNOPERSIST);
    EXIT(0);
}

}  // namespace

bool names_working_file(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path chosen = fs::weakly_canonical(fs::absolute(resolve_name(name), error), error);
    const fs::path start =
        fs::weakly_canonical(fs::absolute(resolve_name(start_directory()), error), error);
    return chosen.parent_path() == start &&
           lower_case(chosen.filename().string()) == lower_case(kHandOverFile);
}

void set_hand_over_written_hook(std::function<void()> hook) {
    hand_over_written_hook = std::move(hook);
}

bool convert_points() {
    const int n = DIGITIZING_STATE.MARK_COUNT;
    convert_marks(kFirstDataMark, n);
    std::vector<std::string> lines;
    for (int i = kFirstDataMark; i <= n; ++i)
        lines.push_back(point_line(DIGITIZING_STATE.VALUE_X(i), DIGITIZING_STATE.VALUE_Y(i)));
    return write_text_file(kHandOverFile, lines);
}

namespace {

// The logarithms go into the lines only: the converted values stay what the marks give, as the
// value box and Undo show them.
DataValues saved_values(int i, const XyDataChoice& choice) {
    DataValues values{DIGITIZING_STATE.VALUE_X(i), DIGITIZING_STATE.VALUE_Y(i)};
    if (choice.log_x) values.x = std::log10(values.x);
    if (choice.log_y) values.y = std::log10(values.y);
    return values;
}

}  // namespace

std::vector<std::string> final_lines(const XyDataChoice& choice) {
    std::vector<std::string> lines;
    for (int i = kFirstDataMark; i <= DIGITIZING_STATE.MARK_COUNT; ++i) {
        const DataValues values = saved_values(i, choice);
        lines.push_back(final_line(point_line(values.x, values.y), choice.tab, choice.comma));
    }
    return lines;
}

void PP1_DLG() {
    if (const Bilingual* message = missing_step_message()) {
        warn(*message);
        return;
    }
    if (current_edition() != Edition::standalone) {
        PP1_DLG_1(data_file_name);
        return;
    }
    if (const std::optional<std::string> chosen = SAVE1()) {
        data_file_name = *chosen;
        PP1_DLG_1(data_file_name);
    }
    CHANGEDIRQQ(start_directory());
}

void PP1_DLG_1(const std::string& name) {
    if (const Bilingual* message = missing_step_message()) {
        warn(*message);
        return;
    }
    const std::optional<AxisCalibration> checked = run_check_dialog();
    if (!checked) return;
    // The values the Check dialog took are kept from its OK on, unless the save is refused here
    // for a point: then nothing changes. They stay also where the hand-over file cannot be
    // written or the xy Data dialog is cancelled.
    if (!points_savable_or_warn(*checked)) {
        DELFILESQQ(kHandOverFile);  // an earlier one must not pass for these points
        return;
    }
    store_check_values(*checked);
    const bool converted = convert_points();
    draw_value_box(DIGITIZING_STATE.MARK_COUNT);
    if (!converted) {
        DELFILESQQ(kHandOverFile);  // an earlier one must not pass for these points
        return;
    }

    const bool hosted = current_edition() != Edition::standalone;
    const XyDataChoice choice = run_xy_data_dialog(hosted);
    if (!choice.save) {
        DELFILESQQ(kHandOverFile);
        return;
    }
    const std::vector<std::string> lines = final_lines(choice);
    if (!write_text_file(kHandOverFile, lines)) {
        DELFILESQQ(kHandOverFile);
        return;
    }
    if (hosted)
        hand_over();
    else
        write_data_file(name, choice, lines);
}

}  // namespace tessara

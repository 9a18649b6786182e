#include "vektrum/graph/frame/settings_stage.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/drawing.h"
#include "platform/gui/menus.h"
#include "platform/runtime/list_io.h"
#include "platform/runtime/units.h"
#include "vektrum/graph/scaling/dropped_lines.h"
#include "vektrum/graph/frame/focus_refresh.h"
#include "vektrum/graph/graph_statics.h"
#include "vektrum/graph/scaling/point_files.h"
#include "vektrum/graph/window_state.h"
#include "vektrum/resources/resources.h"

namespace vektrum {

using platform::Dialog;
using platform::OpenMode;

namespace {

constexpr int kModelUnit = 14;
constexpr int kProbeUnit = 15;

void load_data_points() {
    // The first file of a full run: what an earlier run dropped has been said or is read again.
    forget_dropped_lines();
    const std::int32_t count =
        read_points_with_retries("GRAFIC1.DAT", GRAPH_SERIES.DATA_X, GRAPH_SERIES.DATA_Y);
    // A file that cannot be opened holds no point.
    GRAPH_SERIES.DATA_COUNT = count < 0 ? 0 : count;
}

// Line 1 of iteste.npa: two integers, the second the band choice; a failed read keeps it.
void read_band_choice(int* status) {
    std::int32_t unused = 0;
    std::int32_t band_choice = GRAPH_OPTIONS.PREDICTION_RANGE_FLAG;
    platform::read_list(kModelUnit, {&unused, &band_choice}, status);
    if (!status || *status == 0) GRAPH_OPTIONS.PREDICTION_RANGE_FLAG = band_choice;
}

// Line 2 whole into the model line; a failed read keeps it.
void read_model_line() {
    int status = 0;
    std::string line;
    if (platform::read_record(kModelUnit, line, &status)) GRAPH_TEXTS.WORK_TEXT = line;
}

void read_model_file() {
    int status = 0;
    platform::open_unit(kModelUnit, "iteste.npa", OpenMode::OpenOrCreate);
    read_band_choice(&status);
    read_model_line();
    platform::close_unit(kModelUnit);
}

void run_settings_dialog(Dialog& dlg, int& result) {
    platform::DLGINIT(IDD_SETTINGS, dlg);
    for (int box : {IDC_ERROR_BAR, IDC_BANDS, IDC_GRID, IDC_EXTRAPOLATE, IDC_COLOUR_LINES,
                    IDC_AXES_1TO1})
        platform::DLGSET(dlg, box, false);
    result = platform::DLGMODAL(dlg);
    focus_refresh();
    if (result == platform::IDCANCEL) return;
    auto checked = [&](int box) {
        bool value = false;
        platform::DLGGET(dlg, box, value);
        return value;
    };
    auto& o = GRAPH_OPTIONS;
    if (checked(IDC_ERROR_BAR)) o.ERROR_BAR_OPTION = 1;
    if (checked(IDC_BANDS)) o.UPPER_BAND_FLAG = o.LOWER_BAND_FLAG = 1;
    if (checked(IDC_GRID)) o.GRID_FLAG = 1;
    if (checked(IDC_EXTRAPOLATE)) o.EXTRAPOLATE_OPTION = 1;
    if (checked(IDC_COLOUR_LINES)) o.COLOUR_LINES_FLAG = 1;
    if (checked(IDC_AXES_1TO1)) AXES_1TO1_OPTION = 1;
}

// The first point of a function-only band curve, read as an existing file; the file is closed
// on every path.
bool band_curve_probe(const char* file, float& x, float& y) {
    int status = 0;
    platform::open_unit(kProbeUnit, file, OpenMode::Existing, &status);
    if (status != 0) return false;
    const bool read = read_point_with_retries(kProbeUnit, x, y);
    platform::close_unit(kProbeUnit, &status);
    return read;
}

void run_options_dialog(Dialog& dlg, int& result) {
    read_model_file();
    // The histogram test looks at the model line just read.
    const bool histogram = is_histogram_model(GRAPH_TEXTS.WORK_TEXT.view());
    platform::DLGINIT(IDD_OPTIONS, dlg);
    if (histogram)
        platform::DLGSET(dlg, IDC_OPTIONS_GRID, false, platform::DLG_ENABLE);
    else
        platform::DLGSET(dlg, IDC_OPTIONS_GRID, false);
    platform::DLGSET(dlg, IDC_OPTIONS_COLOUR_LINES, false);
    platform::DLGSET(dlg, IDC_OPTIONS_AXES_1TO1, false);
    result = platform::DLGMODAL(dlg);
    focus_refresh();
    if (result == platform::IDCANCEL) return;
    auto checked = [&](int box) {
        bool value = false;
        platform::DLGGET(dlg, box, value);
        return value;
    };
    auto& o = GRAPH_OPTIONS;
    if (checked(IDC_OPTIONS_GRID) && !histogram) o.GRID_FLAG = 1;
    if (checked(IDC_OPTIONS_COLOUR_LINES)) o.OPTIONS_COLOUR_LINES_FLAG = 1;
    if (checked(IDC_OPTIONS_AXES_1TO1)) AXES_1TO1_OPTION = 1;
    auto& s = GRAPH_SERIES;
    if (band_curve_probe("graf2sup.dat", s.UPPER_X(1), s.UPPER_Y(1))) o.UPPER_BAND_FLAG = 1;
    if (band_curve_probe("graf2inf.dat", s.LOWER_X(1), s.LOWER_Y(1))) o.LOWER_BAND_FLAG = 1;
}

// The menus as the main program leaves them at start, with the File and Graph titles enabled.
void restore_start_menus() {
    platform::MODIFYMENUFLAGSQQ(1, 0, platform::MENU_ENABLED);
    platform::MODIFYMENUFLAGSQQ(1, 1, platform::MENU_GREYED);
    platform::MODIFYMENUFLAGSQQ(1, 2, platform::MENU_GREYED);
    platform::MODIFYMENUFLAGSQQ(1, 3, platform::MENU_GREYED);
    platform::MODIFYMENUFLAGSQQ(3, 0, platform::MENU_ENABLED);
    platform::MODIFYMENUFLAGSQQ(3, 2, platform::MENU_GREYED);
    platform::MODIFYMENUFLAGSQQ(3, 3, platform::MENU_GREYED);
}

// Line 2's first 150 characters for the function line of the default texts file.
void read_formula_characters() {
    int status = 0;
    platform::open_unit(kModelUnit, "iteste.npa", OpenMode::OpenOrCreate, &status);
    if (status != 0) return;
    read_band_choice(&status);
    std::string line;
    if (platform::read_record(kModelUnit, line, &status))
        GRAPH_TEXTS.FORMULA_CHARACTERS = line;
    platform::close_unit(kModelUnit, &status);
}

}  // namespace

bool settings_stage() {
    load_data_points();
    Dialog dlg;
    int result = 0;
    if (GRAPH_SERIES.DATA_COUNT > 1)
        run_settings_dialog(dlg, result);
    else
        run_options_dialog(dlg, result);
    if (result == platform::IDCANCEL) {
        restore_start_menus();
        platform::DLGUNINIT(dlg);
        return false;
    }
    platform::DLGUNINIT(dlg);

    platform::SETTEXTCOLOR(0);
    read_formula_characters();
    read_model_file();
    GRAPH_TEXTS.MODEL_TEXT = GRAPH_TEXTS.WORK_TEXT.view();
    return true;
}

}  // namespace vektrum

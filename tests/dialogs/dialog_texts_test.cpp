// Every static text, check box and radio label of the programs' dialog tables shows whole at its
// table size: each table built through DLGINIT with the dialog font the programs get, and each
// text measured against its control and its neighbours.
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/test_hooks.h"
#include "platform/testing/dialog_text_fit.h"
#include "residra/resources.h"
#include "tessara/command_routines.h"
#include "tessara/digitizing/step_one.h"
#include "tessara/digitizing_state.h"
#include "tessara/export/export_dialogs.h"
#include "tessara/export/xy_data_dialog.h"
#include "tessara/resources/resources.h"
#include "tessara/shell/preferences.h"
#include "tests/gui/gui_fixture.h"
#include "tests/working_folder.h"
#include "vektrum/resources/resources.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;
using platform::testing::DialogDriver;
using platform::testing::texts_cut_off;

// Texts a program sets at run time, in place of the table's, as one showing of the dialog.
using ShownTexts = std::vector<std::pair<int, std::string>>;

// The labels as the dialog sets them, once in each language.
std::vector<ShownTexts> in_both_languages(std::span<const tessara::ControlText> labels) {
    std::vector<ShownTexts> showings;
    for (const int language : {tessara::kPortuguese, tessara::kEnglish}) {
        ShownTexts shown;
        for (const tessara::ControlText& label : labels)
            shown.emplace_back(label.control, std::string(*tessara::in_language(label.text, language)));
        showings.push_back(std::move(shown));
    }
    return showings;
}

// Tessara names its colours, its project kinds and its export options in either language.
const std::map<int, std::vector<ShownTexts>> kTessaraTexts{
    {tessara::IDD_COLOR, in_both_languages(tessara::colour_dialog_labels())},
    {tessara::IDD_BITMAP, in_both_languages(tessara::project_kind_dialog_labels())},
    {tessara::IDD_XY_DATA, in_both_languages(tessara::xy_data_dialog_labels())},
    {tessara::IDD_XY_DATA_PAGES, in_both_languages(tessara::xy_data_dialog_labels())},
};

struct ProgramTables {
    const char* program;
    void (*register_tables)();
    const std::map<int, std::vector<ShownTexts>>* shown_texts;
};

class DialogTexts : public IdleProgram {
protected:
    void TearDown() override { test_hooks::forget_dialog_resources(); }

    // The texts of one showing of the table that do not fit.
    std::vector<std::string> cut_off(const DialogResource& table, const ShownTexts& texts) {
        std::vector<std::string> faults;
        Dialog dlg;
        if (!DLGINIT(table.id, dlg)) return {"dialog " + std::to_string(table.id) + " not found"};
        for (const auto& [id, text] : texts) DLGSET(dlg, id, text);
        driver.answers().dialog(table.id, [&](DialogDriver& dialog) {
            faults = texts_cut_off(dialog, table);
            dialog.escape();
        });
        DLGMODAL(dlg);
        DLGUNINIT(dlg);
        return faults;
    }
};

TEST_F(DialogTexts, EveryTextOfTheProgramsTablesShowsWhole) {
    const std::map<int, std::vector<ShownTexts>> none;
    const ProgramTables programs[] = {
        {"Vektrum", vektrum::register_vektrum_resources, &none},
        {"Tessara", tessara::register_tessara_resources, &kTessaraTexts},
        {"Residra", residra::register_residra_resources, &none},
    };
    std::string faults;
    for (const ProgramTables& program : programs) {
        test_hooks::forget_dialog_resources();
        program.register_tables();
        const std::vector<DialogResource> tables = test_hooks::dialog_resources();
        EXPECT_FALSE(tables.empty()) << program.program;
        for (const DialogResource& table : tables) {
            std::vector<ShownTexts> showings{{}};  // the table's own texts
            const auto it = program.shown_texts->find(table.id);
            if (it != program.shown_texts->end())
                showings.insert(showings.end(), it->second.begin(), it->second.end());
            for (const ShownTexts& texts : showings)
                for (const std::string& fault : cut_off(table, texts))
                    faults += std::string(program.program) + ", " + fault + "\n";
        }
    }
    EXPECT_EQ(faults, "");
}

// The tables measured above are the ones the dialogs show: each of Tessara's dialogs, opened by
// the program in either language, shows its first label as its table gives it. The program
// runs in a folder of its own (the Color dialog reads, and may create, its settings file).
TEST_F(DialogTexts, TessarasDialogsShowTheLabelTablesMeasured) {
    const WorkingFolder folder;
    struct Opening {
        const char* what;
        int dialog;
        std::span<const tessara::ControlText> labels;
        void (*open)();
    };
    const Opening openings[] = {
        {"Color of the Points", tessara::IDD_COLOR, tessara::colour_dialog_labels(),
         [] {
             bool checked = false;
             tessara::LEIAME(checked);
         }},
        {"Step 1", tessara::IDD_BITMAP, tessara::project_kind_dialog_labels(), tessara::NOVO_DLG},
        {"xy Data, one page", tessara::IDD_XY_DATA, tessara::xy_data_dialog_labels(),
         [] {
             tessara::DIGITIZING_STATE.MARK_COUNT = 5;
             tessara::run_xy_data_dialog(false);
         }},
        {"xy Data, pages", tessara::IDD_XY_DATA_PAGES, tessara::xy_data_dialog_labels(),
         [] {
             tessara::DIGITIZING_STATE.MARK_COUNT = 300;
             tessara::run_xy_data_dialog(false);
         }},
    };
    tessara::register_tessara_resources();
    for (const int language : {tessara::kPortuguese, tessara::kEnglish}) {
        for (const Opening& opening : openings) {
            SCOPED_TRACE(std::string(opening.what) + ", language " + std::to_string(language));
            tessara::reset_digitizing_state();
            tessara::DIGITIZING_STATE.LANGUAGE_CODE = language;
            const tessara::ControlText& label = opening.labels.front();
            std::string shown;
            driver.answers().dialog(opening.dialog, [&](DialogDriver& dialog) {
                shown = dialog.text(label.control);
                dialog.escape();
            });
            opening.open();
            EXPECT_EQ(driver.answers().pending(), 0);
            EXPECT_EQ(shown, *tessara::in_language(label.text, language));
        }
    }
}

// The check itself: a label wider than its control, a box label wider than the room beside its
// box, and a label that runs under the field beside it are each named.
TEST_F(DialogTexts, TheCheckNamesEachTextThatDoesNotShowWhole) {
    const DialogResource cramped{
        990, "Cramped", 200, 80, "MS Sans Serif", 8,
        {{IDC_STATIC, ControlKind::static_text, "A label far too long for its place", 5, 5, 30, 8},
         {1001, ControlKind::check_box, "A check box label far too long", 5, 20, 40, 10},
         {IDC_STATIC, ControlKind::static_text, "Count =", 5, 40, 60, 8},
         {1002, ControlKind::edit, "", 20, 38, 40, 12},
         {1003, ControlKind::radio_button, "Fits", 100, 5, 60, 10},
         {IDC_STATIC, ControlKind::static_text, "Fits too", 100, 20, 60, 8},
         {IDOK, ControlKind::push_button, "OK", 140, 60, 50, 14}}};
    register_dialog_resources({&cramped, 1});
    const std::vector<std::string> faults = cut_off(cramped, {});
    ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
    const auto starts = [](const std::string& fault, const std::string& start) {
        return fault.rfind(start, 0) == 0;
    };
    EXPECT_TRUE(starts(faults[0], "dialog 990 \"Cramped\": static text \"A label far too long for "
                                  "its place\" needs ")) << faults[0];
    EXPECT_TRUE(starts(faults[1], "dialog 990 \"Cramped\": check box 1001 \"A check box label far "
                                  "too long\" needs ")) << faults[1];
    EXPECT_TRUE(starts(faults[2], "dialog 990 \"Cramped\": static text \"Count =\" (x "))
        << faults[2];
    EXPECT_NE(faults[2].find("px under edit 1002 (from x "), std::string::npos) << faults[2];
}

}  // namespace

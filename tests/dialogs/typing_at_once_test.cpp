// Every field of the programs' dialogs that shows a value takes what is typed at once in place of
// that value: reached when the dialog opens or by Tab, its whole text is selected. Each table is
// opened through DLGINIT with every field filled, and real keys go to the focused control.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/test_hooks.h"
#include "residra/resources.h"
#include "tessara/digitizing/axis_value_dialogs.h"
#include "tessara/export/export_dialogs.h"
#include "tessara/resources/resources.h"
#include "tests/gui/gui_fixture.h"
#include "vektrum/resources/caption_dialog.h"
#include "vektrum/resources/resources.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;
using platform::testing::DialogDriver;

// The single-line edits a user can type into, in tab order.
std::vector<int> value_fields(const DialogResource& table) {
    constexpr unsigned kNotTyped =
        control_style::multi_line | control_style::read_only | control_style::disabled;
    std::vector<int> fields;
    for (const ControlResource& control : table.controls)
        if (control.kind == ControlKind::edit && (control.style & kNotTyped) == 0)
            fields.push_back(control.id);
    return fields;
}

// What a field shows before the user types: a value as the programs write them, one per field.
std::string prefilled(std::size_t index) {
    return "0." + std::to_string(index + 1) + "00000E+01";
}

struct ProgramTables {
    const char* program;
    void (*register_tables)();
    std::set<int> dialogs_with_fields;  // so that a table left out is noticed
};

class TypingAtOnce : public IdleProgram {
protected:
    void TearDown() override { test_hooks::forget_dialog_resources(); }

    // One showing: every field filled, Tab pressed until `field` has the focus, "5" typed and
    // Enter. What is wrong, or "" when the dialog closed with OK, `field` holding "5" and every
    // other field what it showed.
    std::string type_into(const DialogResource& table, const std::vector<int>& fields, int field) {
        Dialog dlg;
        if (!DLGINIT(table.id, dlg)) return "not found";
        for (std::size_t k = 0; k < fields.size(); ++k) DLGSET(dlg, fields[k], prefilled(k));
        int focused = 0;
        int tabs = 0;
        driver.answers().dialog(table.id, [&](DialogDriver& d) {
            focused = d.wait_for_focus();
            while (focused != field && tabs < static_cast<int>(table.controls.size())) {
                focused = d.press_tab();
                ++tabs;
            }
            if (focused == field) d.type_at_once("5");
        });
        const int closing = DLGMODAL(dlg);
        std::string fault;
        if (focused != field) fault += " never had the focus;";
        if (closing != IDOK) fault += " closed with " + std::to_string(closing) + ";";
        for (std::size_t k = 0; k < fields.size(); ++k) {
            std::string text;
            DLGGET(dlg, fields[k], text);
            const std::string expected = fields[k] == field ? "5" : prefilled(k);
            if (text != expected)
                fault += " field " + std::to_string(fields[k]) + " holds \"" + text + "\";";
        }
        DLGUNINIT(dlg);
        if (fault.empty()) return "";
        return (tabs == 0 ? " at opening:" : " after " + std::to_string(tabs) + " Tab:") + fault;
    }
};

TEST_F(TypingAtOnce, TheValueTypedReplacesTheOneShownInEveryFieldReachedByOpeningOrTab) {
    const ProgramTables programs[] = {
        {"Vektrum", vektrum::register_vektrum_resources,
         {vektrum::IDD_CAPTION, vektrum::IDD_EXTRAPOLATION}},
        {"Tessara", tessara::register_tessara_resources,
         {tessara::IDD_XMIN, tessara::IDD_YMIN, tessara::IDD_X_LIMITS, tessara::IDD_Y_LIMITS,
          tessara::IDD_CHECK}},
        {"Residra", residra::register_residra_resources, {}},
    };
    std::string faults;
    for (const ProgramTables& program : programs) {
        test_hooks::forget_dialog_resources();
        program.register_tables();
        std::set<int> with_fields;
        for (const DialogResource& table : test_hooks::dialog_resources()) {
            const std::vector<int> fields = value_fields(table);
            if (fields.empty()) continue;
            with_fields.insert(table.id);
            for (const int field : fields) {
                const std::string fault = type_into(table, fields, field);
                if (!fault.empty())
                    faults += std::string(program.program) + ", dialog " +
                              std::to_string(table.id) + ", field " + std::to_string(field) +
                              fault + "\n";
            }
        }
        EXPECT_EQ(with_fields, program.dialogs_with_fields) << program.program;
    }
    EXPECT_EQ(faults, "");
}

}  // namespace

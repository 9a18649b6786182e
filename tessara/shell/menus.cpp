/*
 * Builds the File, Preferences and Help menus from fixed bilingual tables and renames them in
 * place when the language changes. build_menus appends items in table order for the language read
 * at start-up. It picks the save item and the File tail by the current edition and records that
 * tail in built_tail. rename_menus later walks the same tables by position, so its positions must
 * match what was appended. LANGUAGE runs the dialog, stores the choice and dispatches command 8,
 * which reaches LANGUAGE_CHANGE through DO_WHILE.
 */
#include "tessara/shell/menus.h"

#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/window.h"
#include "tessara/command_routines.h"
#include "tessara/shell/command_stubs.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/dispatcher.h"
#include "tessara/shell/editions.h"
#include "tessara/shell/help_items.h"
#include "tessara/shell/preferences.h"
#include "tessara/shell/program_texts.h"
#include "tessara/shell/project_contact.h"
#include "tessara/resources/resources.h"
#include "tessara/shell/settings_files.h"
#include "tessara/shell/tessara.h"
#include "tessara/shell/toolbar.h"

namespace tessara {

using namespace platform;

namespace {

// An empty English text makes append add a separator and makes rename_all skip that position while
// still counting it.
struct MenuItem {
    Bilingual text;  // empty: a separator
    MenuRoutine routine;
};

const MenuItem kSeparator{{"", ""}, WINNONE};

// Decides the text at File position 6; rename_menus calls this again with the markers present at
// that time.
Bilingual save_item(Edition edition) {
    switch (edition) {
        case Edition::suite:
            return {"&Salvar Arquivos de Dados para Korvane", "&Save Data File to Korvane"};
        case Edition::tesslo:
            return {"&Salvar Arquivos de Dados para Vorn", "&Save Data File to Vorn"};
        case Edition::standalone: break;
    }
    return {"&Salvar Arquivos de Dados (txt)", "&Save Data File (txt)"};
}

constexpr Bilingual kAllResults{"&Todos os Resultados", "&All Results"};
constexpr Bilingual kExit{"Sai&r", "&Exit"};
constexpr Bilingual kMainMenu{"&Menu Principal", "&Main Menu"};

// File positions 0 to 5 and 7 to 13, those that do not depend on the edition.
const std::vector<MenuItem>& file_head() {
    // The title at position 0, four commands and a separator; position 6 is the save item,
    // appended on its own.
    static const std::vector<MenuItem> items{
        {{"&Arquivo", "&File"}, WINNONE},
        {{"&1 Carregar Bitmap com o Gráfico", "&1 Load Graphic Bitmap"}, NOVO},
        {{"&2 Informações Sobre os Eixos", "&2 Information About the Axes"}, ABRIR},
        {{"&3 Informações Sobre os Pontos", "&3 Information About the Points"}, EXEC},
        {{"&Desfazer a Última Ação", "&Undo the Last Action"}, RESULTADOS},
        kSeparator};
    return items;
}

const std::vector<MenuItem>& file_middle() {
    // Seven items, positions 7 to 13, so the File tail starts at 14.
    static const std::vector<MenuItem> items{
        kSeparator,
        {{"&Limpar a Tela", "&Clear the Screen"}, PP2},
        kSeparator,
        {{"Ajustamento: &Mover 1 Pixel", "Adjustment: &Move 1 Pixel"}, PP3},
        kSeparator,
        {{"Salvar &Projeto", "Save &Project"}, S_IMAGEM},
        kSeparator};
    return items;
}

const std::vector<MenuItem>& preferences_menu() {
    // Both language items run LANGUAGE; "&Idioma" keeps its Portuguese label in either language.
    static const std::vector<MenuItem> items{
        {{"&Preferências", "&Preferences"}, WINNONE},
        {{"&Cor dos Pontos", "&Color of the Points"}, LEIAME},
        kSeparator,
        {{"&Idioma", "&Idioma"}, LANGUAGE},
        {{"&Language", "&Language"}, LANGUAGE},
        kSeparator};
    return items;
}

const std::vector<MenuItem>& help_menu() {
    static const std::vector<MenuItem> items{
        {{"Aj&uda", "&Help"}, WINNONE},
        {{"Ajuda do &Pixtrel", "&Pixtrel Help"}, AJUDA_SOFT},
        kSeparator,
        {{"P&assos", "S&teps"}, STEPS},
        kSeparator,
        {{"Ajuda do &Windows", "&Windows Help"}, AJUDA_WIN},
        kSeparator,
        {kHomePageItem, HOMEPAGE},
        kSeparator,
        {{"&Enviar Email", "&Send Email"}, EMAIL},
        kSeparator,
        {{"&Sobre", "&About"}, WINABOUT_EXT},
        kSeparator};
    return items;
}

// The File menu's tail as it was built: the language change names it by this, not by the
// markers present at the change (a hosted exit item must never become "All Results").
struct FileTail {
    // Set only for the standalone edition; All Results and its separator then take positions 14
    // and 15.
    bool all_results = false;
    Bilingual exit_text = kExit;
    // 16 with All Results, 14 without; the default matches the standalone layout.
    int exit_position = 16;
};
// Written only by build_menus and read by rename_menus.
FileTail built_tail;

void append(int menu, const MenuItem& item, int language) {
    // Separators are recognised by the English text alone.
    if (item.text.english.empty())
        APPENDMENUQQ(menu, MENU_SEPARATOR, "", WINNONE);
    else
        APPENDMENUQQ(menu, MENU_ENABLED, *in_language(item.text, language), item.routine);
}

void append_all(int menu, const std::vector<MenuItem>& items, int language) {
    for (const MenuItem& item : items) append(menu, item, language);
}

void build_menus(int language) {
    append_all(kFileMenu, file_head(), language);
    append(kFileMenu, {save_item(current_edition()), PP1}, language);
    append_all(kFileMenu, file_middle(), language);
    // Reset first, so a second build starts from the defaults.
    built_tail = FileTail{};
    // Each current_edition call tests the markers afresh, so the save item, All Results and the
    // exit text are each settled by their own probe.
    built_tail.all_results = current_edition() == Edition::standalone;
    if (built_tail.all_results) {
        append(kFileMenu, {kAllResults, ALL_RESULTS}, language);
        append(kFileMenu, kSeparator, language);
    }
    const bool standalone_exit = current_edition() == Edition::standalone;
    built_tail.exit_text = standalone_exit ? kExit : kMainMenu;
    // Standalone: All Results 14, separator 15, Exit 16. Other editions: Main Menu at 14.
    built_tail.exit_position = built_tail.all_results ? 16 : 14;
    append(kFileMenu, {built_tail.exit_text, WINEXIT}, language);
    append(kFileMenu, kSeparator, language);
    append_all(kPreferencesMenu, preferences_menu(), language);
    append_all(kHelpMenu, help_menu(), language);
}

void rename_all(int menu, const std::vector<MenuItem>& items, int first_position,
                int language) {
    int position = first_position;
    for (const MenuItem& item : items) {
        if (!item.text.english.empty())
            MODIFYMENUSTRINGQQ(menu, position, *in_language(item.text, language));
        ++position;
    }
}

void rename_menus(int language) {
    rename_all(kFileMenu, file_head(), 0, language);
    // The save item follows the markers present now; the tail below follows built_tail.
    MODIFYMENUSTRINGQQ(kFileMenu, 6, *in_language(save_item(current_edition()), language));
    rename_all(kFileMenu, file_middle(), 7, language);
    if (built_tail.all_results)
        MODIFYMENUSTRINGQQ(kFileMenu, 14, *in_language(kAllResults, language));
    MODIFYMENUSTRINGQQ(kFileMenu, built_tail.exit_position,
                       *in_language(built_tail.exit_text, language));
    rename_all(kPreferencesMenu, preferences_menu(), 0, language);
    rename_all(kHelpMenu, help_menu(), 0, language);
}

void write_changed_tooltips(int language) {
    DigitizingState& s = DIGITIZING_STATE;
    for (int k = 1; k <= kToolbarButtons; ++k) {
        // Only button 5's tooltip varies by edition; the other tooltips ignore the edition passed.
        const Edition edition = k == 5 ? current_edition() : Edition::standalone;
        s.TOOLTIP_TEXTS(k) = *in_language(changed_tooltip(k, edition), language);
        // Stops once last_button reports k, which can come before kToolbarButtons.
        if (last_button(k)) break;
    }
}

void set_up_language_dialog(Dialog& dlg) {
    DLGINIT(IDD_LANGUAGE, dlg);
    // Any other language code keeps the dialog's own labels and sets no radio.
    if (DIGITIZING_STATE.LANGUAGE_CODE == kPortuguese) {
        DLGSET(dlg, IDCANCEL, "&Cancelar");
        DLGSET(dlg, IDC_LANGUAGE_GROUP, "Escolha do idioma");
        DLGSET(dlg, IDC_PORTUGUESE, true);
    } else if (DIGITIZING_STATE.LANGUAGE_CODE == kEnglish) {
        DLGSET(dlg, IDCANCEL, "&Cancel");
        DLGSET(dlg, IDC_LANGUAGE_GROUP, "Choose of the language");
        DLGSET(dlg, IDC_ENGLISH, true);
    }
}

// The choice holds for this run even when `idioma` cannot be written.
void take_language(int language) {
    // Written first; the state below changes even if the write fails.
    write_language_file(language);
    DIGITIZING_STATE.LANGUAGE_CODE = language;
    // LANGUAGE_CHANGE acts only when this is set.
    DIGITIZING_STATE.LANGUAGE_CHANGED = true;
}

}  // namespace

bool INITIALSETTINGS() {
    register_tessara_resources();
    build_menus(read_language_file());
    // One command at a time: nothing of File and Preferences runs while start-up still writes
    // the state the commands read, and a Help item chosen meanwhile waits for its end.
    MODIFYMENUFLAGSQQ(kFileMenu, 0, MENU_GREYED);
    MODIFYMENUFLAGSQQ(kPreferencesMenu, 0, MENU_GREYED);
    hold_menu_callbacks();
    return true;
}

void LANGUAGE(bool&) {
    // Help is greyed too; the dispatcher's language change enables all three menus again, up to
    // kHelpMenu.
    for (int menu = kFileMenu; menu <= kHelpMenu; ++menu) MODIFYMENUFLAGSQQ(menu, 0, MENU_GREYED);
    // Cleared before the dialog, so a cancelled dialog does not redo an earlier change.
    DIGITIZING_STATE.LANGUAGE_CHANGED = false;
    Dialog dlg;
    set_up_language_dialog(dlg);
    if (DLGMODAL(dlg) == IDOK) {
        bool chosen = false;
        if (DLGGET(dlg, IDC_PORTUGUESE, chosen) && chosen) take_language(kPortuguese);
        chosen = false;
        if (DLGGET(dlg, IDC_ENGLISH, chosen) && chosen) take_language(kEnglish);
    }
    DLGUNINIT(dlg);
    // Dispatched whatever the dialog returned, since only the dispatcher enables the menus greyed
    // above.
    DIGITIZING_STATE.BUSY_FLAG = kCommandRunning;
    DIGITIZING_STATE.COMMAND_NUMBER = 8;
    DO_WHILE();
}

void LANGUAGE_CHANGE() {
    if (!DIGITIZING_STATE.LANGUAGE_CHANGED) return;
    const int language = DIGITIZING_STATE.LANGUAGE_CODE;
    // Codes other than Portuguese and English rename nothing.
    if (language != kPortuguese && language != kEnglish) return;
    rename_menus(language);
    ABOUTBOXQQ(*in_language(about_text(), language));
    write_changed_tooltips(language);
}

}  // namespace tessara

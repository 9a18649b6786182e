// The menu bar against its table in both languages, and the Language dialog.
#include "platform/gui/dialogs.h"
#include "tessara/resources/resources.h"
#include "tests/tessara/tessara_fixture.h"

namespace tessara::testing {
namespace {

constexpr int kFile = 1;
constexpr int kPreferences = 2;
constexpr int kHelp = 3;
// An empty string stands for a separator in the item lists. shown() maps every separator to it.
constexpr const char* kSep = "";  // a separator

// A menu as the tests compare it: its title and its item texts, one for each position from 1.
struct Menu {
    std::string title;
    std::vector<std::string> items;  // positions 1..
};

// Turns the driver's menu bar into Menu values, with separators as kSep, so that a whole table can
// be compared with vector equality.
std::vector<Menu> shown(const ProgramDriver& driver) {
    std::vector<Menu> menus;
    for (const auto& m : driver.menu_bar()) {
        Menu menu{m.title, {}};
        for (const auto& item : m.items) menu.items.push_back(item.separator ? kSep : item.text);
        menus.push_back(menu);
    }
    return menus;
}

void expect_menus(const std::vector<Menu>& actual, const std::vector<Menu>& expected) {
    // Checks the count first, so that the loop below never indexes past either vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t m = 0; m < expected.size(); ++m) {
        SCOPED_TRACE("menu " + std::to_string(m + 1));
        EXPECT_EQ(actual[m].title, expected[m].title);
        EXPECT_EQ(actual[m].items, expected[m].items);
    }
}

// Positions count separators. For example, Clear the Screen is position 8 and All Results position
// 14, as the other tests click them.
const std::vector<Menu> kEnglishStandalone{
    {"&File",
     {"&1 Load Graphic Bitmap", "&2 Information About the Axes", "&3 Information About the Points",
      "&Undo the Last Action", kSep, "&Save Data File (txt)", kSep, "&Clear the Screen", kSep,
      "Adjustment: &Move 1 Pixel", kSep, "Save &Project", kSep, "&All Results", kSep, "&Exit",
      kSep}},
    {"&Preferences", {"&Color of the Points", kSep, "&Idioma", "&Language", kSep}},
    {"&Help",
     {"&Pixtrel Help", kSep, "S&teps", kSep, "&Windows Help", kSep, "&Home Page", kSep,
      "&Send Email", kSep, "&About", kSep}}};

// The hosted edition's table. Position 6 names Korvane instead of (txt), and File ends at Menu
// Principal, with no All Results or Exit.
const std::vector<Menu> kPortugueseSuite{
    {"&Arquivo",
     {"&1 Carregar Bitmap com o Gráfico", "&2 Informações Sobre os Eixos",
      "&3 Informações Sobre os Pontos", "&Desfazer a Última Ação", kSep,
      "&Salvar Arquivos de Dados para Korvane", kSep, "&Limpar a Tela", kSep,
      "Ajustamento: &Mover 1 Pixel", kSep, "Salvar &Projeto", kSep, "&Menu Principal", kSep}},
    {"&Preferências", {"&Cor dos Pontos", kSep, "&Idioma", "&Language", kSep}},
    {"Aj&uda",
     {"Ajuda do &Pixtrel", kSep, "P&assos", kSep, "Ajuda do &Windows", kSep, "Página &Inicial",
      kSep, "&Enviar Email", kSep, "&Sobre", kSep}}};

// Reuses the hosted Preferences and Help menus. kPortugueseSuite is defined above in the same
// file, so it is initialized first.
const std::vector<Menu> kPortugueseStandalone{
    {"&Arquivo",
     {"&1 Carregar Bitmap com o Gráfico", "&2 Informações Sobre os Eixos",
      "&3 Informações Sobre os Pontos", "&Desfazer a Última Ação", kSep,
      "&Salvar Arquivos de Dados (txt)", kSep, "&Limpar a Tela", kSep,
      "Ajustamento: &Mover 1 Pixel", kSep, "Salvar &Projeto", kSep, "&Todos os Resultados", kSep,
      "Sai&r", kSep}},
    kPortugueseSuite[1], kPortugueseSuite[2]};

// Pads with blanks to the 50 characters that a tooltip text holds. Longer text would be cut to 50.
std::string padded(std::string text) {
    text.resize(50, ' ');
    return text;
}

TEST_F(TessaraProgram, EnglishStandaloneMenuBarFollowsItsTable) {
    start_standalone();
    expect_menus(shown(driver_), kEnglishStandalone);
}

TEST_F(TessaraProgram, PortugueseSuiteMenuBarFollowsItsTable) {
    // " 1" in idioma selects Portuguese at start-up. KVN3.bmp makes start_hosted build the hosted
    // menus.
    folder_.write("idioma", " 1\r\n");
    folder_.write("KVN3.bmp", "");
    start_hosted();
    expect_menus(shown(driver_), kPortugueseSuite);
}

// Opens the Language dialog and runs the script on it; the dialog's end starts command 8.
void choose_language(ProgramDriver& driver,
                     std::function<void(platform::testing::DialogDriver&)> script) {
    // The script is queued before the click so that it is waiting when the dialog opens.
    // Preferences position 4 is Language.
    driver.answers().dialog(IDD_LANGUAGE, std::move(script));
    ASSERT_TRUE(driver.click_menu(kPreferences, 4));
}

TEST_F(TessaraProgram, OkWithPortugueseRenamesEverythingAndWritesTheLanguageFile) {
    start_standalone();
    bool menus_grey_while_open = false;
    choose_language(driver_, [&](platform::testing::DialogDriver& dlg) {
        EXPECT_EQ(dlg.caption(), "Language");
        EXPECT_EQ(dlg.text(platform::IDCANCEL), "&Cancel");
        EXPECT_EQ(dlg.text(IDC_LANGUAGE_GROUP), "Choose of the language");
        EXPECT_TRUE(dlg.checked(IDC_ENGLISH));
        EXPECT_FALSE(dlg.checked(IDC_PORTUGUESE));
        // The script runs while the dialog is open, so this records whether all three menus were
        // greyed for its lifetime.
        menus_grey_while_open = !menu_enabled(kFile) && !menu_enabled(kPreferences) &&
                                !menu_enabled(kHelp);
        dlg.set_checked(IDC_PORTUGUESE, true);
        dlg.press(platform::IDOK);
    });
    EXPECT_TRUE(menus_grey_while_open);
    EXPECT_EQ(file("idioma"), " 1\r\n");
    EXPECT_EQ(DIGITIZING_STATE.LANGUAGE_CODE, kPortuguese);
    expect_menus(shown(driver_), kPortugueseStandalone);
    EXPECT_TRUE(menu_enabled(kFile) && menu_enabled(kPreferences) && menu_enabled(kHelp));
    EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, kIdle);
    EXPECT_EQ(DIGITIZING_STATE.COMMAND_NUMBER, 0);
    // The tooltips after a change carry two leading blanks fewer; text 5 stays.
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(1).view(), padded("     Bitmap"));
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(2).view(), padded("      Eixos"));
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(4).view(), padded("    Desfaz"));
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(5).view(), padded("    Salva (txt)"));
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(7).view(), padded("Ajustamento"));
    // The about text follows.
    driver_.answers().message_box(kPortugueseAbout, platform::MB_RESULT_OK);
    ASSERT_TRUE(driver_.click_menu(kHelp, 11));
    ASSERT_TRUE(driver_.run_until([&] { return driver_.answers().pending() == 0; }));
    const auto boxes = driver_.answers().message_boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().text.find("gráfico contido em um arquivo bitmap."), std::string::npos);
    EXPECT_NE(boxes.back().text.find("Contato: tessara@example.org"), std::string::npos);
}

TEST_F(TessaraProgram, OkWithTheLanguageInForceStillWritesAndShortensTheTooltips) {
    folder_.write("idioma", " 2\r\n");
    start_standalone();
    choose_language(driver_, [](platform::testing::DialogDriver& dlg) {
        dlg.press(platform::IDOK);
    });
    EXPECT_EQ(file("idioma"), " 2\r\n");
    expect_menus(shown(driver_), kEnglishStandalone);
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(2).view(), padded("      Axes"));
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(6).view(), padded("     Clears"));
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(5).view(), padded("   Saves (txt)"));
}

// Cancel, Escape and the close box each leave the file unwritten, English in force and the
// tooltips unshortened. All three run on the same program in turn.
TEST_F(TessaraProgram, EveryOtherWayOutOfTheLanguageDialogChangesNothing) {
    const std::pair<const char*, std::function<void(platform::testing::DialogDriver&)>> exits[] = {
        {"Cancel",
         [](auto& dlg) {
             dlg.set_checked(IDC_PORTUGUESE, true);
             dlg.press(platform::IDCANCEL);
         }},
        {"Escape",
         [](auto& dlg) {
             dlg.set_checked(IDC_PORTUGUESE, true);
             dlg.escape();
         }},
        {"close box", [](auto& dlg) {
             dlg.set_checked(IDC_PORTUGUESE, true);
             dlg.close_box();
         }}};
    start_standalone();
    for (const auto& [name, script] : exits) {
        SCOPED_TRACE(name);
        choose_language(driver_, script);
        EXPECT_EQ(file("idioma"), "");
        EXPECT_EQ(DIGITIZING_STATE.LANGUAGE_CODE, kEnglish);
        expect_menus(shown(driver_), kEnglishStandalone);
        // Eight leading blanks: the start-up form, before any change shortens it by two.
        EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(2).view(), padded("        Axes"));
        EXPECT_TRUE(menu_enabled(kFile) && menu_enabled(kPreferences) && menu_enabled(kHelp));
        EXPECT_EQ(DIGITIZING_STATE.BUSY_FLAG, kIdle);
    }
}

TEST_F(TessaraProgram, CancelAfterAnEarlierOkChangesNothing) {
    start_standalone();
    choose_language(driver_, [](platform::testing::DialogDriver& dlg) {
        dlg.set_checked(IDC_PORTUGUESE, true);
        dlg.press(platform::IDOK);
    });
    ASSERT_EQ(menu_text(kFile, 0), "&Arquivo");
    // Another OK would replace this marker. Its survival shows that Cancel ran no change.
    DIGITIZING_STATE.TOOLTIP_TEXTS(1) = "marker";  // would be rewritten by another change
    choose_language(driver_, [](platform::testing::DialogDriver& dlg) {
        // The reopened dialog speaks Portuguese and preselects the language in force.
        EXPECT_EQ(dlg.text(platform::IDCANCEL), "&Cancelar");
        EXPECT_EQ(dlg.text(IDC_LANGUAGE_GROUP), "Escolha do idioma");
        EXPECT_TRUE(dlg.checked(IDC_PORTUGUESE));
        dlg.set_checked(IDC_ENGLISH, true);
        dlg.press(platform::IDCANCEL);
    });
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(1).trimmed(), "marker");
    EXPECT_EQ(file("idioma"), " 1\r\n");
    EXPECT_EQ(menu_text(kFile, 0), "&Arquivo");
}

// Removing the marker after start-up splits the two rules. The exit item keeps the hosted name
// because the menu was built hosted, while position 6 and tooltip 5 take the (txt) form because
// the marker is gone at the change.
TEST_F(TessaraProgram, LanguageChangeNamesTheExitItemByTheEditionTheMenuWasBuiltFor) {
    folder_.write("KVN3.bmp", "");
    start_hosted();
    std::filesystem::remove(folder_.path() / "KVN3.bmp");  // the marker goes while it runs
    choose_language(driver_, [](platform::testing::DialogDriver& dlg) {
        dlg.set_checked(IDC_PORTUGUESE, true);
        dlg.press(platform::IDOK);
    });
    EXPECT_EQ(menu_text(kFile, 14), "&Menu Principal");
    // Position 6 and tooltip 5 follow the markers present at the change.
    EXPECT_EQ(menu_text(kFile, 6), "&Salvar Arquivos de Dados (txt)");
    EXPECT_EQ(DIGITIZING_STATE.TOOLTIP_TEXTS(5).trimmed(), "    Salva (txt)");
}

TEST_F(TessaraProgram, LanguageFileThatCannotBeWrittenWarnsAndTheChoiceStillHolds) {
    start_standalone();
    std::filesystem::remove(folder_.path() / "idioma");
    // A directory named idioma makes the write fail.
    std::filesystem::create_directory(folder_.path() / "idioma");  // no file can take its place
    driver_.answers().dialog(IDD_LANGUAGE, [](platform::testing::DialogDriver& dlg) {
        dlg.set_checked(IDC_PORTUGUESE, true);
        dlg.press(platform::IDOK);
    });
    // The failure shows a box with caption Attention. The program keeps running, and Portuguese
    // still takes effect.
    driver_.answers().message_box("The file could not be written:\nidioma", platform::MB_RESULT_OK);
    // Preferences position 3 opens the same Language dialog as position 4.
    ASSERT_TRUE(driver_.click_menu(kPreferences, 3));
    EXPECT_FALSE(driver_.ended());
    EXPECT_EQ(driver_.answers().message_boxes().back().caption, "Attention");
    EXPECT_EQ(DIGITIZING_STATE.LANGUAGE_CODE, kPortuguese);
    EXPECT_EQ(menu_text(kFile, 0), "&Arquivo");
}

}  // namespace
}  // namespace tessara::testing

// Program texts reach the window as UTF-8, and bytes that are not UTF-8 as Windows-1252: drawn
// text, titles, menus, message boxes and dialogs all take the same conversion.
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>

#include "platform/gui/program_text.h"
#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;

TEST(ProgramText, Utf8AsItIsOtherBytesAsWindows1252) {
    struct Case {
        std::string_view bytes;
        QString shown;
    };
    const Case cases[] = {
        {"25\xB0" "C", QStringLiteral(u"25°C")},           // a degree sign written as byte 176
        {"25\xC2\xB0" "C", QStringLiteral(u"25°C")},       // the same in UTF-8
        {"Aten\xE7\xE3o", QStringLiteral(u"Atenção")},      // a file written elsewhere
        {"Aten\xC3\xA7\xC3\xA3o", QStringLiteral(u"Atenção")},
        {"\xE3", QStringLiteral(u"ã")},                     // a lead byte with nothing after it
        {"\xE3\xB0", QStringLiteral(u"ã°")},                // ... or with too little after it
        {"\x80 \x93q\x94 \x9F", QStringLiteral(u"€ “q” Ÿ")},  // the range Latin-1 leaves to controls
        {"\x81\x8D", QString(QChar(0x81)) + QChar(0x8D)},   // undefined there: kept as they are
        {"\xC0\xAF", QStringLiteral(u"À¯")},                // an overlong form is not UTF-8
        {"\xED\xA0\x80", QStringLiteral(u"í\u00A0€")},     // nor is a surrogate
        {"\xF0\x9F\x98\x80!", QStringLiteral(u"😀!")},
        {"", QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(detail::to_qstring(c.bytes), c.shown) << c.bytes;
}

class Texts : public IdleProgram {
protected:
    // The canvas after drawing the text alone, black on white, in a font every machine here has.
    QImage drawn(std::string_view text) {
        CLEARSCREEN(GCLEARSCREEN);
        MOVETO(5, 5);
        OUTGTEXT(text);
        return driver.canvas();
    }
};

TEST_F(Texts, DrawnBytesShowAsTheirCharacters) {
    white_canvas(200, 60);
    SETCOLORRGB(0);
    ASSERT_GE(SETFONT("t'Arial'h30"), 0);
    struct Case {
        std::string_view bytes;
        std::string_view utf8;
    };
    const Case cases[] = {{"\xB0", "\xC2\xB0"}, {"\xE3", "\xC3\xA3"}, {"25\xB0" "C", "25\xC2\xB0" "C"}};
    const QImage replacement = drawn("\xEF\xBF\xBD");  // what a failed UTF-8 reading shows
    for (const Case& c : cases) {
        const QImage expected = drawn(c.utf8);
        EXPECT_EQ(drawn(c.bytes), expected) << c.bytes;
        EXPECT_EQ(GETGTEXTEXTENT(c.bytes), GETGTEXTEXTENT(c.utf8)) << c.bytes;
        EXPECT_NE(expected, replacement) << c.bytes;
    }
    // The journal keeps the program's own bytes.
    driver.journal().clear();
    OUTGTEXT("\xB0");
    EXPECT_EQ(driver.journal().texts(), std::vector<std::string>{"\xB0"});
}

// Started by the test, with a hook that builds menus.
class TextsWithMenus : public IdleProgram {
protected:
    void SetUp() override {}
};

TEST_F(TextsWithMenus, TitlesMenusBoxesAndDialogsTakeTheSameConversion) {
    start([] {
        APPENDMENUQQ(1, MENU_ENABLED, "Op\xE7\xF5" "es", WINNONE);
        APPENDMENUQQ(1, MENU_ENABLED, "25\xB0" "C", WINNONE);
        return true;
    });
    QMenuBar* bar = test_hooks::frame_window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->actions().isEmpty());
    EXPECT_EQ(bar->actions().at(0)->text(), QStringLiteral(u"Opções"));
    ASSERT_NE(bar->actions().at(0)->menu(), nullptr);
    EXPECT_EQ(bar->actions().at(0)->menu()->actions().at(0)->text(), QStringLiteral(u"25°C"));

    windowconfig config;
    GETWINDOWCONFIG(config);
    config.title = "Temperatura \xB0" "C";
    SETWINDOWCONFIG(config);
    auto* child = test_hooks::frame_window()->findChild<QMdiSubWindow*>();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), QStringLiteral(u"Temperatura °C"));

    QString box_text, box_caption;
    test_hooks::set_message_box_script([&](const std::string&, const std::string&, int) {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box_text = box->text();
            box_caption = box->windowTitle();
        }
        return MB_RESULT_OK;
    });
    MESSAGEBOXQQ("Aten\xE7\xE3o!", "Aviso \xB0", MB_ICONEXCLAMATION);
    test_hooks::set_message_box_script(nullptr);
    EXPECT_EQ(box_text, QStringLiteral(u"Atenção!"));
    EXPECT_EQ(box_caption, QStringLiteral(u"Aviso °"));

    const DialogResource resource{
        310, "Graus \xB0", 100, 60, "MS Sans Serif", 8,
        {{1000, ControlKind::edit, "", 5, 5, 80, 12},
         {1, ControlKind::push_button, "OK", 5, 40, 40, 14, control_style::default_button}}};
    Dialog dlg;
    ASSERT_TRUE(DLGINIT(resource, dlg));
    DLGSET(dlg, 1000, std::string_view("12\xB0"));
    QString caption;
    std::string typed_back;
    driver.answers().dialog(310, [&](platform::testing::DialogDriver& dialog) {
        caption = QApplication::activeModalWidget()->windowTitle();
        typed_back = dialog.text(1000);  // read from the edit widget: UTF-8
        dialog.press(1);
    });
    EXPECT_EQ(DLGMODAL(dlg), 1);
    DLGUNINIT(dlg);
    EXPECT_EQ(caption, QStringLiteral(u"Graus °"));
    EXPECT_EQ(typed_back, "12\xC2\xB0");
}

}  // namespace

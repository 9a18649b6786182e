// The predefined Select and Copy commands: a dragged selection, what ends it, and the image Copy
// puts on the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>

#include "tests/gui/gui_fixture.h"

namespace {

using namespace platform;
using gui_test::IdleProgram;

void send_escape(QWidget* target) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &escape);
}

// The default bar's Edit menu.
constexpr int edit_menu = 2, select_graphics = 2, select_all = 3, copy = 4;

class Selection : public IdleProgram {
protected:
    void SetUp() override {
        IdleProgram::SetUp();
        white_canvas(200, 150);
    }

    // Select, then a left-button drag from (x1, y1) to (x2, y2).
    void select_by_drag(int x1, int y1, int x2, int y2) {
        ASSERT_TRUE(driver.click_menu(edit_menu, select_graphics));
        driver.mouse(MOUSE_LBUTTONDOWN, MOUSE_KS_LBUTTON, x1, y1);
        driver.mouse(MOUSE_MOVE, MOUSE_KS_LBUTTON, (x1 + x2) / 2, (y1 + y2) / 2);
        driver.mouse(MOUSE_LBUTTONUP, 0, x2, y2);
    }

    bool copy_offered() const { return driver.menu_bar().at(edit_menu - 1).items.at(copy - 1).enabled; }

    // Pixels the window shows on the selection's left edge that the canvas does not hold (the
    // dashed rectangle drawn over the picture).
    static int dashes_on_left_edge(int x, int top, int bottom) {
        const QImage shown = test_hooks::canvas_widget()->grab().toImage();
        const QImage canvas = test_hooks::canvas_image();
        int dashes = 0;
        for (int y = top; y <= bottom; ++y)
            if (shown.pixel(x, y) != canvas.pixel(x, y)) ++dashes;
        return dashes;
    }
};

TEST_F(Selection, EndsWithARedrawEscapeOrAClickOutsideAndCopyFollowsIt) {
    int clicks_seen = 0;
    REGISTERMOUSEEVENT(0, MOUSE_LBUTTONDOWN, [&](int, int, int, int, int) { ++clicks_seen; });
    struct Case {
        const char* how;
        std::function<void()> act;
        bool ends;
    };
    const Case cases[] = {
        {"a line drawn elsewhere", [] { MOVETO(150, 120); LINETO(190, 120); }, true},
        {"a rectangle drawn by the program thread",
         [this] { on_program_thread([] { RECTANGLE(GFILLINTERIOR, 150, 100, 160, 110); }); }, true},
        {"the window cleared", [] { CLEARSCREEN(GCLEARSCREEN); }, true},
        {"text drawn", [] { MOVETO(120, 10); OUTGTEXT("x"); }, true},
        {"Escape in the canvas", [] { send_escape(test_hooks::canvas_widget()); }, true},
        {"Escape in the frame", [] { send_escape(test_hooks::frame_window()); }, true},
        {"a click outside", [this] { driver.mouse(MOUSE_LBUTTONDOWN, MOUSE_KS_LBUTTON, 100, 100); }, true},
        {"a click inside", [this] { driver.mouse(MOUSE_LBUTTONDOWN, MOUSE_KS_LBUTTON, 20, 20); }, false},
        {"a colour and a move", [] { SETCOLOR(4); MOVETO(5, 5); }, false},
        {"a key other than Escape",
         [] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
             QApplication::sendEvent(test_hooks::canvas_widget(), &key);
         },
         false},
    };
    EXPECT_FALSE(copy_offered()) << "no selection at start";
    for (const Case& c : cases) {
        select_by_drag(10, 10, 49, 39);
        ASSERT_TRUE(driver.run_until([&] { return copy_offered(); })) << c.how;
        EXPECT_GT(dashes_on_left_edge(10, 10, 39), 0) << c.how;
        const int clicks_before = clicks_seen;
        c.act();
        // A change from the program thread reaches the menu through the GUI thread's queue.
        ASSERT_TRUE(driver.run_until([] { return !test_hooks::gui_calls_queued(); },
                                     "the change reaching the menu"))
            << c.how;
        EXPECT_EQ(copy_offered(), !c.ends) << c.how;
        EXPECT_EQ(dashes_on_left_edge(10, 10, 39) == 0, c.ends) << c.how;
        if (std::string(c.how).starts_with("a click")) {
            EXPECT_EQ(clicks_seen, clicks_before + 1) << c.how << ": the click reaches the program";
        }
        send_escape(test_hooks::canvas_widget());  // the next case starts without a selection
        ASSERT_FALSE(copy_offered()) << c.how;
    }
}

TEST_F(Selection, CopyPutsTheSelectedRectangleOnTheClipboard) {
    SETCOLORRGB(0x0000FF);
    RECTANGLE(GFILLINTERIOR, 20, 15, 29, 24);
    EXPECT_FALSE(driver.click_menu(edit_menu, copy)) << "greyed without a selection";
    select_by_drag(49, 39, 10, 10);  // dragged up and left: the same rectangle
    QApplication::clipboard()->clear();
    ASSERT_TRUE(driver.click_menu(edit_menu, copy));
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(40, 30));  // both corners included
    struct Pixel {
        int x, y;  // in the copy; the canvas pixel is (x + 10, y + 10)
        QRgb rgb;
    };
    const QRgb white = qRgb(255, 255, 255), red = qRgb(255, 0, 0);
    for (const Pixel p : {Pixel{0, 0, white}, Pixel{39, 29, white}, Pixel{10, 5, red}, Pixel{19, 14, red},
                          Pixel{9, 5, white}, Pixel{20, 15, white}})
        EXPECT_EQ(copied.pixel(p.x, p.y) & 0xFFFFFF, p.rgb & 0xFFFFFF) << p.x << "," << p.y;

    // Select All: the whole canvas.
    send_escape(test_hooks::canvas_widget());
    ASSERT_TRUE(driver.click_menu(edit_menu, select_all));
    EXPECT_TRUE(copy_offered());
    ASSERT_TRUE(driver.click_menu(edit_menu, copy));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(200, 150));
}

// A program's own menu whose Copy starts greyed, as Residra builds it: the selection decides.
class OwnMenuSelection : public IdleProgram {
protected:
    static constexpr int own_menu = 1, select = 1, own_copy = 2;

    void SetUp() override {
        start([] {
            APPENDMENUQQ(own_menu, MENU_ENABLED, "&Residuals Graph", WINNONE);
            APPENDMENUQQ(own_menu, MENU_ENABLED, "&Select", WINSELECTGRAPHICS);
            APPENDMENUQQ(own_menu, MENU_GREYED, "&Copy", WINCOPY);
            return true;
        });
        white_canvas(200, 150);
    }

    // The user's way from the canvas to the menu bar as the window system reports it: the
    // pointer moves up out of the canvas, then a click on the menu's title opens it.
    QMenu* open_own_menu() {
        QWidget* canvas = test_hooks::canvas_widget();
        for (int y = 40; y >= 0; y -= 10) {
            QTest::mouseMove(canvas, QPoint(60, y));
            driver.pump(5);
        }
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(canvas, &leave);
        auto* bar = test_hooks::frame_window()->findChild<QMenuBar*>();
        if (bar == nullptr || bar->actions().isEmpty()) return nullptr;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
        driver.run_until([] { return QApplication::activePopupWidget() != nullptr; });
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    bool copy_offered() const {
        return driver.menu_bar().at(own_menu - 1).items.at(own_copy - 1).enabled;
    }

    static QAction* copy_action(const QMenu& menu) {
        for (QAction* action : menu.actions())
            if (action->text() == "&Copy") return action;
        return nullptr;
    }
};

TEST_F(OwnMenuSelection, CopyIsOfferedInTheOpenMenuWhileTheDraggedSelectionLasts) {
    SETCOLORRGB(0x0000FF);
    RECTANGLE(GFILLINTERIOR, 20, 15, 29, 24);
    EXPECT_FALSE(copy_offered()) << "greyed at start";

    ASSERT_TRUE(driver.click_menu(own_menu, select));
    driver.mouse(MOUSE_LBUTTONDOWN, MOUSE_KS_LBUTTON, 10, 10);
    driver.mouse(MOUSE_MOVE, MOUSE_KS_LBUTTON, 30, 25);
    driver.mouse(MOUSE_LBUTTONUP, 0, 49, 39);
    QMenu* menu = open_own_menu();
    ASSERT_NE(menu, nullptr);
    QAction* copy = copy_action(*menu);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(copy_offered());

    QApplication::clipboard()->clear();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    // The click closes the menu and chooses Copy; what that queued to the GUI thread runs after.
    ASSERT_TRUE(driver.run_until(
        [] { return QApplication::activePopupWidget() == nullptr && !test_hooks::gui_calls_queued(); },
        "the menu closed and Copy done"));
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(40, 30));
    EXPECT_EQ(copied.pixel(15, 10) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);

    // When the selection ends Copy is greyed again, and a new selection offers it again.
    send_escape(test_hooks::canvas_widget());
    EXPECT_FALSE(copy_offered());
    ASSERT_TRUE(driver.click_menu(own_menu, select));
    driver.mouse(MOUSE_LBUTTONDOWN, MOUSE_KS_LBUTTON, 5, 5);
    driver.mouse(MOUSE_LBUTTONUP, 0, 9, 9);
    EXPECT_TRUE(copy_offered());
}

}  // namespace

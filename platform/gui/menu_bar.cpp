/*
 * Keeps the program's numbered menus as plain data (Menu and Item) and mirrors them into Qt menus
 * on the frame's bar whenever one is attached. Every public routine reaches that state through
 * call_on_gui or post_to_gui, so it is touched on the GUI thread only. A chosen Qt action finds
 * its item by pointer and hands the routine to run_menu_routine. That runs predefined commands at
 * once, and program callbacks either at once or, while held, from a queue that
 * release_menu_callbacks drains.
 */
#include "platform/gui/menu_bar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <deque>

#include "platform/gui/gui_thread.h"
#include "platform/gui/program_text.h"
#include "platform/gui/session.h"

namespace platform {
namespace detail {
namespace {

struct Item {
    std::string text;
    bool separator = false;
    bool enabled = true;
    MenuRoutine routine;
    QPointer<QAction> action;
};

// A numbered menu. menu stays null until build_menu has put it on an attached bar. Items keep
// their order, so item n is items[n - 1].
struct Menu {
    std::string title;
    bool enabled = true;
    std::vector<Item> items;
    QPointer<QMenu> menu;
};

// GUI thread only: every routine below is reached through call_on_gui.
std::vector<Menu> menus;
QPointer<QMenuBar> menu_bar;
bool copy_available = false;  // a selection exists

// An item can be chosen when the program enabled it and, for Copy, there is something to copy.
bool offered(const Item& item) {
    // Copy is recognised by its command, not by its text, so any item whose routine is WINCOPY
    // follows the selection.
    return item.enabled && (item.routine.command() != MenuRoutine::Command::copy || copy_available);
}

// Callbacks chosen while held, or while earlier held ones still run (GUI thread only).
struct HeldCallback {
    MenuRoutine routine;
    bool checked = false;
};
bool holding = false;
bool running_held = false;
std::deque<HeldCallback> held_callbacks;

void run_callback_now(const MenuRoutine& routine, bool checked) {
    Session::instance().run_callback([&] {
        // The callback takes its checked state by reference; it gets a copy here, and whatever it
        // writes back is dropped.
        bool state = checked;
        routine.callback()(state);
    });
}

// One at a time: a callback that waits (a box, a dialog) lets later choices queue behind it.
void run_held_callbacks() {
    // running_held stops a nested drain. A callback that opens a modal box spins an event loop,
    // and a release posted meanwhile returns here without running anything; the outer loop carries
    // on.
    if (running_held || holding) return;
    running_held = true;
    // holding is checked again each round, so a callback that calls hold_menu_callbacks stops the
    // drain and leaves the rest queued.
    while (!held_callbacks.empty() && !holding) {
        const HeldCallback next = held_callbacks.front();
        held_callbacks.pop_front();
        run_callback_now(next.routine, next.checked);
    }
    running_held = false;
}

// "E&xit\tCtrl+C": the label and the key that goes with it. Windows names Return "Enter".
QString label_of(const std::string& text) {
    // Takes the part before the first tab, or the whole text when there is none: "E&xit\tCtrl+C"
    // gives "E&xit".
    return to_qstring(text).section(QLatin1Char('\t'), 0, 0);
}

QKeySequence shortcut_of(const std::string& text) {
    const QString full = to_qstring(text);
    // No tab gives an empty sequence, which also clears any shortcut an action already had.
    if (!full.contains(QLatin1Char('\t'))) return {};
    QString keys = full.section(QLatin1Char('\t'), 1).trimmed();
    keys.replace(QStringLiteral("Enter"), QStringLiteral("Return"));
    // "Alt+Enter" becomes "Alt+Return" here; PortableText reads the English key names the programs
    // write.
    return QKeySequence::fromString(keys, QKeySequence::PortableText);
}

void build_action(Menu& menu, Item& item) {
    // Without a Qt menu the item keeps a null action; attach_menu_bar builds it later.
    if (!menu.menu) return;
    QAction* action = nullptr;
    if (item.separator) {
        action = menu.menu->addSeparator();
    } else {
        action = menu.menu->addAction(label_of(item.text));
        action->setShortcut(shortcut_of(item.text));
        action->setEnabled(offered(item));
        // The routine is looked up when chosen, so renames and deletes in between are honoured.
        QObject::connect(action, &QAction::triggered, action, [action](bool checked) {
            // The search runs over the current menus, so an item deleted since the action was
            // built matches nothing and the choice does nothing. The action is also the
            // connection's context, so deleting it ends the connection.
            for (const Menu& m : menus)
                for (const Item& i : m.items)
                    if (i.action == action) {
                        const MenuRoutine routine = i.routine;  // the item may go meanwhile
                        run_menu_routine(routine, checked);
                        return;
                    }
        });
    }
    item.action = action;
}

void build_menu(Menu& menu) {
    if (!menu_bar) return;
    // A disabled menu action greys the title, so the menu cannot be opened.
    menu.menu = menu_bar->addMenu(label_of(menu.title));
    menu.menu->menuAction()->setEnabled(menu.enabled);
    for (Item& item : menu.items) build_action(menu, item);
}

void append_default_menus() {
    const auto add = [](std::string title, std::vector<std::pair<std::string, MenuRoutine>> items) {
        Menu menu;
        menu.title = std::move(title);
        for (auto& [text, routine] : items) menu.items.push_back({text, false, true, routine, {}});
        menus.push_back(std::move(menu));
    };
    add("&File", {{"&Print...", WINPRINT}, {"&Save...", WINSAVE}, {"E&xit\tCtrl+C", WINEXIT}});
    add("&Edit", {{"Select &Text", WINSELECTTEXT},
                  {"Select &Graphics", WINSELECTGRAPHICS},
                  {"Select &All", WINSELECTALL},
                  {"&Copy\tCtrl+Ins", WINCOPY},
                  {"&Paste", WINPASTE}});
    add("&View", {{"&Size To Fit", WINSIZETOFIT}, {"&Full Screen\tAlt+Enter", WINFULLSCREEN}});
    add("&State", {{"&Pause\tCtrl+S", WINSTATE}});
    add("&Window", {{"&Cascade", WINCASCADE},
                    {"&Tile", WINTILE},
                    {"&Arrange Icons", WINARRANGE},
                    {"&Input", WININPUT},
                    {"C&lear Paste", WINCLEARPASTE},
                    {"&Status Bar", WINSTATUS}});
    // Index 3 of the fifth menu, "&Window", is "&Input".
    menus.back().items[3].enabled = false;  // no text input window to give the input to
    add("&Help", {{"&Contents", WININDEX}, {"Using &Help", WINUSING}, {"&About", WINABOUT}});
}

bool valid_item(int menu, int item) {
    // Item 0 (the menu itself) passes. Because items are numbered from 1, an item equal to the
    // count is the last one: with 3 items, 0 to 3 pass.
    return menu >= 1 && menu <= static_cast<int>(menus.size()) && item >= 0 &&
           item <= static_cast<int>(menus[static_cast<std::size_t>(menu - 1)].items.size());
}

Menu& menu_at(int menu) {
    return menus[static_cast<std::size_t>(menu - 1)];
}

Item& item_at(int menu, int item) {
    // item must be at least 1; each caller handles item 0 before calling this.
    return menu_at(menu).items[static_cast<std::size_t>(item - 1)];
}

}  // namespace

void attach_menu_bar(QMenuBar* bar) {
    menu_bar = bar;
    // Defaults are added only when the program appended nothing; a program that created even one
    // menu gets just its own.
    if (menus.empty()) append_default_menus();
    for (Menu& menu : menus) build_menu(menu);
}

void detach_menu_bar() {
    // The Qt objects are forgotten here, not deleted. The data stays, so a later attach_menu_bar
    // rebuilds the same menus.
    menu_bar = nullptr;
    for (Menu& menu : menus) {
        menu.menu = nullptr;
        for (Item& item : menu.items) item.action = nullptr;
    }
}

void reset_menus() {
    call_on_gui([] {
        detach_menu_bar();
        menus.clear();
        holding = false;
        held_callbacks.clear();
        copy_available = false;
    });
}

std::vector<test_hooks::MenuInfo> menu_snapshot() {
    return call_on_gui([] {
        std::vector<test_hooks::MenuInfo> bar;
        for (const Menu& menu : menus) {
            test_hooks::MenuInfo info{menu.title, menu.enabled, {}};
            for (const Item& item : menu.items)
                info.items.push_back({item.text, offered(item), item.separator});
            bar.push_back(std::move(info));
        }
        return bar;
    });
}

bool trigger_menu_item(int menu, int item) {
    return call_on_gui([&] {
        // Item 0 passes valid_item but names a menu, which cannot be chosen.
        if (!valid_item(menu, item) || item == 0) return false;
        const Menu& m = menu_at(menu);
        const Item& i = item_at(menu, item);
        if (!m.enabled || !offered(i) || i.separator) return false;
        if (i.action) {
            i.action->trigger();  // the path a user's choice takes
        } else {
            // Without a bar there is no action, so the routine runs directly, copied as on the
            // chosen path.
            const MenuRoutine routine = i.routine;
            run_menu_routine(routine, false);
        }
        return true;
    });
}

bool menu_callbacks_held() {
    return call_on_gui([] { return holding || !held_callbacks.empty(); });
}

void set_copy_available(bool available) {
    // Called without call_on_gui, so the caller must already be on the GUI thread.
    copy_available = available;
    for (Menu& menu : menus)
        for (Item& item : menu.items) {
            if (item.routine.command() != MenuRoutine::Command::copy) continue;
            // A program greys Copy while there is nothing to copy; a new selection offers it.
            if (available) item.enabled = true;
            // Losing the selection leaves item.enabled alone; offered() by itself greys the
            // action.
            if (item.action) item.action->setEnabled(offered(item));
        }
}

void run_menu_routine(const MenuRoutine& routine, bool checked) {
    // Predefined commands always run at once, even while callbacks are held.
    if (routine.command() != MenuRoutine::Command::callback) {
        run_predefined_command(routine.command());
    } else if (holding || running_held) {
        held_callbacks.push_back({routine, checked});
    } else {
        run_callback_now(routine, checked);
    }
}

}  // namespace detail

using namespace detail;

bool APPENDMENUQQ(int menu, int flags, std::string_view text, const MenuRoutine& routine) {
    return call_on_gui([&] {
        // Menus run from 1 to count, and count + 1 creates a new one: with the six default menus,
        // menu 7 creates a seventh.
        const int count = static_cast<int>(menus.size());
        if (menu < 1 || menu > count + 1) return false;
        if (menu == count + 1) {
            // The first item appended to a new menu number is the menu's title.
            Menu created;
            // No routine is stored for a title; the greyed or disabled flags grey the new menu.
            created.title = std::string(text);
            created.enabled = (flags & (MENU_GREYED | MENU_DISABLED)) == 0;
            menus.push_back(std::move(created));
            build_menu(menus.back());
            return true;
        }
        Menu& target = menu_at(menu);
        Item item;
        item.text = std::string(text);
        item.separator = (flags & MENU_SEPARATOR) != 0 || text.empty();
        item.enabled = (flags & (MENU_GREYED | MENU_DISABLED)) == 0;
        item.routine = routine;
        target.items.push_back(std::move(item));
        build_action(target, target.items.back());
        return true;
    });
}

bool DELETEMENUQQ(int menu, int item) {
    return call_on_gui([&] {
        // Item 0 deletes the whole menu, and later menus move up one number.
        if (!valid_item(menu, item)) return false;
        Menu& target = menu_at(menu);
        if (item == 0) {
            if (target.menu) {
                menu_bar->removeAction(target.menu->menuAction());
                target.menu->deleteLater();  // it may be the one whose item runs now
            }
            menus.erase(menus.begin() + (menu - 1));
            return true;
        }
        Item& gone = item_at(menu, item);
        if (gone.action) {
            target.menu->removeAction(gone.action);  // and with it its shortcut
            gone.action->deleteLater();
        }
        target.items.erase(target.items.begin() + (item - 1));
        return true;
    });
}

bool MODIFYMENUFLAGSQQ(int menu, int item, int flags) {
    return call_on_gui([&] {
        if (!valid_item(menu, item)) return false;
        // Any flags without bit 1 or 2 enable, so both 4 and 0 enable.
        const bool enabled = (flags & (MENU_GREYED | MENU_DISABLED)) == 0;
        if (item == 0) {
            Menu& target = menu_at(menu);
            target.enabled = enabled;
            if (target.menu) target.menu->menuAction()->setEnabled(enabled);
            return true;
        }
        Item& target = item_at(menu, item);
        target.enabled = enabled;
        // This goes through offered(), so enabling Copy still leaves it grey while nothing is
        // selected.
        if (target.action) target.action->setEnabled(offered(target));
        return true;
    });
}

bool MODIFYMENUSTRINGQQ(int menu, int item, std::string_view text) {
    return call_on_gui([&] {
        if (!valid_item(menu, item)) return false;
        if (item == 0) {
            Menu& target = menu_at(menu);
            target.title = std::string(text);
            if (target.menu) target.menu->setTitle(label_of(target.title));
            return true;
        }
        Item& target = item_at(menu, item);
        target.text = std::string(text);
        if (target.action) {
            target.action->setText(label_of(target.text));
            // A new text without a tab removes the shortcut; the routine and flags stay.
            target.action->setShortcut(shortcut_of(target.text));
        }
        return true;
    });
}

void hold_menu_callbacks() {
    // Blocks until the flag is set, so any choice made after this returns is held.
    call_on_gui([] { holding = true; });
}

void release_menu_callbacks() {
    // Run from the event loop: the caller (the program thread, often) must not wait for them.
    post_to_gui([] {
        // holding is cleared first; otherwise run_held_callbacks would return at once.
        holding = false;
        run_held_callbacks();
    });
}

bool CLICKMENUQQ(const MenuRoutine& routine) {
    // Always reports success. The routine is copied into the posted call and runs after the caller
    // returns; if it is a callback, it is held like any other.
    post_to_gui([routine] { run_menu_routine(routine, false); });
    return true;
}

}  // namespace platform

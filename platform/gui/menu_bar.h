#pragma once
// The program's menus, numbered as the programs number them, and their Qt menus.
#include <string>
#include <vector>

#include "platform/gui/menus.h"
#include "platform/gui/test_hooks.h"

class QMenuBar;

namespace platform::detail {

// Builds the Qt menus of the frame (the default bar when the program appended none).
void attach_menu_bar(QMenuBar* bar);
void detach_menu_bar();
// Forgets every menu (a new program run).
void reset_menus();

std::vector<test_hooks::MenuInfo> menu_snapshot();
bool trigger_menu_item(int menu, int item);
// Callbacks are held (start-up not done) or held ones still wait to run.
bool menu_callbacks_held();

// Copy (WINCOPY items) is offered only while a selection exists, and a new selection offers it
// also where the program greyed it (GUI thread).
void set_copy_available(bool available);

// Runs a menu routine on the GUI thread: the program's callback or a predefined command.
void run_menu_routine(const MenuRoutine& routine, bool checked);
// The predefined commands (commands.cpp).
void run_predefined_command(MenuRoutine::Command command);

}  // namespace platform::detail

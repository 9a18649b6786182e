/*
 * Starts File commands 1 to 7. Each menu routine ignores its checked flag and passes its fixed
 * number to run_command_stub, which hands control to DO_WHILE.
 */
#include "tessara/shell/command_stubs.h"

#include "platform/gui/menus.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/dispatcher.h"
#include "tessara/shell/menus.h"

namespace tessara {

void run_command_stub(int k) {
    platform::MODIFYMENUFLAGSQQ(kFileMenu, 0, platform::MENU_GREYED);
    platform::MODIFYMENUFLAGSQQ(kPreferencesMenu, 0, platform::MENU_GREYED);
    // Both fields must be set before DO_WHILE, which reads COMMAND_NUMBER to pick the command and
    // acts on nothing else.
    DIGITIZING_STATE.BUSY_FLAG = kCommandRunning;
    DIGITIZING_STATE.COMMAND_NUMBER = k;
    DO_WHILE();
}

void NOVO(bool&) { run_command_stub(1); }
void ABRIR(bool&) { run_command_stub(2); }
void EXEC(bool&) { run_command_stub(3); }
void RESULTADOS(bool&) { run_command_stub(4); }
void PP1(bool&) { run_command_stub(5); }
void PP2(bool&) { run_command_stub(6); }
void PP3(bool&) { run_command_stub(7); }

void SOM(const char*) {}

}  // namespace tessara

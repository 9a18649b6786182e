#include "tessara/shell/dispatcher.h"

#include <array>

#include "platform/gui/drawing.h"
#include "platform/gui/menus.h"
#include "platform/gui/startup.h"
#include "platform/runtime/system.h"
#include "tessara/shell/bitmap_loading.h"
#include "tessara/command_routines.h"
#include "tessara/digitizing_state.h"
#include "tessara/digitizing/mark_adjustment.h"
#include "tessara/shell/menus.h"
#include "tessara/shell/toolbar.h"

namespace tessara {

using namespace platform;

namespace {

constexpr int kLanguageChange = 8;

using CommandRoutine = void (*)();
constexpr std::array<CommandRoutine, 7> kCommandRoutines{
    NOVO_DLG, ABRIR_DLG, PRINCIPAL, RESULTADOS_DLG, PP1_DLG, PP2_DLG, PP3_DLG};

void enable_menus(int last_menu) {
    for (int menu = kFileMenu; menu <= last_menu; ++menu)
        MODIFYMENUFLAGSQQ(menu, 0, MENU_ENABLED);
}

void set_idle() {
    DIGITIZING_STATE.BUSY_FLAG = kIdle;
    DIGITIZING_STATE.COMMAND_NUMBER = 0;
}

// The toolbar back to idle: labels, the flat look and the normal icon of button k.
void release_button(int k) {
    BUTTONS(1);
    draw_button_frame(k, ButtonLook::flat);
    int status = 0;
    LOAD_BMP(normal_icon(k), button_x(k) + 2, 5, status);
    if (tooltips_on()) DESCRITOR(0);
}

void run_command(int k) {
    BUTTONS(0);
    draw_button_frame(k, ButtonLook::sunken);
    LOADIMAGE(highlighted_icon(k), button_x(k) + 2, 5);
    SLEEPQQ(100);
    kCommandRoutines[static_cast<std::size_t>(k - 1)]();
    SLEEPQQ(100);
    if (on_message_thread()) {
        enable_menus(kPreferencesMenu);
        set_idle();
        release_button(k);
    } else {
        // The automatic Step 1 of the hosted editions: the mouse handler and the menu commands
        // stay out until the toolbar is drawn and the flags are clear, so neither their drawing
        // nor their flags can mix with this thread's.
        release_button(k);
        set_idle();
        enable_menus(kPreferencesMenu);
    }
}

void run_language_change() {
    BUTTONS(0);
    SLEEPQQ(100);
    LANGUAGE_CHANGE();
    SLEEPQQ(100);
    enable_menus(kHelpMenu);
    set_idle();
    BUTTONS(1);
}

}  // namespace

void DO_WHILE() {
    const int k = DIGITIZING_STATE.COMMAND_NUMBER;
    if (k >= 1 && k <= kToolbarButtons)
        run_command(k);
    else if (k == kLanguageChange)
        run_language_change();
}

}  // namespace tessara

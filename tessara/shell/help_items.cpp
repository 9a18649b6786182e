/*
 * Help menu items that hand a file, page or address to the desktop's handler, greying the Help
 * menu around each hand-over. AJUDA_SOFT picks its file by the current language code.
 */
#include "tessara/shell/help_items.h"

#include <string_view>

#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "tessara/bilingual.h"
#include "tessara/digitizing_state.h"
#include "tessara/shell/menus.h"
#include "tessara/shell/project_contact.h"

namespace tessara {

using namespace platform;

namespace {

// Help greyed only while the request is handed over.
void open_from_help(std::string_view target) {
    MODIFYMENUFLAGSQQ(kHelpMenu, 0, MENU_GREYED);
    // When in_language yields no text, the target is empty: nothing opens, but Help is still
    // enabled again.
    if (!target.empty()) open_document(target);
    MODIFYMENUFLAGSQQ(kHelpMenu, 0, MENU_ENABLED);
}

}  // namespace

void AJUDA_SOFT(bool&) {
    open_from_help(in_language({"Ajuda.pdf", "Help.pdf"}, DIGITIZING_STATE.LANGUAGE_CODE)
                       .value_or(std::string_view{}));
}

void STEPS(bool&) { open_from_help("Steps.htm"); }

void AJUDA_WIN(bool&) {
    MODIFYMENUFLAGSQQ(kHelpMenu, 0, MENU_GREYED);
    // The same greying as open_from_help, with the platform's Using Help command clicked instead
    // of a document opened.
    CLICKMENUQQ(WINUSING);
    MODIFYMENUFLAGSQQ(kHelpMenu, 0, MENU_ENABLED);
}

void HOMEPAGE(bool&) { open_from_help(kHomePage); }

void EMAIL(bool&) { open_from_help(kMailAddress); }

}  // namespace tessara

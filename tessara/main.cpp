// Tessara, the graph digitizer.
#include "platform/gui/startup.h"
#include "tessara/shell/menus.h"
#include "tessara/shell/tessara.h"

int main() { platform::run(tessara::INITIALSETTINGS, tessara::QUICKWIN_TOOLBAR_MODERNA); }

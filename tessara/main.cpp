// Tessara, the graph digitizer.
#include "platform/gui/startup.h"
#include "tessara/menus.h"
#include "tessara/tessara.h"

int main() { platform::run(tessara::INITIALSETTINGS, tessara::QUICKWIN_TOOLBAR_MODERNA); }

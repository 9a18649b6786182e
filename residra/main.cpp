// Residra, the residuals viewer of the suite's last fit.
#include "platform/gui/startup.h"
#include "residra/residra.h"
#include "residra/residuals_menu.h"

int main() { platform::run(residra::INITIALSETTINGS, residra::RESIDRA); }

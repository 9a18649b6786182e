// The tiny test program as an executable, to look at it on a display.
#include "platform/gui/startup.h"
#include "tests/gui/tiny_program.h"

int main() {
    platform::run(tiny_program::INITIALSETTINGS, tiny_program::TINY_MAIN);
}

#include "tessara/command_routines.h"

// The digitizing, export and project work is not part of the program yet: each command shows
// its toolbar feedback through the dispatcher and does nothing else, and Save Project does
// nothing.
namespace tessara {

void PP1_DLG() {}
void S_IMAGEM(bool&) {}

}  // namespace tessara

#include "tessara/command_routines.h"

// The digitizing work of these commands is not part of the program yet: each shows its toolbar
// feedback through the dispatcher and does nothing else.
namespace tessara {

void NOVO_DLG() {}
void ABRIR_DLG() {}
void PRINCIPAL() {}
void RESULTADOS_DLG() {}
void PP2_DLG() {}
void PP3_DLG() {}

}  // namespace tessara

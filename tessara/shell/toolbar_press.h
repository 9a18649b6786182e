#pragma once
// EXECUTA: the rest of a toolbar press, after MOUSE has drawn the button pressed. It keeps the
// mouse handler out, waits for the left button's release and runs the command of the button
// under the release point (whichever button was pressed); every other button is drawn plain.
namespace tessara {

void EXECUTA();

}  // namespace tessara

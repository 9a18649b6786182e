#pragma once
// RESIDRA, the main program: sets up the window, checks that both residual files exist, then
// polls RESIDUAL_VIEW every 100 ms and draws the view asked for. Runs in the program thread and
// never returns; the program ends through the exit item, the close box or a missing file.
namespace residra {

[[noreturn]] void RESIDRA();

}  // namespace residra

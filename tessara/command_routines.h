#pragma once
// The routines of commands 1 to 7, run by the dispatcher, and Save Project. Each returns when
// its step ends; the save of the hosted editions ends the program instead.
namespace tessara {

void NOVO_DLG();        // 1 Step 1: a bitmap or a project
void ABRIR_DLG();       // 2 Step 2: the axes
void PRINCIPAL();       // 3 Step 3: the points
void RESULTADOS_DLG();  // 4 Undo
void PP1_DLG();         // 5 Save Data File
void PP2_DLG();         // 6 Clear the Screen

// File "Save Project", a menu routine that runs without the dispatcher.
void S_IMAGEM(bool& checked);

}  // namespace tessara

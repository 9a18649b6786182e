#pragma once
// The command stubs: the File menu items of commands 1 to 7, also run by a toolbar press and the
// action popup. Each greys File and Preferences, marks the program busy with its number and
// runs the dispatcher, which undoes all three when the command ends.
namespace tessara {

void NOVO(bool& checked);        // 1 Step 1 Bitmap
void ABRIR(bool& checked);       // 2 Step 2 Axes
void EXEC(bool& checked);        // 3 Step 3 Points
void RESULTADOS(bool& checked);  // 4 Undo
void PP1(bool& checked);         // 5 Save Data File
void PP2(bool& checked);         // 6 Clear the Screen
void PP3(bool& checked);         // 7 Adjustment

// The stub of command k (1..7).
void run_command_stub(int k);

// The sound hook called before most message boxes: silent.
void SOM(const char* text);

}  // namespace tessara

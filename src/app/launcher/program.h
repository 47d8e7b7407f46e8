// Program start and end: the program-wide values and the entry routine.
#pragma once

namespace qv {

class Runtime;

// The program-wide values (each window's own, see program_values.h) come into
// being with InitGlobals and go with FreeGlobals.
void InitGlobals();
void FreeGlobals();

// Binds every handler name the forms use.
void registerAllHandlers(Runtime& runtime);

// Opens the launcher and runs the message loop until the last window closes;
// returns the loop's exit code.
int ProgramEntry(Runtime& runtime);

// The whole program inside an existing QApplication: skin, runtime, entry,
// end routine. Returns the exit code.
int runProgram();

// Applies the program's skin and font to the application.
void applySkin();

}  // namespace qv

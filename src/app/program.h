// Program start and end: the program-wide values and the entry routine.
#pragma once

#include <memory>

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

// While it lives, SIGTERM, SIGINT and SIGHUP, and the session manager's end
// of the session, end the program as closing all its windows does
// (endProgram). The signal only wakes the interface thread, which does the
// closing. A second signal while the program ends ends the process at once,
// as that signal ends a program that does not catch it.
class EndSignals {
 public:
  explicit EndSignals(Runtime& runtime);
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

// Applies the program's skin and font to the application.
void applySkin();

// Has Qt speak Simplified Chinese in what it draws itself (the colour and font
// choosers, standard buttons, edit boxes' context menus), as the rest of the
// program does, whatever the machine's locale. A second call changes nothing.
// Without Qt's catalogue on the machine those texts stay English and this
// returns false.
bool loadQtChinese();

}  // namespace qv

// Ending the program from outside it (a signal, the session's end) the way
// closing its windows ends it.
#pragma once

namespace qv {

class Runtime;

// Has every open window close as its close button closes it: handlers that
// wait are dropped, each window's closing steps run (its settings saved, its
// temporary pictures deleted), and the message loop returns 0 once the last
// window has gone. Boxes, choosers and menus open now, and any that open from
// now on, close at once as their close button closes them (the handler that
// opened one goes on as after 取消), so that none holds the end up; a window
// opened meanwhile closes as well. The browser helpers are asked to end at
// once. Later calls change nothing.
void endProgram(Runtime& runtime);

// True once endProgram has been called for this runtime.
bool isProgramEnding(const Runtime& runtime);

}  // namespace qv

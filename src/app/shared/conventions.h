// Behaviours the module and tool windows share.
#pragma once

namespace qv {
class Runtime;
struct Event;

// Left button down in an address box: selects its whole text, from the start
// to past the end of its last line, so that a paste replaces it.
void SelectAllOnClick(Event& event);

void registerSharedHandlers(Runtime& runtime);
}  // namespace qv

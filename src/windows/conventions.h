// Behaviours the module and tool windows share.
#pragma once

namespace qv {
class Runtime;
struct Event;

// Left button down in an address box: selects its whole text, from the start
// to past the end of its last line, so that a paste replaces it.
void SelectAllOnClick(Event& event);

// After a window saved its fields: when the save failed (`error`, the errno
// value settings::Document::save gave, is not 0) tells the seller in the
// runtime's message box that the settings could not be saved, and why.
void reportSettingsSave(int error);

void registerSharedHandlers(Runtime& runtime);
}  // namespace qv

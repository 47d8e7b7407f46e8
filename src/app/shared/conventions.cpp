/*
 * Shared event handlers, and their registration with the runtime under the names that definitions
 * use.
 */
#include "app/shared/conventions.h"

#include "app/runtime/runtime.h"

namespace qv {

void SelectAllOnClick(Event& e) {
  auto* box = dynamic_cast<EditBox*>(e.source);
  // A wrong binding is treated as a fatal error, not ignored.
  if (!box) Runtime::instance().fatal("select-all bound to a component that is no edit box");
  int lines = box->lineCount();
  int end = box->lineEnd(lines);
  box->selectRange(0, end + 1);
}

void registerSharedHandlers(Runtime& rt) { rt.addHandler("SelectAllOnClick", SelectAllOnClick); }

}  // namespace qv

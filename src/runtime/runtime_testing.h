// For tests only (the program's own layers cannot reach this header): a form
// of the test's own for a window, and a fatal end that does not end the
// process.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "runtime/runtime.h"

namespace qv {

struct RuntimeTesting {
  // The form the window `number` is built from when it is next opened. A
  // window open meanwhile keeps the form it was built from.
  static void setForm(Runtime& runtime, WindowNumber number, FormDef form) {
    runtime.forms_[number] = std::make_shared<const FormDef>(std::move(form));
  }
  // Replaces the error box and the exit: the hook must not return, it throws
  // a FatalStop. One that ends a handler resumed from the message loop ends
  // the loop, and Runtime::runMessageLoop throws it on.
  static void setFatalHook(Runtime& runtime, std::function<void(const std::string&)> hook) {
    runtime.fatalHook_ = std::move(hook);
  }
};

}  // namespace qv

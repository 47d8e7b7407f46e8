// Values that outlive their windows. Each module keeps its own in a struct of
// its own and reaches it through programValue<T>(). They exist while the
// program runs, from startProgramValues() to endProgramValues(): a struct is
// made with its initial values at its first use, keeps them when windows close
// and open again, and is released when the program ends. Using one outside
// the program's run is a fatal error of the runtime.
#pragma once

#include <typeindex>

namespace qv {

namespace detail {
void* programValue(std::type_index type, void* (*make)(), void (*release)(void*));
}

template <class T>
T& programValue() {
  return *static_cast<T*>(detail::programValue(
      typeid(T), []() -> void* { return new T(); }, [](void* value) { delete static_cast<T*>(value); }));
}

void startProgramValues();
void endProgramValues();

}  // namespace qv

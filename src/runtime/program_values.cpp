/*
 * Keeps one lazily made object per type, keyed by std::type_index, and frees each with the
 * matching release function. Start and end clear the map and switch the running flag, which every
 * access checks.
 */
#include "runtime/program_values.h"

#include <map>
#include <memory>

#include "runtime/runtime.h"

namespace qv {

namespace {

using Value = std::unique_ptr<void, void (*)(void*)>;

bool g_running = false;
std::map<std::type_index, Value> g_values;

}  // namespace

void* detail::programValue(std::type_index type, void* (*make)(), void (*release)(void*)) {
  if (!g_running) Runtime::instance().fatal("program-wide values used outside the program's run");
  auto it = g_values.find(type);
  // The first access constructs the object with make; later accesses return the same pointer.
  if (it == g_values.end()) it = g_values.emplace(type, Value(make(), release)).first;
  return it->second.get();
}

void startProgramValues() {
  g_values.clear();
  g_running = true;
}

void endProgramValues() {
  g_values.clear();
  g_running = false;
}

}  // namespace qv

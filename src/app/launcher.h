/*
 * Declares the binding of the launcher's handler names to a runtime.
 */
#pragma once

namespace qv {
class Runtime;
void registerLauncherHandlers(Runtime& runtime);
}

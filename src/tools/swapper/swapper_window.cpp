#include "tools/swapper/swapper_window.h"

#include "app/runtime/messages.h"
#include "app/runtime/runtime.h"
#include "tools/swapper/address_swap.h"

namespace qv {

namespace {

void SwapImageAddresses(Event& e) {
  const Bytes list = e.window.get<EditBox>("编辑框EX2").text();
  setClipboardText(swapper::spliceAddresses(e.window.get<EditBox>("编辑框EX1").text(), swapper::collectAddresses(list)));
}

void ClearSwapBoxes(Event& e) {
  e.window.get<EditBox>("编辑框EX1").setText({});
  e.window.get<EditBox>("编辑框EX2").setText({});
}

}  // namespace

void registerSwapperHandlers(Runtime& rt) {
  rt.addHandler("SwapImageAddresses", SwapImageAddresses);
  rt.addHandler("ClearSwapBoxes", ClearSwapBoxes);
}

}  // namespace qv

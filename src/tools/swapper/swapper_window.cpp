#include "tools/swapper/swapper_window.h"

#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "forms/ImageAddressSwapWindow_form.h"
#include "tools/swapper/address_swap.h"

namespace qv {

namespace {

void SwapImageAddresses(Event& e) {
  form::ImageAddressSwapWindow f(e.window);
  const Bytes list = f.addressList.text();
  setClipboardText(swapper::spliceAddresses(f.code.text(), swapper::collectAddresses(list)));
}

void ClearSwapBoxes(Event& e) {
  form::ImageAddressSwapWindow f(e.window);
  f.code.setText({});
  f.addressList.setText({});
}

}  // namespace

void registerSwapperHandlers(Runtime& rt) {
  rt.addHandler("SwapImageAddresses", SwapImageAddresses);
  rt.addHandler("ClearSwapBoxes", ClearSwapBoxes);
}

}  // namespace qv

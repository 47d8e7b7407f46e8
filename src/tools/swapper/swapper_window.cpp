#include "tools/swapper/swapper_window.h"

#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "forms/ImageAddressSwapWindow_form.h"
#include "tools/swapper/address_swap.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::ImageAddressSwapWindow;

void SwapImageAddresses(Event& e) {
  const Form& f = ui<Form>(e.window);
  const Bytes list = f.addressList.text();
  setClipboardText(swapper::spliceAddresses(f.code.text(), swapper::collectAddresses(list)));
}

void ClearSwapBoxes(Event& e) {
  const Form& f = ui<Form>(e.window);
  f.code.setText({});
  f.addressList.setText({});
}

}  // namespace

void registerSwapperHandlers(Runtime& rt) {
  registerState<FormState<Form>>(rt, WindowNumber::ImageAddressSwap);
  rt.addHandler("SwapImageAddresses", SwapImageAddresses);
  rt.addHandler("ClearSwapBoxes", ClearSwapBoxes);
}

}  // namespace qv

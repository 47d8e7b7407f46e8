#include "tools/swapper/swapper_window.h"

#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "forms/ImageAddressSwapWindow_form.h"
#include "tools/swapper/address_swap.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::ImageAddressSwapWindow;

// The window's own object: its form, built once as the window is made.
struct State : FormState<Form> {
  using FormState::FormState;
};
const Form& ui(const Window& w) { return w.state<State>().ui; }

void SwapImageAddresses(Event& e) {
  const Form& f = ui(e.window);
  const Bytes list = f.addressList.text();
  setClipboardText(swapper::spliceAddresses(f.code.text(), swapper::collectAddresses(list)));
}

void ClearSwapBoxes(Event& e) {
  const Form& f = ui(e.window);
  f.code.setText({});
  f.addressList.setText({});
}

}  // namespace

void registerSwapperHandlers(Runtime& rt) {
  registerState<State>(rt, WindowNumber::ImageAddressSwap);
  rt.addHandler("SwapImageAddresses", SwapImageAddresses);
  rt.addHandler("ClearSwapBoxes", ClearSwapBoxes);
}

}  // namespace qv

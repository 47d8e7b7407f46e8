#include "tools/swapper/address_swap.h"

#include "app/runtime/messages.h"
#include "app/runtime/runtime.h"

namespace qv {

namespace {

constexpr std::string_view kScheme = "http://";
constexpr std::string_view kGif = ".gif";
constexpr std::string_view kSource = "img src=";

void SwapImageAddresses(Event& e) {
  const Bytes list = e.window.get<EditBox>("编辑框EX2").text();
  setClipboardText(swapper::spliceAddresses(e.window.get<EditBox>("编辑框EX1").text(), swapper::collectAddresses(list)));
}

void ClearSwapBoxes(Event& e) {
  e.window.get<EditBox>("编辑框EX1").setText({});
  e.window.get<EditBox>("编辑框EX2").setText({});
}

}  // namespace

std::vector<Bytes> swapper::collectAddresses(const Bytes& list) {
  std::vector<Bytes> addresses;
  long start = 0, end = 0;
  while ((start = text::find(list, kScheme, start + 1)) != -1) {
    end = text::find(list, kGif, end + 1);
    addresses.push_back(text::mid(list, start, end - start));
  }
  return addresses;
}

Bytes swapper::spliceAddresses(Bytes code, const std::vector<Bytes>& addresses) {
  long at = text::find(code, "<table ");
  for (const Bytes& address : addresses) {
    const long slot = text::find(code, kSource, at);
    if (slot == -1) break;
    const long gif = text::find(code, kGif, slot);
    if (gif == -1) break;
    const long keep = slot + static_cast<long>(kSource.size());  // through the quote after "img src="
    code = text::left(code, keep) + address + code.substr(static_cast<size_t>(gif - 1));
    at = text::find(code, kGif, slot);
  }
  return code;
}

void registerSwapperHandlers(Runtime& rt) {
  rt.addHandler("SwapImageAddresses", SwapImageAddresses);
  rt.addHandler("ClearSwapBoxes", ClearSwapBoxes);
}

}  // namespace qv

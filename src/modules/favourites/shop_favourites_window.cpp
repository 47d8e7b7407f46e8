#include "modules/favourites/shop_favourites_window.h"

#include "core/files.h"
#include "runtime/program_values.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "runtime/waiting.h"
#include "windows/picture_steps.h"
#include "forms/ShopFavouritesWindow_form.h"
#include "modules/favourites/favourites_link.h"
#include "modules/favourites/shop_favourites_snippet.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::ShopFavouritesWindow;

// The window's own object: its form, built once as the window is made, and
// the snippet's template, taken from the code box as the window opens.
struct State : FormState<Form> {
  using FormState::FormState;
  Bytes snippetTemplate;
};

constexpr const char* kHelp =
    "    1、本工具可获取淘宝天猫店铺的收藏链接，如店铺地址输入淘宝宝贝地址，也可获取收藏宝贝链接；\r\n"
    "    2、注意点击生成并复制代码后，代码已复制到剪辑板，直接粘贴到自定义内容区的代码中即可，"
    "下面方框中的代码仅为收藏链接地址。";

// The code box and the picture box share one place; one shows at a time.
void showCodeBox(Window& w, bool code) {
  const Form& f = ui<Form>(w);
  f.picture.setVisible(!code);
  f.codeBox.setVisible(code);
}

// The template is the code box's form text; the box later shows the link.
void KeepShopFavouritesTemplate(Event& e) {
  e.window.state<State>().snippetTemplate = ui<Form>(e.window).codeBox.text();
}

// A page without a favourites link leaves the kept link, the code box and the
// clipboard as they were.
Task<> generate(Window& w) {
  const Form& f = ui<Form>(w);
  showCodeBox(w, true);
  const favourites::ShopLink found = favourites::shopFavouritesLinkInPage(co_await fetch(f.shopAddress.text()));
  if (!found.found) {
    runtimeMessage(gbk("您输入的店铺地址不对，请输入淘宝天猫店铺地址或宝贝地址！"), 64, gbk("提示："));
    co_return;
  }
  shopFavouritesValues().ShopFavouritesLink = found.link;
  const Bytes snippet = favourites::makeShopFavouritesSnippet(w.state<State>().snippetTemplate, found.link,
                                                              f.pictureAddress.text());
  f.codeBox.setText(found.link);
  setClipboardText(snippet);
}

Task<> GenerateShopFavouritesCode(Event e) { return generate(e.window); }

// Generates as the generate button does, then fetches the picture into the
// temporary picture, shows it and deletes the file.
Task<> PreviewShopFavourites(Event e) {
  Window& w = e.window;
  co_await generate(w);
  showCodeBox(w, false);
  const Form& f = ui<Form>(w);
  const Bytes address = f.pictureAddress.text();
  if (address.empty()) {
    runtimeMessage(gbk("请输入空间图片地址！"), 0, gbk("提示："));
    co_return;
  }
  files::makeTempPictureFolder();
  const Bytes path = files::tempPicturePath("temp_image.jpg");
  preview::show(co_await preview::fetchToFile(address, path), f.picture);
  files::removeFile(path);
}

// The link always starts "http://" and the favourites host (see
// favourites_link.h); the runtime opens only well-formed web addresses, so a
// link with spaces or control bytes taken from a page opens nothing.
void OpenShopFavouritesLink(Event&) {
  const Bytes& link = shopFavouritesValues().ShopFavouritesLink;
  if (!link.empty()) Runtime::instance().openWebAddress(link);
}

void ShowShopFavouritesHelp(Event&) { kitMessage(gbk(kHelp), 0, gbk("使用帮助")); }

}  // namespace

ShopFavouritesValues& shopFavouritesValues() { return programValue<ShopFavouritesValues>(); }
const Bytes& shopFavouritesTemplate(Window& window) { return window.state<State>().snippetTemplate; }

void registerShopFavouritesHandlers(Runtime& rt) {
  registerState<State>(rt, WindowNumber::ShopFavourites);
  rt.addHandler("KeepShopFavouritesTemplate", KeepShopFavouritesTemplate);
  rt.addHandler("GenerateShopFavouritesCode", GenerateShopFavouritesCode);
  rt.addHandler("PreviewShopFavourites", PreviewShopFavourites);
  rt.addHandler("OpenShopFavouritesLink", OpenShopFavouritesLink);
  rt.addHandler("ShowShopFavouritesHelp", ShowShopFavouritesHelp);
}

}  // namespace qv

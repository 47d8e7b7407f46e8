#include "modules/footer/footer_window.h"

#include <string>

#include "app/core/files.h"
#include "app/core/settings.h"
#include "app/runtime/messages.h"
#include "app/runtime/runtime.h"
#include "app/shared/conventions.h"
#include "modules/favourites/favourites_link.h"
#include "modules/footer/footer_snippet.h"

namespace qv {

namespace {

// Field n is the edit box tagged 100 + n, kept under the key "类目" + n.
EditBox& field(Window& w, int n) { return w.byTag<EditBox>(100 + n); }
Bytes settingsKey(int n) { return gbk("类目") + text::fromInteger(n); }
const Bytes& settingsSection() {
  static const Bytes section = gbk("店铺尾页");
  return section;
}

// The five names go to the strip's labels; fields 11 to 22 (hours title and
// hours, the column titles and texts, the nicknames) to the labels tagged
// 11 to 22. Links and accounts have no preview.
void preview(Window& w) {
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    w.get<Label>("透明标签" + n).setText(w.get<EditBox>("编辑框EX" + n).text());
  }
  for (int i = 1; i <= 12; ++i) w.byTag<Label>(10 + i).setText(field(w, 10 + i).text());
}

// A first name that is empty (never saved, or saved empty) keeps the form's
// texts in every field.
void LoadShopFooterFields(Event& e) {
  const settings::Document file(files::settingsPath());
  if (file.get(settingsSection(), settingsKey(1)).empty()) return;
  for (int n = 1; n <= footer::kFieldCount; ++n) field(e.window, n).setText(file.get(settingsSection(), settingsKey(n)));
  preview(e.window);
}

void SaveShopFooterFields(Event& e) {
  settings::Document file(files::settingsPath());
  for (int n = 1; n <= footer::kFieldCount; ++n) file.set(settingsSection(), settingsKey(n), field(e.window, n).text());
  reportSettingsSave(file.save());
}

void PreviewShopFooter(Event& e) { preview(e.window); }

// The favourites link comes from the page of field 6, the shop's home page;
// none found leaves the favourites button's link empty. No message.
void GenerateShopFooterSnippet(Event& e) {
  preview(e.window);
  footer::Fields fields;
  for (int n = 1; n <= footer::kFieldCount; ++n) fields[static_cast<std::size_t>(n - 1)] = field(e.window, n).text();
  setClipboardText(footer::makeShopFooterSnippet(fields, favourites::FetchFavouritesLink(fields[5])));
}

}  // namespace

void registerShopFooterHandlers(Runtime& rt) {
  rt.addHandler("LoadShopFooterFields", LoadShopFooterFields);
  rt.addHandler("SaveShopFooterFields", SaveShopFooterFields);
  rt.addHandler("PreviewShopFooter", PreviewShopFooter);
  rt.addHandler("GenerateShopFooterSnippet", GenerateShopFooterSnippet);
}

}  // namespace qv

#include "modules/footer/footer_window.h"

#include <string>

#include "core/files.h"
#include "core/settings.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "runtime/waiting.h"
#include "windows/conventions.h"
#include "forms/ShopFooterWindow_form.h"
#include "modules/favourites/favourites_link.h"
#include "modules/footer/footer_snippet.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::ShopFooterWindow;

// Field n is form field[n - 1], kept under the key "类目" + n.
static_assert(decltype(Form::field)::size() == footer::kFieldCount);
Bytes settingsKey(int n) { return gbk("类目") + text::fromInteger(n); }
const Bytes& settingsSection() {
  static const Bytes section = gbk("店铺尾页");
  return section;
}

// The five names go to the strip's labels; fields 11 to 22 (hours title and
// hours, the column titles and texts, the nicknames) to the preview labels.
// Links and accounts have no preview.
void preview(const Form& f) {
  for (size_t i = 0; i < f.stripLabel.size(); ++i) f.stripLabel[i].setText(f.field[i].text());
  for (size_t i = 0; i < f.previewLabel.size(); ++i) f.previewLabel[i].setText(f.field[10 + i].text());
}

// A first name that is empty (never saved, or saved empty) keeps the form's
// texts in every field.
void LoadShopFooterFields(Event& e) {
  const settings::Document file(files::settingsPath());
  if (file.get(settingsSection(), settingsKey(1)).empty()) return;
  const Form& f = ui<Form>(e.window);
  for (int n = 1; n <= footer::kFieldCount; ++n) f.field[static_cast<size_t>(n - 1)].setText(file.get(settingsSection(), settingsKey(n)));
  preview(f);
}

void SaveShopFooterFields(Event& e) {
  const Form& f = ui<Form>(e.window);
  settings::Document file(files::settingsPath());
  for (int n = 1; n <= footer::kFieldCount; ++n) file.set(settingsSection(), settingsKey(n), f.field[static_cast<size_t>(n - 1)].text());
  reportSettingsSave(file.save());
}

void PreviewShopFooter(Event& e) { preview(ui<Form>(e.window)); }

// The favourites link comes from the page of field 6, the shop's home page;
// none found leaves the favourites button's link empty. No message.
Task<> GenerateShopFooterSnippet(Event e) {
  const Form& f = ui<Form>(e.window);
  preview(f);
  footer::Fields fields;
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = f.field[i].text();
  const Bytes link = favourites::favouritesLinkInPage(co_await fetch(fields[5]));
  setClipboardText(footer::makeShopFooterSnippet(fields, link));
}

}  // namespace

void registerShopFooterHandlers(Runtime& rt) {
  registerState<FormState<Form>>(rt, WindowNumber::ShopFooter);
  rt.addHandler("LoadShopFooterFields", LoadShopFooterFields);
  rt.addHandler("SaveShopFooterFields", SaveShopFooterFields);
  rt.addHandler("PreviewShopFooter", PreviewShopFooter);
  rt.addHandler("GenerateShopFooterSnippet", GenerateShopFooterSnippet);
}

}  // namespace qv

#include "modules/servicecentre/service_centre_window.h"

#include <array>
#include <string>

#include "core/files.h"
#include "core/hosts.h"
#include "core/settings.h"
#include "runtime/program_values.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "runtime/waiting.h"
#include "windows/conventions.h"
#include "windows/picture_steps.h"
#include "forms/ServiceCentreWindow_form.h"
#include "modules/favourites/favourites_link.h"
#include "modules/servicecentre/service_centre_snippet.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::ServiceCentreWindow;

constexpr int kFormGroups = 5;

// The window's own object: its form, built once as the window is made, and
// the number of its groups of customer service (the form's five at first).
struct State : FormState<Form> {
  using FormState::FormState;
  int32_t groups = kFormGroups;
};
int32_t& groups(Window& w) { return w.state<State>().groups; }

// The settings key of the j-th keyed field (1 to 5).
Bytes fieldKey(int j) { return gbk(servicecentre::kFieldKeys[static_cast<size_t>(j - 1)]); }

constexpr const char* kHelp =
    "本工具用于自定义客服中心模块，模块宽度为190PX，高度不限，可放置侧边，结合侧边模块使用效果很不错哟！操作简单如下：\r\n"
    "    1、若模板店铺收藏图片（190*210PX）和客服中心图片（180*45PX）不喜欢，可以将亲制作好的精美图片上传到图片空间，"
    "然后替换其地址即可\r\n"
    "    2、填写好昵称、旺旺账号等，点击生成并复制代码即可；\r\n"
    "    3、打开店铺装修后台，添加自定义模块，点击代码直接粘贴我们的代码即可预览或发布查看效果；\r\n"
    "    4、本工具获取的代码还可以粘贴到侧边模块工具中，让它放置侧边效果更加显著哦！";

Bytes section() { return gbk("客服中心"); }
Bytes nameKey(int group) { return gbk("客服昵称") + text::fromInteger(group); }
Bytes accountKey(int group) { return gbk("旺旺账号") + text::fromInteger(group); }

// The component of kind T with the tag. Edit boxes and labels are looked up
// apart: from the 49th group on, the tags of name and account boxes reach
// the preview labels' range (98 and up), and a lookup over all components
// would take the label for the box.
template <class T>
T& tagged(const Window& w, long long tag) {
  for (const auto& c : w.components())
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->tag().empty() && c->tagNumber() == tag) return *typed;
  Runtime::instance().fatal("no component of the kind expected with tag " + std::to_string(tag));
}

EditBox& field(const Window& w, long long tag) { return tagged<EditBox>(w, tag); }
Label& previewLabel(const Window& w, long long tag) { return tagged<Label>(w, tag); }

// The fields saved under kFieldKeys, in that order.
std::array<EditBox*, 5> keyedFields(const Form& f) {
  return {&f.hours, &f.qq, &f.phone, &f.headerAddress, &f.favouritesAddress};
}

// The favourites picture (1) and the header picture (2) of the latest preview.
Bytes picturePath(int picture) { return files::tempPicturePath("temp_image" + std::to_string(picture) + ".gif"); }

// Moves a component to a place given in the window's coordinates, whatever
// container it stands in.
void placeInWindow(Component& c, int left, int top) {
  const QPoint p = c.widget()->parentWidget()->mapFrom(&c.window(), QPoint(left, top));
  c.move(p.x(), p.y());
}

// Only the form's five rows are read: groups beyond them have no rows yet.
void LoadServiceCentreSettings(Event& e) {
  const settings::Document file(files::settingsPath());
  for (int n = 1; n <= kFormGroups; ++n) {
    field(e.window, 2 * n - 1).setText(file.get(section(), nameKey(n)));
    field(e.window, 2 * n).setText(file.get(section(), accountKey(n)));
  }
  const auto keyed = keyedFields(ui<Form>(e.window));
  for (int j = 1; j <= 5; ++j) keyed[static_cast<size_t>(j - 1)]->setText(file.get(section(), fieldKey(j)));
}

// The addresses only; the pictures show with the next preview.
void UseDefaultServiceCentrePictures(Event& e) {
  const Form& f = ui<Form>(e.window);
  f.favouritesAddress.setText(hosts::builtInPicture(hosts::ServiceCentreFavouritesPicture));
  f.headerAddress.setText(hosts::builtInPicture(hosts::ServiceCentreHeaderPicture));
}

// A new last row: copies of row 1's boxes, 25 pixels below the place of the
// row before; above five groups also a hidden label for the preview.
void AddServiceGroup(Event& e) {
  Window& w = e.window;
  const Form& f = ui<Form>(w);
  const int n = ++groups(w);
  const int top = 190 + 25 * n;
  Component& name = w.copyComponent(f.firstName);
  name.setVisible(true);
  name.setTag(text::fromInteger(2 * n - 1));
  name.setText(gbk("客服"));
  placeInWindow(name, 218, top);
  Component& account = w.copyComponent(f.firstAccount);
  account.setVisible(true);
  account.setTag(text::fromInteger(2 * n));
  placeInWindow(account, 292, top);
  if (n > kFormGroups) {
    Component& label = w.copyComponent(f.firstNameLabel);
    label.setTag(text::fromInteger(100 + n));
    label.setVisible(false);
  }
}

// The last group goes, form rows included; the first row stays.
void DeleteServiceGroup(Event& e) {
  Window& w = e.window;
  int32_t& count = groups(w);
  if (count > kFormGroups) w.removeComponent(previewLabel(w, 100 + count));
  if (count == 1) {
    kitMessage(gbk("最后一组不可删除！"), 48, gbk("告警 :"));
    return;
  }
  w.removeComponent(field(w, 2 * count));
  w.removeComponent(field(w, 2 * count - 1));
  --count;
}

// The preview labels take phone, QQ and hours, label 100 + N the name of
// group N; then both pictures are fetched into the images folder and shown as
// the files hold them. The files stay until the window goes.
// The two pictures are fetched at the same time.
Task<> showPreview(Window& w) {
  const Form& f = ui<Form>(w);
  f.phoneLabel.setText(f.phone.text());
  f.qqLabel.setText(f.qq.text());
  f.hoursLabel.setText(f.hours.text());
  for (int n = 1; n <= groups(w); ++n) previewLabel(w, 100 + n).setText(field(w, 2 * n - 1).text());
  files::makeTempPictureFolder();
  std::vector<Bytes> addresses{f.favouritesAddress.text(), f.headerAddress.text()};
  std::vector<Bytes> fetched = co_await fetchAll(std::move(addresses));
  Bytes favourites = preview::keepInFile(std::move(fetched[0]), picturePath(1));
  Bytes service = preview::keepInFile(std::move(fetched[1]), picturePath(2));
  preview::show(std::move(favourites), f.favouritesPicture);
  preview::show(std::move(service), f.headerPicture);
}

Task<> PreviewServiceCentre(Event e) { return showPreview(e.window); }

// Keys are only written: those of groups beyond the current count keep what
// an earlier save gave them.
void SaveServiceCentreSettings(Event& e) {
  settings::Document file(files::settingsPath());
  for (int n = 1; n <= groups(e.window); ++n) {
    file.set(section(), nameKey(n), field(e.window, 2 * n - 1).text());
    file.set(section(), accountKey(n), field(e.window, 2 * n).text());
  }
  const auto keyed = keyedFields(ui<Form>(e.window));
  for (int j = 1; j <= 5; ++j) file.set(section(), fieldKey(j), keyed[static_cast<size_t>(j - 1)]->text());
  const int error = file.save();
  files::setHiddenSystem(files::settingsPath());
  reportSettingsSave(error);
}

// The shop page is fetched on every click; no link opens nothing.
Task<> OpenServiceCentreFavourites(Event e) {
  const Bytes link = favourites::favouritesLinkInPage(co_await fetch(ui<Form>(e.window).shopAddress.text()));
  if (!link.empty()) Runtime::instance().openWebAddress(link);
}

void ShowServiceCentreHelp(Event&) { kitMessage(gbk(kHelp), 0, gbk("使用帮助 :")); }

// Previews first, then copies the snippet; nothing is checked or refused.
Task<> GenerateServiceCentreCode(Event e) {
  Window& w = e.window;
  co_await showPreview(w);
  const Form& f = ui<Form>(w);
  servicecentre::ServiceCentreInput input;
  const auto keyed = keyedFields(f);
  for (size_t j = 0; j < keyed.size(); ++j) input.fields[j] = keyed[j]->text();
  for (int n = 1; n <= groups(w); ++n)
    input.groups.push_back({field(w, 2 * n - 1).text(), field(w, 2 * n).text()});
  input.favouritesLink = favourites::favouritesLinkInPage(co_await fetch(f.shopAddress.text()));
  setClipboardText(servicecentre::makeServiceCentreSnippet(input));
  kitMessage(gbk("恭喜亲！客服中心模块代码已经生成并复制至剪切板，亲可借助侧边模块工具调整模块位置哦！"), 64, gbk("提示 :"));
}

void DeleteServiceCentrePictures(Event&) {
  files::removeFile(picturePath(1));
  files::removeFile(picturePath(2));
}

}  // namespace

int32_t serviceCentreGroups(Window& window) { return groups(window); }

void registerServiceCentreHandlers(Runtime& rt) {
  registerState<State>(rt, WindowNumber::ServiceCentre);
  rt.addHandler("LoadServiceCentreSettings", LoadServiceCentreSettings);
  rt.addHandler("UseDefaultServiceCentrePictures", UseDefaultServiceCentrePictures);
  rt.addHandler("AddServiceGroup", AddServiceGroup);
  rt.addHandler("DeleteServiceGroup", DeleteServiceGroup);
  rt.addHandler("PreviewServiceCentre", PreviewServiceCentre);
  rt.addHandler("SaveServiceCentreSettings", SaveServiceCentreSettings);
  rt.addHandler("OpenServiceCentreFavourites", OpenServiceCentreFavourites);
  rt.addHandler("ShowServiceCentreHelp", ShowServiceCentreHelp);
  rt.addHandler("GenerateServiceCentreCode", GenerateServiceCentreCode);
  rt.addHandler("DeleteServiceCentrePictures", DeleteServiceCentrePictures);
}

}  // namespace qv

#include "modules/servicebanner/banner_window.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "core/hosts.h"
#include "runtime/program_values.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "runtime/waiting.h"
#include "windows/picture_steps.h"
#include "forms/ServiceBannerWindow_form.h"
#include "modules/servicebanner/banner_layout.h"
#include "modules/servicebanner/banner_snippet.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::ServiceBannerWindow;

using servicebanner::AvatarMode;

// Items are kept between the banner's top row and a lowest top; their lefts
// are never bounded.
constexpr int kTopmost = 30;
constexpr int kItemLowest = 115;
constexpr int kAvatarLowest = 130;
// A dragged status picture and its nickname label end this far apart.
constexpr int kStatusGap = 44;
constexpr int kAvatars = 8;

// Tags of the items made at run time: avatar position p, status picture and
// nickname label of messenger entry k, link area m.
long long avatarTag(int p) { return 30 + p; }
long long statusTag(long k) { return 50 + k; }
long long nicknameTag(long k) { return 100 + k; }
long long linkTag(long m) { return 70 + m; }

// The messenger entries and link areas of the open window, numbered from 1 in
// the order they were added. They bear their tags, but are found here: past
// 20 entries or 30 link areas the tag ranges meet, and a tag would name two
// items.
struct Entry {
  Label* nickname;
  Picture* status;
};
struct BannerItems {
  std::vector<Entry> entries;
  std::vector<Picture*> links;
};

// The window's own object: its form, built once as the window is made, its
// items and the lists that go with them.
struct State : FormState<Form>, BannerLists {
  using FormState::FormState;
  BannerItems items;
};
State& state(Window& w) { return w.state<State>(); }
BannerItems& items(Window& w) { return state(w).items; }

template <class T>
T& copyOf(Window& w, const T& model) {
  return dynamic_cast<T&>(w.copyComponent(model));
}

void InitServiceBannerWindow(Event& e) {
  List<Bytes>& builtIn = state(e.window).BuiltInAvatars;
  for (long n = 1; n <= static_cast<long>(hosts::BannerAvatarPictures.size()); ++n)
    builtIn[n] = hosts::builtInPicture(hosts::BannerAvatarPictures[static_cast<size_t>(n - 1)]);
  // A handler's write: nothing is fetched, the form's base picture shows.
  ui<Form>(e.window).baseAddress.setText(hosts::builtInPicture(hosts::BannerBasePicture));
}

// The input row asks for a nickname and an account, or for a link address.
void showInputs(Window& w, bool link) {
  const Form& f = ui<Form>(w);
  f.nicknameCaption.setText(gbk(link ? "链接地址：" : "客服昵称："));
  for (Component* c : std::initializer_list<Component*>{&f.accountCaption, &f.nickname, &f.account})
    c->setVisible(!link);
  f.linkAddress.setVisible(link);
}

void addLink(Window& w, BannerItems& b) {
  const long m = static_cast<long>(b.links.size()) + 1;
  List<Bytes>& addresses = state(w).BannerLinkAddresses;
  addresses.resize(static_cast<size_t>(m));
  const Form& f = ui<Form>(w);
  addresses[m] = f.linkAddress.text();
  Picture& link = copyOf(w, f.linkModel);
  link.setTag(text::fromInteger(linkTag(m)));
  link.move(0, 35);
  link.setDisabled(false);
  link.setVisible(true);
  b.links.push_back(&link);
}

void addEntry(Window& w, BannerItems& b) {
  const long k = static_cast<long>(b.entries.size()) + 1;
  List<Bytes>& accounts = state(w).BannerAccounts;
  accounts.resize(static_cast<size_t>(k));
  const Form& f = ui<Form>(w);
  accounts[k] = f.account.text();
  const Label& model = f.nicknameModel;
  Picture& status = copyOf(w, f.style1.isTicked() ? f.statusStyle1 : f.statusStyle2);
  Label& nickname = copyOf(w, model);
  nickname.setVisible(true);
  nickname.setText(f.nickname.text());
  nickname.setTag(text::fromInteger(nicknameTag(k)));
  status.setTag(text::fromInteger(statusTag(k)));
  const servicebanner::EntryLefts lefts = servicebanner::entryLefts(static_cast<int>(k), model.left());
  nickname.move(lefts.nickname, model.top());
  status.move(lefts.status, model.top());
  status.setDisabled(false);
  status.setVisible(true);
  b.entries.push_back({&nickname, &status});
}

// Adds what the input radios ask for; empty texts are taken as they are.
void AddBannerItem(Event& e) {
  if (ui<Form>(e.window).linkChoice.isTicked()) addLink(e.window, items(e.window));
  else addEntry(e.window, items(e.window));
}

// Removes the last link area and the last messenger entry together, whichever
// radio is chosen. The lists of addresses and accounts keep their entries.
void DeleteBannerItem(Event& e) {
  BannerItems& b = items(e.window);
  if (!b.links.empty()) {
    e.window.removeComponent(*b.links.back());
    b.links.pop_back();
  }
  if (!b.entries.empty()) {
    e.window.removeComponent(*b.entries.back().status);
    e.window.removeComponent(*b.entries.back().nickname);
    b.entries.pop_back();
  }
}

// The pressed item follows the mouse until the button is released, then its
// top is held between the banner's top row and `lowest`. False when the item
// went meanwhile.
bool dragStep(Component& item, int lowest) {
  if (!item.startDrag()) return false;
  if (item.top() < kTopmost) item.move(item.left(), kTopmost);
  else if (item.top() > lowest) item.move(item.left(), lowest);
  return true;
}

// A messenger entry moves as one: the partner follows the dragged half.
void DragBannerStatus(Event& e) {
  Component& status = *e.source;
  if (!dragStep(status, kItemLowest)) return;
  for (const Entry& entry : items(e.window).entries)
    if (entry.status == &status) entry.nickname->move(status.left() - kStatusGap, status.top());
}

void DragBannerNickname(Event& e) {
  Component& nickname = *e.source;
  if (!dragStep(nickname, kItemLowest)) return;
  for (const Entry& entry : items(e.window).entries)
    if (entry.nickname == &nickname) entry.status->move(nickname.left() + kStatusGap, nickname.top());
}

void DragBannerLink(Event& e) { dragStep(*e.source, kItemLowest); }
void DragBannerAvatar(Event& e) { dragStep(*e.source, kAvatarLowest); }

Task<> ShowBannerBase(Event e) {
  const Form& f = ui<Form>(e.window);
  preview::show(co_await fetch(f.baseAddress.text()), f.basePicture);
}

// Picks the eight avatars by the mode's rule from a number drawn at random,
// disables them and fetches their pictures, all at once; an avatar whose
// picture cannot be fetched shows none but keeps its address.
Task<> chooseAvatars(Window& w, AvatarMode mode) {
  const servicebanner::SeedRange range = servicebanner::seedRange(mode);
  const auto picked = servicebanner::pickAvatars(mode, static_cast<int>(text::random(range.low, range.high)));
  BannerValues& g = bannerValues();
  std::vector<Picture*> avatars;
  std::vector<Bytes> addresses;
  for (int p = 1; p <= kAvatars; ++p) {
    avatars.push_back(&w.byTag<Picture>(avatarTag(p)));
    addresses.push_back(state(w).BuiltInAvatars[picked[static_cast<size_t>(p - 1)]]);
  }
  std::vector<Bytes> pictures = co_await fetchAll(addresses);
  for (size_t i = 0; i < avatars.size(); ++i) {
    avatars[i]->setDisabled(true);
    preview::show(std::move(pictures[i]), *avatars[i]);
    g.AvatarAddresses[static_cast<long>(i) + 1] = addresses[i];
  }
}

// Checked: the avatar row is made from position 1 where it stands and shows
// the female avatars, whichever mode is chosen. Unchecked: positions 2 to 8
// are destroyed and position 1 is hidden. The avatar addresses stay.
Task<> ToggleBannerAvatars(Event e) {
  Window& w = e.window;
  const Form& f = ui<Form>(w);
  const bool on = f.avatarRow.isTicked();
  f.avatarModes.setVisible(on);
  f.hint.setVisible(!on);
  Picture& first = f.firstAvatar;
  first.setVisible(on);
  for (int p = 2; p <= kAvatars; ++p) {
    if (on) {
      Picture& avatar = copyOf(w, first);
      avatar.setVisible(true);
      avatar.setTag(text::fromInteger(avatarTag(p)));
      avatar.move(servicebanner::columnLeft(p, first.left()), first.top());
    } else {
      w.removeComponent(w.byTag<Picture>(avatarTag(p)));
    }
  }
  if (on) co_await chooseAvatars(w, AvatarMode::Female);
}

// From now on each avatar can be dragged and double-clicked.
void ChooseCustomAvatars(Event& e) {
  for (int p = 1; p <= kAvatars; ++p) e.window.byTag<Picture>(avatarTag(p)).setDisabled(false);
}

// Asks for the avatar's address; whatever the answer, its picture is fetched
// again from the address it now has.
Task<> ChangeBannerAvatar(Event e) {
  const long p = static_cast<long>(e.source->tagNumber() - 30);
  Bytes typed;
  if (inputBox(gbk("请输入空间图片地址："), gbk("更改头像 ："), bannerValues().AvatarAddresses[p], typed))
    bannerValues().AvatarAddresses[p] = typed;
  Bytes picture = co_await fetch(bannerValues().AvatarAddresses[p]);
  preview::show(std::move(picture), e.window.byTag<Picture>(avatarTag(p)));
}

void ShowBannerHelp(Event&) {
  kitMessage(gbk("本工具可用于制作通栏超级客服模块，亦可借助全屏模块工具做成全屏效果更加。具体操作方法如下：\r\n"
                 "    1、若不使用系统图片，亲可将设计好的图片上传到店铺图片空间，系统底图尺寸950×105PX；"
                 "然后复制链接粘贴到此工具中，再添加旺旺或链接，移动好位置，点击生成并复制代码即可；\r\n"
                 "    2、若使用系统模板，单选自定义头像后，双击头像可更改；背景底图依然可以更换；\r\n"
                 "    3、若要做全屏（注意底图宽度不够大，图片会拉伸哦），先将此工具生成的代码粘贴到全屏模块工具中，"
                 "然后再打开店铺装修，将全屏模块生成的代码粘贴到自定义区-》源码-》编辑区，即可预览效果；"
                 "不做全屏，直接粘贴此工具代码至店铺装修后台即可！"),
             0, gbk("使用说明 :"));
}

servicebanner::BannerInput readBanner(Window& w) {
  const BannerValues& g = bannerValues();
  servicebanner::BannerInput in;
  const Form& f = ui<Form>(w);
  in.baseAddress = f.baseAddress.text();
  in.avatarRow = f.avatarRow.isTicked();
  if (in.avatarRow) {
    for (int p = 1; p <= kAvatars; ++p) {
      const Picture& avatar = w.byTag<Picture>(avatarTag(p));
      in.avatars[static_cast<size_t>(p - 1)] = {avatar.left(), avatar.top(), g.AvatarAddresses[p]};
    }
  }
  long k = 0;
  for (const Entry& entry : items(w).entries) {
    ++k;
    in.entries.push_back({entry.nickname->left(), entry.nickname->top(), entry.nickname->text(),
                          state(w).BannerAccounts[k], entry.status->width()});
  }
  long m = 0;
  for (const Picture* link : items(w).links) in.links.push_back({link->left(), link->top(), state(w).BannerLinkAddresses[++m]});
  return in;
}

void GenerateBannerCode(Event& e) {
  const servicebanner::BannerResult result = servicebanner::generateBannerCode(readBanner(e.window));
  if (result.made()) setClipboardText(result.snippet);
  kitMessage(gbk(result.made() ? "恭喜亲！超级客服模块代码已经生成并复制至剪切板，亲可直接粘贴到 店铺装修-》自定义内容区 -》代码编辑框中即可！"
                               : "亲尚未添加旺旺，请添加！"),
             64, gbk("提示 :"));
}

}  // namespace

BannerValues& bannerValues() { return programValue<BannerValues>(); }
BannerLists& bannerLists(Window& window) { return state(window); }

void registerServiceBannerHandlers(Runtime& rt) {
  registerState<State>(rt, WindowNumber::ServiceBanner);
  rt.addHandler("InitServiceBannerWindow", InitServiceBannerWindow);
  rt.addHandler("AddBannerItem", AddBannerItem);
  rt.addHandler("DeleteBannerItem", DeleteBannerItem);
  rt.addHandler("ShowMessengerInputs", [](Event& e) { showInputs(e.window, false); });
  rt.addHandler("ShowLinkInput", [](Event& e) { showInputs(e.window, true); });
  rt.addHandler("ShowBannerBase", ShowBannerBase);
  rt.addHandler("DragBannerStatus", DragBannerStatus);
  rt.addHandler("DragBannerNickname", DragBannerNickname);
  rt.addHandler("DragBannerLink", DragBannerLink);
  rt.addHandler("DragBannerAvatar", DragBannerAvatar);
  rt.addHandler("ToggleBannerAvatars", ToggleBannerAvatars);
  rt.addHandler("ChooseFemaleAvatars", [](Event e) { return chooseAvatars(e.window, AvatarMode::Female); });
  rt.addHandler("ChooseMaleAvatars", [](Event e) { return chooseAvatars(e.window, AvatarMode::Male); });
  rt.addHandler("ChooseMixedAvatars", [](Event e) { return chooseAvatars(e.window, AvatarMode::Alternating); });
  rt.addHandler("ChooseCustomAvatars", ChooseCustomAvatars);
  rt.addHandler("ChangeBannerAvatar", ChangeBannerAvatar);
  rt.addHandler("ShowBannerHelp", ShowBannerHelp);
  rt.addHandler("GenerateBannerCode", GenerateBannerCode);
}

}  // namespace qv

#include "tools/refresher/refresher_window.h"

#include <cmath>

#include "app/core/files.h"
#include "app/core/settings.h"
#include "app/runtime/program_values.h"
#include "app/runtime/messages.h"
#include "app/runtime/runtime.h"
#include "app/runtime/web_browser.h"
#include "app/shared/conventions.h"

namespace qv {

long long refreshPeriod(long long rate) { return rate == 0 ? 0 : 60000 / rate; }

namespace {

// The five address boxes bear the tags 1 to 5; the total, the rate and the
// loads done bear 6, 7 and 8.
constexpr int kAddressBoxes = 5;
constexpr int kTotalTag = 6;
constexpr int kRateTag = 7;
constexpr double kSame = 0.0000001;  // loads done and total closer than this are equal

const Bytes& section() {
  static const Bytes s = gbk("刷流量工具");
  return s;
}
Bytes addressKey(int n) { return gbk("网址") + text::fromInteger(n); }

void message(const char* utf8) { runtimeMessage(gbk(utf8), 64); }

double loadsDone(Window& w) { return text::toNumber(w.get<EditBox>("编辑框8").text()); }
double total(Window& w) { return text::toNumber(w.get<EditBox>("编辑框6").text()); }

void LoadRefreshAddresses(Event& e) {
  const settings::Document file(files::settingsPath());
  for (int n = 1; n <= kAddressBoxes; ++n) e.window.byTag<EditBox>(n).setText(file.get(section(), addressKey(n)));
}

void SaveRefreshAddresses(Event& e) {
  settings::Document file(files::settingsPath());
  for (int n = 1; n <= kAddressBoxes; ++n) file.set(section(), addressKey(n), e.window.byTag<EditBox>(n).text());
  reportSettingsSave(file.save());
}

void StartRefreshing(Event& e) {
  auto& tags = refresherValues().RefreshAddressTags;
  tags.clear();
  for (int n = 1; n <= kAddressBoxes; ++n)
    if (!e.window.byTag<EditBox>(n).text().empty()) tags.append(n);
  if (tags.empty()) return message("请至少输入一个网址进行刷流量！");
  if (e.window.byTag<EditBox>(kTotalTag).text().empty()) return message("请设置总刷流量数！");
  if (e.window.byTag<EditBox>(kRateTag).text().empty()) return message("请设置刷流量速率！");
  const long long rate = text::toInteger(e.window.get<EditBox>("编辑框7").text());
  const long long period = refreshPeriod(rate);
  e.window.get<Timer>("时钟1").setPeriod(period > 0 ? static_cast<int>(period) : 0);
  e.window.get<Button>("按钮_开始").setDisabled(true);
  e.window.get<Button>("按钮_停止").setDisabled(false);
}

void StopRefreshing(Event& e) {
  e.window.get<Timer>("时钟1").setPeriod(0);
  auto& start = e.window.get<Button>("按钮_开始");
  start.setDisabled(false);
  e.window.get<Button>("按钮_停止").setDisabled(true);
  if (loadsDone(e.window) >= total(e.window) - kSame) {
    auto& done = e.window.get<EditBox>("编辑框8");
    runtimeMessage(gbk("恭喜你，") + done.text() + gbk("个流量已刷完毕！"), 64);
    start.setText(gbk("开始"));
    done.setText("");
  } else {
    start.setText(gbk("继续"));
  }
}

void RefreshTick(Event& e) {
  auto& g = refresherValues();
  const auto count = static_cast<int32_t>(g.RefreshAddressTags.size());
  if (++g.RefreshPosition > count) g.RefreshPosition = 1;  // the list became shorter at a Start
  const int32_t tag = g.RefreshAddressTags[g.RefreshPosition];
  e.window.get<WebBrowser>("超文本浏览框1").navigate(e.window.byTag<EditBox>(tag).text());
  auto& done = e.window.get<EditBox>("编辑框8");
  const double loads = text::toNumber(done.text()) + 1;
  done.setText(text::fromNumber(loads));
  if (std::fabs(loads - total(e.window)) <= kSame) {
    e.window.get<Timer>("时钟1").setPeriod(0);
    StopRefreshing(e);
  }
  if (g.RefreshPosition == count) g.RefreshPosition = 0;
}

void ShowRateTip(Event& e) {
  auto& rate = e.window.get<EditBox>("编辑框7");
  if (rate.toolTip().empty()) rate.setToolTip(gbk("建议速率不超过10个/分钟"));
}

}  // namespace

RefresherValues& refresherValues() { return programValue<RefresherValues>(); }

void registerRefresherHandlers(Runtime& rt) {
  rt.addHandler("LoadRefreshAddresses", LoadRefreshAddresses);
  rt.addHandler("SaveRefreshAddresses", SaveRefreshAddresses);
  rt.addHandler("StartRefreshing", StartRefreshing);
  rt.addHandler("StopRefreshing", StopRefreshing);
  rt.addHandler("RefreshTick", RefreshTick);
  rt.addHandler("ShowRateTip", ShowRateTip);
}

}  // namespace qv

#include "tools/refresher/refresher_window.h"

#include <cmath>

#include "core/files.h"
#include "core/settings.h"
#include "runtime/program_values.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "runtime/web_browser.h"
#include "windows/conventions.h"
#include "forms/PageRefreshWindow_form.h"
#include "windows/window_state.h"

namespace qv {

long long refreshPeriod(long long rate) { return rate == 0 ? 0 : 60000 / rate; }

namespace {

using Form = form::PageRefreshWindow;

// Address box i bears the tag i + 1: the refresh list keeps the tags of the
// boxes that had an address.
constexpr double kSame = 0.0000001;  // loads done and total closer than this are equal

const Bytes& section() {
  static const Bytes s = gbk("刷流量工具");
  return s;
}
Bytes addressKey(int n) { return gbk("网址") + text::fromInteger(n); }

void message(const char* utf8) { runtimeMessage(gbk(utf8), 64); }

double number(const EditBox& box) { return text::toNumber(box.text()); }

void LoadRefreshAddresses(Event& e) {
  const Form& f = ui<Form>(e.window);
  const settings::Document file(files::settingsPath());
  for (size_t i = 0; i < f.address.size(); ++i) f.address[i].setText(file.get(section(), addressKey(static_cast<int>(i) + 1)));
}

void SaveRefreshAddresses(Event& e) {
  const Form& f = ui<Form>(e.window);
  settings::Document file(files::settingsPath());
  for (size_t i = 0; i < f.address.size(); ++i) file.set(section(), addressKey(static_cast<int>(i) + 1), f.address[i].text());
  reportSettingsSave(file.save());
}

void StartRefreshing(Event& e) {
  const Form& f = ui<Form>(e.window);
  auto& tags = refresherValues().RefreshAddressTags;
  tags.clear();
  for (size_t i = 0; i < f.address.size(); ++i)
    if (!f.address[i].text().empty()) tags.append(static_cast<int32_t>(i) + 1);
  if (tags.empty()) return message("请至少输入一个网址进行刷流量！");
  if (f.total.text().empty()) return message("请设置总刷流量数！");
  if (f.rate.text().empty()) return message("请设置刷流量速率！");
  const long long period = refreshPeriod(text::toInteger(f.rate.text()));
  f.timer.setPeriod(period > 0 ? static_cast<int>(period) : 0);
  f.start.setDisabled(true);
  f.stop.setDisabled(false);
}

void StopRefreshing(Event& e) {
  const Form& f = ui<Form>(e.window);
  f.timer.setPeriod(0);
  auto& start = f.start;
  start.setDisabled(false);
  f.stop.setDisabled(true);
  if (number(f.loadsDone) >= number(f.total) - kSame) {
    auto& done = f.loadsDone;
    runtimeMessage(gbk("恭喜你，") + done.text() + gbk("个流量已刷完毕！"), 64);
    start.setText(gbk("开始"));
    done.setText("");
  } else {
    start.setText(gbk("继续"));
  }
}

void RefreshTick(Event& e) {
  const Form& f = ui<Form>(e.window);
  auto& g = refresherValues();
  const auto count = static_cast<int32_t>(g.RefreshAddressTags.size());
  if (++g.RefreshPosition > count) g.RefreshPosition = 1;  // the list became shorter at a Start
  const int32_t tag = g.RefreshAddressTags[g.RefreshPosition];
  f.browser.navigate(f.address[static_cast<size_t>(tag - 1)].text());
  auto& done = f.loadsDone;
  const double loads = number(done) + 1;
  done.setText(text::fromNumber(loads));
  if (std::fabs(loads - number(f.total)) <= kSame) {
    f.timer.setPeriod(0);
    StopRefreshing(e);
  }
  if (g.RefreshPosition == count) g.RefreshPosition = 0;
}

void ShowRateTip(Event& e) {
  auto& rate = ui<Form>(e.window).rate;
  if (rate.toolTip().empty()) rate.setToolTip(gbk("建议速率不超过10个/分钟"));
}

}  // namespace

RefresherValues& refresherValues() { return programValue<RefresherValues>(); }

void registerRefresherHandlers(Runtime& rt) {
  registerState<FormState<Form>>(rt, WindowNumber::PageRefresh);
  rt.addHandler("LoadRefreshAddresses", LoadRefreshAddresses);
  rt.addHandler("SaveRefreshAddresses", SaveRefreshAddresses);
  rt.addHandler("StartRefreshing", StartRefreshing);
  rt.addHandler("StopRefreshing", StopRefreshing);
  rt.addHandler("RefreshTick", RefreshTick);
  rt.addHandler("ShowRateTip", ShowRateTip);
}

}  // namespace qv

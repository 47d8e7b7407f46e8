#include "modules/servicebanner/banner_snippet.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/hosts.h"
#include "core/template.h"

namespace qv::servicebanner {

namespace {

// The base picture's place in the window: items stand in the banner this much
// higher than in the preview. A messenger unit is placed by its nickname
// label, three pixels lower.
constexpr int kBannerTop = 30;
constexpr int kMessengerTop = 27;

const Bytes& rootTemplate() {
  static const Bytes t = gbk(
      R"~(<div data-title="本代码由Qarvelo装修助手生成"  style="height:105px;width:950px;background:url(底图地址);overflow:hidden;position:relative;">)~"
      "\r\n");
  return t;
}

const Bytes& avatarTemplate() {
  static const Bytes t = gbk(
      R"~(<div class="footer-more-trigger sn-simple-logo" style="width:62px;height:62px;padding:0px;border:none;display:block;top:顶边px;left:左边px;z-index:26;"><img src="头像地址" width="62" height="62" /></a></div>)~");
  return t;
}

const Bytes& messengerTemplate() {
  static const Bytes t = gbk(
      std::string(
          R"~(<div class="footer-more-trigger sn-simple-logo" style="width:宽度px;height:16px;padding:0px;border:none;display:block;top:顶边px;left:左边px;z-index:26;"> <span style="font-size:12px;color:#000000;width:46px;height:16px;">&nbsp;昵称</span> <a target="_blank" href="http://)~")
          .append(hosts::PlatformHomeHost)
          .append(
              R"~(/webww/ww.php?ver=3&touid=旺旺&siteid=cntaobao&status=2&charset=utf-8"> <img border="0" src="http://)~")
          .append(hosts::PlatformMessengerHost)
          .append(
              R"~(/online.aw?v=风格&uid=旺旺&site=cntaobao&s=风格&charset=utf-8" alt="点这里给我发消息" /></a></div>)~"));
  return t;
}

// Three lines: the first two end in \r\r\n after a trailing space.
const Bytes& linkTemplate() {
  static const Bytes t = gbk(
      std::string(R"~(<div class="footer-more-trigger sn-simple-logo" )~"
                  "\r\r\n"
                  R"~(style="width:60px;height:30px;padding:0px;border:none;display:block;top:顶边px;left:左边px;z-index:26;"><a href="链接地址" target="_blank"><img )~"
                  "\r\r\n"
                  R"~(src="http://)~")
          .append(hosts::PlatformAssetHost)
          .append(R"~(/s.gif" width="60" height="30" /></a></div>)~"));
  return t;
}

struct Words {
  Bytes base = gbk("底图地址");
  Bytes top = gbk("顶边");
  Bytes left = gbk("左边");
  Bytes avatar = gbk("头像地址");
  Bytes width = gbk("宽度");
  Bytes nickname = gbk("昵称");
  Bytes account = gbk("旺旺");
  Bytes style = gbk("风格");
  Bytes link = gbk("链接地址");
};

const Words& words() {
  static const Words w;
  return w;
}

// A template being filled: each placeholder is found from the first byte,
// passing over the values put in before, and replaced by its value. The
// search past a value starts at its end as at any byte position, the
// characters walked from the first byte (a value may end in any byte).
class Filling {
 public:
  explicit Filling(Bytes text) : text_(std::move(text)) {}

  void fill(const Bytes& word, std::string_view value) {
    const long length = static_cast<long>(word.size());
    long at = text_.find(word, Template::kFromStart);
    while (at > 0) {
      const auto inside = std::find_if(values_.begin(), values_.end(),
                                       [&](const Span& v) { return at < v.end && at + length > v.start; });
      if (inside == values_.end()) break;
      at = text_.find(word, inside->end);
    }
    if (at <= 0) return;
    text_.replaceAt(at, word, value);
    const long shift = static_cast<long>(value.size()) - length;
    for (Span& v : values_)
      if (v.start > at) v.start += shift, v.end += shift;
    values_.push_back({at, at + static_cast<long>(value.size())});
  }
  void fill(const Bytes& word, int number) { fill(word, text::fromInteger(number)); }

  const Bytes& text() const { return text_.text(); }

 private:
  struct Span {
    long start, end;  // 1-based, end excluded
  };
  Template text_;
  std::vector<Span> values_;
};

// An avatar or link unit: its place in the banner, then its address.
Bytes placedUnit(const Bytes& unit, int left, int top, const Bytes& addressWord, const Bytes& address) {
  const Words& w = words();
  Filling u(unit);
  u.fill(w.top, top - kBannerTop);
  u.fill(w.left, left);
  u.fill(addressWord, address);
  return u.text();
}

Bytes messengerUnit(const MessengerEntry& e) {
  const Words& w = words();
  const bool style1 = e.statusWidth > 50;
  const Bytes style = style1 ? "1" : "2";
  Filling u(messengerTemplate());
  u.fill(w.top, e.top - kMessengerTop);
  u.fill(w.left, e.left);
  u.fill(w.nickname, e.nickname);
  u.fill(w.account, e.account);
  u.fill(w.account, e.account);
  u.fill(w.style, style);
  u.fill(w.style, style);
  u.fill(w.width, style1 ? 115 : 62);
  return u.text();
}

}  // namespace

BannerResult generateBannerCode(const BannerInput& in) {
  const Words& w = words();
  BannerResult result;
  if (in.entries.empty()) {
    result.outcome = Outcome::kNoEntry;
    return result;
  }
  Bytes units;
  if (in.avatarRow) {
    for (const Avatar& a : in.avatars)
      units += placedUnit(avatarTemplate(), a.left, a.top, w.avatar, a.address) + "\r\n";
  }
  for (const MessengerEntry& e : in.entries) units += messengerUnit(e) + "\r\n";
  for (const LinkArea& l : in.links) units += placedUnit(linkTemplate(), l.left, l.top, w.link, l.address) + "\r\n";

  // The root's placeholder stands before every unit: it is the first one of
  // the whole text, whatever the units hold.
  Filling root(rootTemplate());
  root.fill(w.base, in.baseAddress);
  result.outcome = Outcome::kMade;
  result.snippet = root.text() + units + "</div>";
  return result;
}

}  // namespace qv::servicebanner

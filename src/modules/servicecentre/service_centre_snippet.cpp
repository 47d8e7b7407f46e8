/*
 * Fills a fixed HTML template with the service centre's texts and returns it as one GBK byte
 * string. The template is built line by line. The five single fields go in by their placeholders,
 * and each group's row is filled from its own row template and inserted at the rows mark. The mark
 * is then cleared, and the favourites link goes in last. Fields are filled before any row is
 * inserted, so a group's values are never searched for a field placeholder.
 */
#include "modules/servicecentre/service_centre_snippet.h"

#include <string>
#include <vector>

#include "core/hosts.h"
#include "core/template.h"

namespace qv::servicecentre {

namespace {

// Stands alone as one template line; the rows go in there and the mark itself is removed
// afterwards.
constexpr const char* kRowsMark = "和我联系";
constexpr const char* kNameMark = "客服昵称";
constexpr const char* kAccountMark = "旺旺账号";
constexpr const char* kLinkMark = "收藏链接";

// A text in double quotes.
std::string quoted(const std::string& text) {
  std::string out(1, '"');
  out += text;
  out += '"';
  return out;
}

// Lines joined by "\r\n", none after the last.
Bytes snippetTemplate() {
  // Quoted here because the template writes src= with no quotes of its own around these two icons.
  const std::string phoneIcon = quoted(hosts::builtInPicture(hosts::ServiceCentrePhoneIcon));
  const std::string qqIcon = quoted(hosts::builtInPicture(hosts::ServiceCentreQqIcon));
  const std::string lines[] = {
      R"(<P style="text-align: center;">)",
      R"(<A href="收藏链接" target=_blank><IMG src="收藏栏图片"></A> </P>)",
      R"(<TABLE border=0 cellSpacing=0 cellPadding=0 width=180 height=190>)",
      R"(<TBODY>)",
      R"(<TR>)",
      R"(<TD style="BORDER-BOTTOM: #d7d7d7 1px solid; BORDER-LEFT: #d7d7d7 1px solid; LINE-HEIGHT: 170%; )"
      R"(PADDING-LEFT: 10px; BORDER-TOP: #d7d7d7 1px solid; BORDER-RIGHT: #d7d7d7 1px solid" bgColor=#ffffff>)",
      R"(<DIV style="BACKGROUND-COLOR: #fff" align=center>)",
      R"(<TABLE border=0 cellSpacing=0 cellPadding=0>)",
      R"(<TBODY>)",
      R"(<TR>)",
      R"(<TD><IMG alt="" src="客服中心图片"></TD></TR></TBODY></TABLE><FONT style="COLOR: #111">)",
      R"(<TABLE border=0 cellSpacing=0 cellPadding=0>)",
      R"(<TBODY>)",
      kRowsMark,
      R"(<TR>)",
      R"(<TD height=35 width=70 align=right><IMG src=)" + phoneIcon + R"(><FONT style="COLOR: #111">  手机：</FONT></TD>)",
      R"(<TD width=94 align=left>手机号码</TD></TR>)",
      R"(<TR>)",
      R"(<TD height=35 width=70 align=right><IMG src=)" + qqIcon + R"(> QQ ：</TD>)",
      R"(<TD width=94 align=left>QQ号码</TD></TR></TBODY></TABLE></FONT>)",
      R"(<STRONG><FONT style="LINE-HEIGHT: 32px; DISPLAY: block; COLOR: #ff0000; FONT-SIZE: 14px">营业时间：</FONT></STRONG>)",
      R"(<FONT style="LINE-HEIGHT: 32px; COLOR: #111">上班时间</FONT> </DIV></TD></TR></TBODY></TABLE>)",
  };
  std::string joined;
  // The separator goes before every line but the first: lines a, b, c give a\r\nb\r\nc.
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\r\n") + line;
  return gbk(joined);
}

// One group's row, with its name and account placeholders still in it.
Bytes rowTemplate() {
  return gbk(std::string(R"(<TR><TD height=28 colSpan=2 align=middle>客服昵称 ：<A href="http://)")
                 .append(hosts::PlatformHomeHost)
                 .append(R"(/webww/ww.php?ver=3&amp;touid=旺旺账号&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8" )"
                         R"(target=_blank><IMG border=0 alt=点击这里给我发消息 src="http://)")
                 .append(hosts::PlatformMessengerHost)
                 .append(R"(/online.aw?v=2&amp;uid=旺旺账号&amp;site=cntaobao&amp;s=1&amp;charset=utf-8"></A></TD></TR>)"));
}

}  // namespace

Bytes makeServiceCentreSnippet(const ServiceCentreInput& input) {
  // Every mark is the first one from the first byte, the values put in before
  // included; a text without it stays as it is.
  Template snippet(snippetTemplate());
  // kFieldKeys[j] and input.fields[j] are paired by index, so both arrays must keep the same
  // order.
  for (size_t j = 0; j < kFieldKeys.size(); ++j) snippet.replace(gbk(kFieldKeys[j]), input.fields[j]);

  std::vector<Bytes> rows;
  for (const Group& group : input.groups) {
    Template row(rowTemplate());
    row.replace(gbk(kNameMark), group.name);
    // The chat link, then the online-status picture.
    row.replace(gbk(kAccountMark), group.account, Template::kFromStart, 2);
    // Each row carries its own line end, so consecutive rows stay on separate lines once inserted.
    rows.push_back(row.take() + "\r\n");
  }
  const Bytes rowsMark = gbk(kRowsMark);
  snippet.insertEach(rowsMark, rows);
  // Cleared only after insertEach, which needs the mark to find where the rows go.
  snippet.replace(rowsMark, {});
  // An empty link, when the shop page gave none, leaves the href empty.
  snippet.replace(gbk(kLinkMark), input.favouritesLink);
  return snippet.take();
}

}  // namespace qv::servicecentre

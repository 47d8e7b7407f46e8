#include "modules/footer/footer_snippet.h"

#include "core/hosts.h"
#include "core/template.h"

namespace qv::footer {

namespace {

// Line ends of the template: most lines end in "\r\n"; the contact lines and
// the columns' opening line in "\r\r\n"; the last line has none.
constexpr const char* kEnd = "\r\n";
constexpr const char* kCrEnd = "\r\r\n";

constexpr const char* kLink = "        <a style=\"padding:0 10px;color:#FFF\" target=\"_blank\" href=\"链接\">名称</a>";
constexpr const char* kColumn =
    "         <dl style=\" width:190px;float:left; overflow:hidden; border-right:1px dashed #E7E7E7\">\r\n"
    "             <dt style=\"color:#000;padding:10px 0 10px 15px;\"><b>内容</b></dt>\r\n"
    "                 <dd style=\"padding:0 15px 10px 15px; line-height:18px; color:#999\">内容</dd> </dl>\r\n";
constexpr const char* kGap = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

// One contact: the chat link's line and the status picture's line. The first
// contact's nickname follows "&nbsp" without its semicolon.
std::string contact(const char* caption, const char* space) {
  return std::string(caption) + ":&nbsp;<a target=\"_blank\" href=\"http://" + std::string(hosts::PlatformHomeHost) +
         "/webww/ww.php?ver=3&amp;touid=旺旺&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8\"><img border=\"0\" " +
         kCrEnd + "src=\"http://" + std::string(hosts::PlatformMessengerHost) +
         "/online.aw?v=2&amp;uid=旺旺&amp;site=cntaobao&amp;s=2&amp;charset=utf-8\" alt=\"点击这里给我发消息\"></a>" +
         space + "昵称" + kCrEnd;
}

std::string quoted(const std::string& address) { return "\"" + address + "\""; }

struct Group {
  const char* word;
  int fields;
  int timesEach;  // occurrences each field fills
};

constexpr Group kGroups[] = {{"名称", 5, 1}, {"链接", 5, 1}, {"内容", 10, 1}, {"昵称", 2, 1}, {"旺旺", 2, 2}};

}  // namespace

Bytes shopFooterTemplate() {
  std::string t;
  t += std::string("<div style=\" clear:both; overflow:hidden; color:#000; font-size:12px;\">") + kEnd;
  t += std::string("    <div style=\"height:28px; line-height:28px; background:#000; text-align:center;\">") + kEnd;
  for (int i = 1; i <= 4; ++i) t += std::string(kLink) + kEnd;
  t += std::string(kLink) + "  </div>" + kEnd;
  t += std::string("    <div style=\"width:950px; height:auto;clear:both; overflow:hidden; padding:10px 0 5px; "
                   "text-align:center; background:#FFF; color:#333;\">") +
       kEnd;
  t += contact("售前客服", "&nbsp");
  t += std::string(kGap) + kEnd;
  t += contact("售后客服", "&nbsp;");
  t += std::string(kGap) + kEnd;
  t += std::string("内容：&nbsp;&nbsp;内容  </div>") + kEnd;
  t += std::string("    <div style=\"clear:both; overflow:hidden; text-align:left;background:#FFF;zoom:1;"
                   "border-bottom:1px solid #E7E7E7;padding:0 0 10px;\">        \t                        ") +
       kCrEnd;
  for (int i = 1; i <= 4; ++i) t += kColumn;
  t += std::string("         <dl style=\"padding-bottom: 0px; padding-left: 12px; padding-right: 0px; float: left; "
                   "padding-top: 10px\">") +
       kEnd;
  t += std::string("\t   <dd style=\"float: left; margin-right: 10px\">") + kEnd;
  t += "\t\t<a style=\"width: 75px; display: block; height: 75px\" target=\"_blank\" href=\"收藏链接\"><img border=\"0\" "
       "width=\"75\" height=\"76\" src=" +
       quoted(hosts::builtInPicture(hosts::FooterFavouritesPicture)) + " /></a></dd>" + kEnd;
  t += std::string("\t  <dd style=\"float: left\">") + kEnd;
  t += "\t\t<a style=\"width: 75px; display: block; background: #000; height: 75px\" href=" +
       quoted(std::string(hosts::FooterTopLink)) + "><img border=\"0\" width=\"75\" height=\"75\" src=" +
       quoted(hosts::builtInPicture(hosts::FooterTopPicture)) + " /></a></dd></dl>" + kEnd;
  t += std::string("\t</div>") + kEnd;
  t += "</div>";
  return gbk(t);
}

Bytes makeShopFooterSnippet(const Fields& fields, const Bytes& favouritesLink) {
  // Each word is the first one from the first byte, the fields put in before
  // included; a word that is not there leaves the text as it is.
  Template snippet(shopFooterTemplate());
  std::size_t k = 0;
  for (const Group& group : kGroups) {
    const Bytes word = gbk(group.word);
    for (int i = 0; i < group.fields; ++i, ++k) snippet.replace(word, fields[k], Template::kFromStart, group.timesEach);
  }
  snippet.replace(gbk("收藏链接"), favouritesLink);
  return snippet.take();
}

}  // namespace qv::footer

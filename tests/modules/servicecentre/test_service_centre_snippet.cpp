// The service centre generator against snippets written out by hand from the
// template (GBK, \r\n line ends) under data/servicecentre.
#include "modules/servicecentre/service_centre_snippet.h"

#include <gtest/gtest.h>

#include <string>

#include "core/files.h"

namespace qv::servicecentre {
namespace {

Bytes golden(const std::string& name) {
  return files::readFile(std::string(QV_TEST_DATA) + "/servicecentre/" + name);
}

const Bytes kLink =
    "http://favorite.taobao.com/popup/add_collection.htm?id=71345988&amp;itemid=71345988&amp;itemtype=0&amp;"
    "ownerid=c0ffee&amp;scjjc=2";

// Fields in the order hours, QQ, phone, header picture, favourites picture.
std::array<Bytes, 5> fields(const char* hours, const char* qq, const char* phone, const char* header,
                            const char* favourites) {
  return {gbk(hours), gbk(qq), gbk(phone), gbk(header), gbk(favourites)};
}

std::vector<Group> groups(std::initializer_list<std::pair<const char*, const char*>> list) {
  std::vector<Group> out;
  for (const auto& [name, account] : list) out.push_back({gbk(name), gbk(account)});
  return out;
}

TEST(ServiceCentreSnippet, WholeSnippetsByteForByte) {
  struct Case {
    const char* file;
    ServiceCentreInput input;
  };
  const Case cases[] = {
      {"one_group.txt",
       {fields("周一至周日：9:00—22:00", "12345678", "13800138000", "https://img.example/header.jpg",
               "https://img.example/fav.gif"),
        groups({{"掌柜", "小店掌柜"}}), kLink}},
      // No link: an empty href. The hours hold the QQ placeholder word, which
      // stands after the template's own and stays.
      {"seven_groups.txt",
       {fields("QQ号码在线：8:00-23:00", "987654321", "158 6688 0000", "header.jpg", "fav.gif"),
        groups({{"掌柜", "boss"},
                {"售前", "pre1"},
                {"售前", "pre2"},
                {"售后", "after"},
                {"投诉", "complaint"},
                {"客服", "shop6"},
                {"客服", "客服七号"}}),
        ""}},
      // Nothing typed: the group still gives its row.
      {"empty_fields.txt", {fields("", "", "", "", ""), groups({{"", ""}}), ""}},
      // The account goes into the name and the chat link; the status picture
      // keeps its placeholder.
      {"name_holds_account_word.txt",
       {fields("3", "2", "1", "h.jpg", "f.gif"), groups({{"小旺旺账号A", "acc1"}, {"售后", "acc2"}}), kLink}},
      // The rows go into the header address, which loses the marker word;
      // the template's marker line stays.
      {"picture_holds_rows_mark.txt",
       {fields("3", "2", "1", "http://img.example/和我联系.jpg", "f.gif"), groups({{"甲", "a"}, {"乙", "b"}}), kLink}},
      // Row 3 goes into the name of group 2, which loses the marker word.
      {"name_holds_rows_mark.txt",
       {fields("3", "2", "1", "h.jpg", "f.gif"), groups({{"售前", "a"}, {"售后和我联系", "b"}, {"投诉", "c"}}), kLink}},
  };
  for (const Case& c : cases) {
    const Bytes expected = golden(c.file);
    ASSERT_FALSE(expected.empty()) << c.file;
    EXPECT_EQ(makeServiceCentreSnippet(c.input), expected) << c.file;
  }
}

// Rows stand in group order directly before the line end that followed the
// marker, so an empty line separates them from the phone row; the snippet
// ends with the last table's end tag and no line end.
TEST(ServiceCentreSnippet, RowsInOrderThenAnEmptyLineAndNoLineEndAtTheEnd) {
  ServiceCentreInput input{fields("h", "q", "p", "b", "f"), {}, ""};
  for (int n = 1; n <= 7; ++n) input.groups.push_back({"name" + std::to_string(n), "acc" + std::to_string(n)});
  const Bytes snippet = makeServiceCentreSnippet(input);
  long at = 0;
  for (int n = 1; n <= 7; ++n) {
    const long next = text::find(snippet, "align=middle>name" + std::to_string(n) + " ", 1);
    EXPECT_GT(next, at) << n;
    at = next;
  }
  EXPECT_NE(snippet.find("</TD></TR>\r\n\r\n<TR>\r\n<TD height=35"), Bytes::npos);
  EXPECT_EQ(snippet.find(gbk("和我联系")), Bytes::npos);
  EXPECT_EQ(snippet.substr(snippet.size() - 8), "</TABLE>");
}

}  // namespace
}  // namespace qv::servicecentre

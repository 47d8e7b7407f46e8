// The image-address swapper: collecting the list's addresses, splicing them
// into a sliced table, and the window through its real boxes and clipboard.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "runtime/messages.h"
#include "support/gui.h"
#include "tools/swapper/address_swap.h"

namespace qv {
namespace {

using Addresses = std::vector<Bytes>;

// The swapper's views of addresses held here, and copies of its views.
swapper::Addresses views(const Addresses& addresses) { return {addresses.begin(), addresses.end()}; }
Addresses copies(const swapper::Addresses& addresses) { return {addresses.begin(), addresses.end()}; }

// A sliced table as an image editor exports it, with a picture before it.
const char* const kTable =
    "<img src=\"images/top.gif\" width=\"750\" height=\"30\">\r\n"
    "<table id=\"__01\" width=\"750\" height=\"300\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "\t<tr>\r\n"
    "\t\t<td colspan=\"2\"><img src=\"images/index_01.gif\" width=\"750\" height=\"100\" alt=\"首页\"></td>\r\n"
    "\t</tr>\r\n"
    "\t<tr>\r\n"
    "\t\t<td><img src=\"images/index_02.gif\" width=\"375\" height=\"200\" alt=\"\"></td>\r\n"
    "\t\t<td><img src=\"images/index_03.gif\" width=\"375\" height=\"200\" alt=\"\"></td>\r\n"
    "\t</tr>\r\n"
    "</table>";

// The table with its three slots taken by the three uploaded pictures.
const char* const kTableSwapped =
    "<img src=\"images/top.gif\" width=\"750\" height=\"30\">\r\n"
    "<table id=\"__01\" width=\"750\" height=\"300\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "\t<tr>\r\n"
    "\t\t<td colspan=\"2\"><img src=\"http://img01.example.com/bao/T1a.gif\" width=\"750\" height=\"100\" "
    "alt=\"首页\"></td>\r\n"
    "\t</tr>\r\n"
    "\t<tr>\r\n"
    "\t\t<td><img src=\"http://img02.example.com/bao/T1b.gif\" width=\"375\" height=\"200\" alt=\"\"></td>\r\n"
    "\t\t<td><img src=\"http://img03.example.com/bao/T1c.gif\" width=\"375\" height=\"200\" alt=\"\"></td>\r\n"
    "\t</tr>\r\n"
    "</table>";

// The uploaded pictures' addresses, one a line, with a blank line and a note.
const char* const kList =
    "http://img01.example.com/bao/T1a.gif\r\n"
    "http://img02.example.com/bao/T1b.gif\r\n"
    "\r\n"
    "第三张：http://img03.example.com/bao/T1c.gif\r\n";

const Addresses kThree = {"http://img01.example.com/bao/T1a", "http://img02.example.com/bao/T1b",
                          "http://img03.example.com/bao/T1c"};

TEST(AddressList, CollectsEachHttpAddressUpToItsGif) {
  struct Case {
    const char* name;
    const char* list;
    Addresses addresses;
  };
  const Case cases[] = {
      {"one a line, blank lines and words between", kList, kThree},
      {"one line, separated by blanks", "http://a/1.gif http://a/2.gif", {"http://a/1", "http://a/2"}},
      {"empty", "", {}},
      {"no address", "images/index_01.gif\r\n", {}},
      {"secure and capital schemes are not collected",
       "https://s.example/x.jpg\r\nHTTP://S.EXAMPLE/Y.JPG\r\nhttp://b.example/1.gif",
       {"http://b.example/1"}},
      // No ".gif" of its own: the "http://" takes the next address's ".gif"
      // and every later pair moves on by one; the last has none left.
      {"an address ending in .GIF",
       "http://a/1.GIF\r\nhttp://a/2.gif\r\nhttp://a/3.gif",
       {"http://a/1.GIF\r\nhttp://a/2", "http://a/2.gif\r\nhttp://a/3", ""}},
      {"an address ending in .jpg last", "http://a/1.gif\r\nhttp://a/2.jpg", {"http://a/1", ""}},
      // A ".gif" before the first "http://" pairs with it and leaves it empty.
      {"a .gif before the first address", "old.gif http://a/1.gif", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(copies(swapper::collectAddresses(gbk(c.list))), c.addresses);
  }
}

// A list of .jpg addresses with one .gif at its end pairs every other
// "http://" with that .gif: each of those addresses runs to the end of the
// list. They are views into the list, none copied.
TEST(AddressList, AddressesAreViewsIntoTheList) {
  Bytes list;
  for (int i = 0; list.size() < 64 * 1024; ++i) list += "http://img.example.com/bao/T" + std::to_string(i) + ".jpg\r\n";
  list += "http://img.example.com/bao/last.gif\r\n";
  const auto addresses = swapper::collectAddresses(list);
  const long gif = text::find(list, ".gif");
  size_t n = 0, wrong = 0, copied = 0;
  for (long start = 0; (start = text::find(list, "http://", start + 1)) != -1 && n < addresses.size(); ++n) {
    const std::string_view address = addresses[n];
    if (address != (n % 2 == 0 ? std::string_view(list).substr(start - 1, gif - start) : "")) ++wrong;
    if (address.data() < list.data() || address.data() + address.size() > list.data() + list.size()) ++copied;
  }
  EXPECT_EQ(n, addresses.size());
  EXPECT_GT(n, 1000u);
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(copied, 0u) << "addresses copied out of the list";
}

TEST(AddressSplice, ReplacesTheSlotsAfterTheTableInOrder) {
  struct Case {
    const char* name;
    const char* code;
    Addresses addresses;
    const char* expected;
  };
  const Case cases[] = {
      {"three slots, three addresses", kTable, kThree, kTableSwapped},
      {"no addresses", kTable, {}, kTable},
      {"no table: the first picture is the first slot", "<p><img src='a/b.gif'><img src='a/c.gif'></p>",
       {"http://x/y"}, "<p><img src='http://x/y.gif'><img src='a/c.gif'></p>"},
      {"a slot without a quote keeps its first byte", "<img src=a/b.gif>", {"http://x/y"},
       "<img src=ahttp://x/y.gif>"},
      {"a picture that is no .gif ends the slots", "<table ><img src=\"a.jpg\"></table>", {"http://x/y"},
       "<table ><img src=\"a.jpg\"></table>"},
      {"no code", "", {"http://x/y"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(swapper::spliceAddresses(gbk(c.code), views(c.addresses)), gbk(c.expected));
  }
}

TEST(AddressSplice, FewerAddressesLeaveTheLaterSlotsAndSurplusOnesAreUnused) {
  const Bytes table = gbk(kTable);
  Bytes two = swapper::spliceAddresses(table, {kThree[0], kThree[1]});
  EXPECT_EQ(two, text::replaceAt(gbk(kTableSwapped), text::find(gbk(kTableSwapped), "http://img03"), 32,
                                 "images/index_03"));
  EXPECT_NE(text::find(two, "images/index_03.gif"), -1);

  Addresses five = kThree;
  five.push_back("http://img04.example.com/bao/T1d");
  five.push_back("");
  EXPECT_EQ(swapper::spliceAddresses(table, views(five)), gbk(kTableSwapped));
}

TEST(AddressSplice, EmptyAddressesEmptyTheirSlot) {
  EXPECT_EQ(swapper::spliceAddresses("<img src=\"a/b.gif\"><img src=\"a/c.gif\">", {"", "http://x"}),
            "<img src=\".gif\"><img src=\"http://x.gif\">");
}

TEST(AddressSplice, TextsOfAnyLength) {
  const Bytes padding = "<!--" + Bytes(40000, '-') + "-->\r\n";
  const Bytes list = Bytes(40000, ' ') + gbk(kList);
  EXPECT_EQ(swapper::spliceAddresses(padding + gbk(kTable), swapper::collectAddresses(list)),
            padding + gbk(kTableSwapped));
}

// The swapper as it was first written: every search walks the code from its
// first byte and every slot rebuilds the whole code.
Addresses referenceCollect(const Bytes& list) {
  Addresses addresses;
  long start = 0, end = 0;
  while ((start = text::find(list, "http://", start + 1)) != -1) {
    end = text::find(list, ".gif", end + 1);
    addresses.push_back(text::mid(list, start, end - start));
  }
  return addresses;
}

Bytes referenceSplice(Bytes code, const Addresses& addresses) {
  long at = text::find(code, "<table ");
  for (const Bytes& address : addresses) {
    const long slot = text::find(code, "img src=", at);
    if (slot == -1) break;
    const long gif = text::find(code, ".gif", slot);
    if (gif == -1) break;
    code = text::left(code, slot + 8) + address + code.substr(static_cast<size_t>(gif - 1));
    at = text::find(code, ".gif", slot);
  }
  return code;
}

// Codes, lists and addresses pieced together at random from the markers, bytes
// of 0x80 or more that pair with what follows them, and plain bytes: slots
// inside addresses, ".gif" right after "img src=", no ".gif" after a slot,
// addresses that end in half a character.
TEST(AddressSplice, RandomCodesAsTheFirstWritingGaveThem) {
  std::mt19937 random(3);
  const std::string_view pieces[] = {"img src=", ".gif", "<table ", "http://", "\"", "a", "\xB0", "\xA1", "\xB0\xA1"};
  auto pick = [&](size_t n) {
    Bytes s;
    for (size_t i = 0; i < n; ++i) s += pieces[random() % std::size(pieces)];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    const Bytes code = pick(random() % 16);
    const Bytes list = pick(random() % 10);
    Addresses addresses;
    for (size_t n = random() % 5; n > 0; --n) addresses.push_back(pick(random() % 4));
    SCOPED_TRACE(testing::Message() << "code " << testing::PrintToString(code) << " list "
                                    << testing::PrintToString(list) << " addresses "
                                    << testing::PrintToString(addresses));
    ASSERT_EQ(copies(swapper::collectAddresses(list)), referenceCollect(list));
    ASSERT_EQ(swapper::spliceAddresses(code, views(addresses)), referenceSplice(code, addresses));
    ASSERT_EQ(swapper::spliceAddresses(code, views(referenceCollect(list))), referenceSplice(code, referenceCollect(list)));
  }
}

class SwapWindowTest : public test::WindowTest<WindowNumber::ImageAddressSwap> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    setClipboardText("untouched");
  }
  EditBox& codeBox() { return w->get<EditBox>("编辑框EX1"); }
  EditBox& listBox() { return w->get<EditBox>("编辑框EX2"); }
  // Pastes into a box as the user does.
  void paste(EditBox& box, const char* utf8) {
    auto* edit = qobject_cast<QPlainTextEdit*>(box.widget());
    ASSERT_TRUE(edit);
    edit->selectAll();
    edit->insertPlainText(QString::fromUtf8(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
};

TEST_F(SwapWindowTest, OpensWithItsPicturesTitlesAndEmptyBoxes) {
  EXPECT_EQ(w->geometry(), QRect(50, 50, 600, 450));
  EXPECT_TRUE(w->get<Picture>("图片框EX2").isShowingPicture());
  EXPECT_TRUE(w->get<Picture>("图片框EX1").isShowingPicture());
  EXPECT_EQ(w->get<Label>("标签EX1").text(), gbk("PS切片DW代码"));
  EXPECT_EQ(w->get<Label>("标签EX2").text(), gbk("图片空间图片代码"));
  EXPECT_EQ(w->get<Button>("按钮EX1").text(), gbk("清空代码"));
  EXPECT_EQ(w->get<Button>("按钮EX2").text(), gbk("转换并复制代码"));
  EXPECT_EQ(codeBox().text(), "");
  EXPECT_EQ(listBox().text(), "");
  EXPECT_TRUE(codeBox().isMultiLine());
  EXPECT_TRUE(listBox().isMultiLine());
}

TEST_F(SwapWindowTest, ConvertCopiesTheSwappedCodeAndLeavesTheBoxes) {
  paste(codeBox(), kTable);
  paste(listBox(), kList);
  test::ModalAnswerer answer;
  for (int press = 0; press < 2; ++press) {
    setClipboardText("untouched");
    w->get<Button>("按钮EX2").click();
    EXPECT_EQ(clipboardText(), gbk(kTableSwapped));
  }
  EXPECT_EQ(codeBox().text(), gbk(kTable));
  EXPECT_EQ(listBox().text(), gbk(kList));
  QApplication::processEvents();
  EXPECT_EQ(answer.seen.count, 0);  // no message
}

TEST_F(SwapWindowTest, AnEmptyListCopiesTheCodeAsItWas) {
  paste(codeBox(), kTable);
  w->get<Button>("按钮EX2").click();
  EXPECT_EQ(clipboardText(), gbk(kTable));
}

TEST_F(SwapWindowTest, ClearEmptiesBothBoxesAndLeavesTheClipboard) {
  paste(codeBox(), kTable);
  paste(listBox(), kList);
  w->get<Button>("按钮EX1").click();
  EXPECT_EQ(codeBox().text(), "");
  EXPECT_EQ(listBox().text(), "");
  EXPECT_EQ(clipboardText(), "untouched");
}

}  // namespace
}  // namespace qv

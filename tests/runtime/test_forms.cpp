// Every form builds, binds only handlers that exist, and keeps its tags apart.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "runtime/formdef.h"
#include "support/gui.h"

namespace qv {
namespace {

TEST(FormParser, ReadsWindowComponentsAndMenus) {
  // The source mixes a CRLF ending, escaped quotes, CR/LF escapes in a quoted value, CJK text, a
  // parent defined on an earlier line and a menu whose handler list has an empty last entry.
  FormDef f = parseForm(
      "# comment\n"
      "window W place=5,6 size=70x80 title=\"标 题\" created=Init\r\n"
      "GroupBox g 1,2 30x40 text=\"a \\\"b\\\"\\r\\n\"\n"
      "LabelEx l 3,4 10x20 in=g tag=7 on4=Click\n"
      "menu m items=\"一|二\" on=\"A|\"\n");
  EXPECT_EQ(f.name, "W");
  EXPECT_EQ(f.x, 5);
  EXPECT_EQ(f.height, 80);
  EXPECT_EQ(f.title, "标 题");
  EXPECT_EQ(f.handlers.at("created"), "Init");
  ASSERT_EQ(f.components.size(), 2u);
  // The form text holds a \"b\" followed by \r\n escapes, so the parser must turn each backslash
  // pair into the quote, CR or LF character itself.
  EXPECT_EQ(f.components[0].attrOr("text"), "a \"b\"\r\n");
  EXPECT_EQ(f.components[1].parent, "g");
  EXPECT_EQ(f.components[1].attrOr("tag"), "7");
  // A handler written as on4 is stored under the key "4", without the "on" prefix.
  EXPECT_EQ(f.components[1].handlers.at("4"), "Click");
  ASSERT_EQ(f.menus.size(), 1u);
  EXPECT_EQ(f.menus[0].items, (std::vector<std::string>{"一", "二"}));
  // "A|" splits into "A" and "", so the handler list keeps one entry per menu item even when an
  // item has no handler.
  EXPECT_EQ(f.menus[0].handlers, (std::vector<std::string>{"A", ""}));
}

TEST(FormParser, RejectsBrokenLines) {
  const char* bad[] = {
      "window W place=1 size=2x2\n",                      // place without y
      "window W size=2x2\nLabelEx a 1,1 2x2 in=nobody\n",  // parent not defined above
      "window W size=2x2\nLabelEx a 1,1 2x2\nLabelEx a 1,1 2x2\n",  // name twice
      "window W size=2x2\nLabelEx a 1,1 2x2 text=\"open\n",         // unterminated quote
      "LabelEx a 1,1 2x2\n",                                         // no window line
      "window W size=2x2\nLabelEx a 1,1\n",                          // no size
  };
  // Each source must fail with std::runtime_error; streaming src names the one that did not.
  for (const char* src : bad) EXPECT_THROW(parseForm(src), std::runtime_error) << src;
}

class AllForms : public ::testing::Test, protected test::ProgramFixture {};

// Where each window opens, and its size: every one at 50,50.
QSize openingSize(WindowNumber n) {
  switch (n) {
    case WindowNumber::Launcher: return {750, 450};
    case WindowNumber::Carousel: return {750, 660};
    case WindowNumber::ServiceBanner: return {950, 250};
    case WindowNumber::NavigationStyle: return {750, 465};
    case WindowNumber::Background: return {380, 175};
    case WindowNumber::ServiceCentre: return {420, 580};
    case WindowNumber::ShopFavourites: return {380, 300};
    case WindowNumber::FullScreenModule: return {500, 400};
    case WindowNumber::ShopFooter: return {950, 400};
    case WindowNumber::SideModule: return {450, 400};
    case WindowNumber::ScreenColour: return {196, 108};
    case WindowNumber::ImageAddressSwap: return {600, 450};
    case WindowNumber::PageRefresh: return {750, 640};
  }
  // A window number missing from the switch gets an empty QSize, so the size check further down
  // fails for it.
  return {};
}

TEST_F(AllForms, EveryWindowBuildsAndBindsKnownHandlers) {
  for (const auto& info : kWindows) {
    SCOPED_TRACE(std::string(info.name));
    const FormDef& form = runtime.form(info.number);
    EXPECT_EQ(form.name, info.name);
    EXPECT_GT(form.width, 0);
    EXPECT_GT(form.height, 0);
    // Tags are compared as numbers through std::stoll, so "7" and "07" count as the same tag.
    std::set<long long> tags;
    // An id names the component's member in the form's header: a C++ name, or
    // name[index] for an entry of an array; each is borne once.
    const std::regex idPattern(R"([A-Za-z][A-Za-z0-9_]*(\[(0|[1-9][0-9]*)\])?)");
    std::set<std::string> ids;
    for (const auto& [event, handler] : form.handlers) EXPECT_TRUE(runtime.hasHandler(handler)) << handler;
    for (const auto& c : form.components) {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(isKnownKind(c.kind)) << c.kind;
      for (const auto& [event, handler] : c.handlers) EXPECT_TRUE(runtime.hasHandler(handler)) << handler;
      if (const std::string* tag = c.attr("tag")) {
        // insert reports false in .second when the value is already in the set, which is how a
        // duplicate tag is caught.
        EXPECT_TRUE(tags.insert(std::stoll(*tag)).second) << "tag " << *tag << " borne twice";
      }
      if (const std::string* id = c.attr("id")) {
        // regex_match must cover the whole id: "items[12]" passes, while "items[01]" and "1x"
        // fail.
        EXPECT_TRUE(std::regex_match(*id, idPattern)) << "id " << *id;
        EXPECT_TRUE(ids.insert(*id).second) << "id " << *id << " borne twice";
      }
      if (const std::string* pic = c.attr("picture")) { EXPECT_FALSE(formPicture(*pic).empty()) << *pic; }
    }
    // An empty menu handler means the item has no handler, so only non-empty names are looked up.
    for (const auto& m : form.menus)
      for (const auto& h : m.handlers)
        if (!h.empty()) { EXPECT_TRUE(runtime.hasHandler(h)) << h; }
    // The window is loaded only after its form passes the static checks, so failures report the
    // form before any build error.
    ASSERT_NO_THROW(runtime.loadWindow(info.number));
    Window* w = runtime.window(info.number);
    ASSERT_TRUE(w);
    // Every window must open at 50,50, whatever place its form line gives.
    EXPECT_EQ(w->pos(), QPoint(50, 50));
    EXPECT_EQ(w->size(), openingSize(info.number));
    EXPECT_EQ(w->objectName().toStdString(), info.name);
    for (const auto& c : form.components) EXPECT_TRUE(w->find(c.name)) << c.name;
  }
  for (const auto& info : kWindows) runtime.destroyWindow(info.number);
  // The test waits with waitFor for openWindows to empty instead of checking right after
  // destroyWindow.
  EXPECT_TRUE(test::waitFor([&] { return runtime.openWindows().empty(); }));
}

}  // namespace
}  // namespace qv

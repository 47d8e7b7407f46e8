// The carousel window through its real components: defaults, the style boxes,
// the buttons, the pictures fetched from a loopback server into a temporary
// program folder, and the snippet on the real clipboard.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <set>

#include "core/files.h"
#include "core/files_testing.h"
#include "core/temp_folder.h"
#include "runtime/messages.h"
#include "modules/carousel/carousel_snippet.h"
#include "modules/carousel/window_defaults.h"
#include "support/gui.h"
#include "support/test_http_server.h"

namespace qv {
namespace {

// The combo box texts as strings: a one-letter literal assigned to a string sets
// off a false -Wrestrict in GCC 12 at -O3.
using namespace std::string_literals;

// Reads a file from the folder named by QV_TEST_DATA, which is fixed at build time.
Bytes dataFile(const std::string& name) { return files::readFile(std::string(QV_TEST_DATA) + "/" + name); }

// The order matches the pages the boxes choose: index 0 gives page 1, 1 gives page 2 and 2 gives
// page 3.
const char* const kStyleBoxes[] = {"选择框EX_控制柄式", "选择框EX_左右箭头式", "选择框EX_缩略图式"};
// The first entry is the one ticked when the window opens.
const char* const kEffects[] = {"单选框EX_左右轮播", "单选框EX_上下轮播", "单选框EX_抖动进出", "单选框EX_渐变切换",
                                "单选框EX_无特效"};

// For example, rowBox(3, 1) gives "编辑框EX03_1"; the zero is part of the literal, so only rows 1 to
// 9 get two digits. Column 1 holds the picture address that gets fetched, column 2 the thumbnail
// and column 3 the link.
std::string rowBox(int row, int column) { return "编辑框EX0" + std::to_string(row) + "_" + std::to_string(column); }

class CarouselWindowTest : public test::WindowTest<WindowNumber::Carousel> {
 protected:
  // The program folder is redirected before the base fixture opens the window, because opening
  // creates the images folder inside it.
  void SetUp() override {
    files::setProgramFolderForTesting(folder.path());
    WindowTest::SetUp();
  }
  // The base fixture closes the window first, so anything done on closing, such as removing
  // fetched pictures, still finds the temporary folder.
  void TearDown() override {
    WindowTest::TearDown();
    files::setProgramFolderForTesting("");
  }


 public:  // also for the generate scenarios' steps
  // Public, because the scenario lambdas of the generating tests take the fixture by reference and
  // call these helpers.
  EditBox& box(const std::string& name) { return w->get<EditBox>(name); }
  CheckBox& check(const std::string& name) { return w->get<CheckBox>(name); }
  ComboBox& combo(const std::string& name) { return w->get<ComboBox>(name); }
  Picture& preview() { return w->get<Picture>("图片框EX1"); }
  ColourPicker& picker() { return w->get<ColourPicker>("颜色选择器1"); }
  // Pages count from 1, as the checks of the style boxes show.
  int page() { return w->get<TabControl>("选择夹EX1").page(); }
  // States in kStyleBoxes order; with thumbnails ticked this gives {0, 0, 1}.
  std::vector<int> styleStates() {
    std::vector<int> s;
    for (const char* b : kStyleBoxes) s.push_back(check(b).state());
    return s;
  }
  // Width and height as their boxes show them; a fetch fills both with the picture's measured
  // size.
  std::pair<Bytes, Bytes> sizes() { return {box("编辑框EX_轮播图宽度").text(), box("编辑框EX_轮播图高度").text()}; }

  // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
  // void; a failed cast is recorded and null is returned.
  QLineEdit* edit(const std::string& name) {
    auto* e = qobject_cast<QLineEdit*>(box(name).widget());
    EXPECT_TRUE(e);
    return e;
  }
  // Replaces the whole text of a box as a paste does: one edit by the user.
  void paste(const std::string& name, const std::string& text) {
    // Selecting everything and inserting once makes a single edit, so the box sees one user change
    // and fetches once, not once per character.
    QLineEdit* e = edit(name);
    e->selectAll();
    e->insert(QString::fromStdString(text));
    settle();
  }
  // A left click into a box; its handler runs once the box has taken the click.
  void clickInto(const std::string& name) {
    // The point (10, 5) lies inside the box, and processing events delivers the click before
    // settling.
    QTest::mouseClick(edit(name), Qt::LeftButton, {}, QPoint(10, 5));
    QApplication::processEvents();
    settle();
  }

 protected:
  // The folder the window creates when it opens and where each row's picture is stored.
  std::string imagesFolder() const { return folder / "images"; }
  // For example, row 3 gives images/temp_image3.jpg.
  std::string rowPicture(int row) const { return imagesFolder() + "/temp_image" + std::to_string(row) + ".jpg"; }
  // Lists file names only, without paths; std::filesystem::directory_iterator throws if the folder
  // does not exist.
  std::set<std::string> images() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(imagesFolder()))
      names.insert(entry.path().filename().string());
    return names;
  }

  // Constructed before SetUp and removed with the fixture, so each test starts with an empty
  // program folder.
  test::TempFolder folder;
};

TEST_F(CarouselWindowTest, OpensWithItsDefaults) {
  EXPECT_EQ(w->geometry(), QRect(50, 50, 750, 660));
  EXPECT_EQ(w->get<Frame>("窗口EX1").text(), gbk("全屏轮播工具"));

  auto& edition = combo("组合框EX_店铺版本");
  ASSERT_EQ(edition.itemCount(), 3);
  EXPECT_EQ(edition.selected(), 1);
  EXPECT_EQ(edition.text(), gbk("C店专业版"));
  auto& count = combo("组合框EX_轮播张数");
  ASSERT_EQ(count.itemCount(), 6);
  EXPECT_EQ(count.selected(), 0);
  EXPECT_EQ(count.text(), "");
  // Item k of the count box shows k, and item 0 is empty; the box is set back to 0 so the defaults
  // still hold for the checks that follow.
  count.select(6);
  EXPECT_EQ(count.text(), "6");
  count.select(0);
  auto& arrowType = combo("组合框EX_箭头类型");
  ASSERT_EQ(arrowType.itemCount(), 3);
  EXPECT_EQ(arrowType.selected(), 2);
  EXPECT_EQ(arrowType.text(), gbk("箭头二"));

  EXPECT_EQ(box("编辑框EX_轮播时间").text(), "5");
  EXPECT_EQ(box("编辑框EX_间隙").text(), "10");
  EXPECT_EQ(box("编辑框EX_箭头间距").text(), "980");
  EXPECT_EQ(box("编辑框EX_缩略图高").text(), "60");
  EXPECT_EQ(box("编辑框EX_缩略图边宽").text(), "2");
  // The width and height boxes start empty rather than holding 0.
  EXPECT_EQ(sizes(), std::make_pair(Bytes(), Bytes()));
  for (int row = 1; row <= 6; ++row)
    for (int column = 1; column <= 3; ++column) EXPECT_EQ(box(rowBox(row, column)).text(), "") << row << column;

  // Compares pointers: only the first effect is ticked.
  for (const char* e : kEffects) EXPECT_EQ(check(e).state(), e == kEffects[0] ? 1 : 0) << e;
  EXPECT_EQ(check("单选框EX_左右轮播").text(), gbk("  左右轮播"));  // captions keep their leading spaces
  EXPECT_EQ(styleStates(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(page(), 1);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(check("单选框EX_样式" + std::to_string(i)).state(), i == 1 ? 1 : 0) << i;
  EXPECT_TRUE(check("选择框EX_显示箭头").isTicked());
  EXPECT_FALSE(check("选择框EX_自定义箭头").isTicked());

  EXPECT_FALSE(picker().isVisible());
  // Read as a byte value, red sits in the low byte, so 0xFFFF00 has red 0 and blue 255.
  EXPECT_EQ(picker().colour(), 0xFFFF00u);  // red 0, green 255, blue 255
  EXPECT_TRUE(w->get<Label>("标签EX_箭头类型").isVisible());
  EXPECT_TRUE(arrowType.isVisible());
  // These three show only while custom arrows are ticked.
  for (const char* hidden : {"编辑框EX_左箭头", "编辑框EX_右箭头", "标签EX_箭头地址"})
    EXPECT_FALSE(w->get(hidden).isVisible()) << hidden;

  EXPECT_EQ(preview().picture(), formPicture("carousel_default.gif"));
  EXPECT_TRUE(preview().isShowingPicture());
  // Opening the window has already created the images folder.
  EXPECT_TRUE(std::filesystem::is_directory(imagesFolder()));
}

// Ticking a style radio leaves the effect radio alone, and the reverse also holds, so each group
// only excludes its own members.
TEST_F(CarouselWindowTest, TheTwoRadioGroupsAreApart) {
  check("单选框EX_样式4").click();
  EXPECT_TRUE(check("单选框EX_左右轮播").isTicked());
  EXPECT_FALSE(check("单选框EX_样式1").isTicked());
  check("单选框EX_渐变切换").click();
  EXPECT_FALSE(check("单选框EX_左右轮播").isTicked());
  EXPECT_TRUE(check("单选框EX_样式4").isTicked());
}

TEST_F(CarouselWindowTest, StyleBoxesExcludeEachOtherAndChooseThePageAndPicker) {
  struct Step {
    int box;  // index into kStyleBoxes
    std::vector<int> states;
    int page;
    bool picker;
  };
  // Box, expected states, page, and whether the colour picker shows; the picker belongs to the
  // thumbnail page alone.
  const Step steps[] = {
      {2, {0, 0, 1}, 3, true},   // thumbnails
      {1, {0, 1, 0}, 2, false},  // arrows: the picker goes, the thumbnail box is unticked
      {0, {1, 0, 0}, 1, false},  // handles
      {2, {0, 0, 1}, 3, true},
      {0, {1, 0, 0}, 1, false},
  };
  for (const Step& s : steps) {
    check(kStyleBoxes[s.box]).click();
    EXPECT_EQ(styleStates(), s.states) << kStyleBoxes[s.box];
    EXPECT_EQ(page(), s.page) << kStyleBoxes[s.box];
    EXPECT_EQ(picker().isVisible(), s.picker) << kStyleBoxes[s.box];
  }
}

TEST_F(CarouselWindowTest, ClickingTheTickedStyleBoxAgainLeavesNoneTickedOnItsPage) {
  const int pages[] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    // Starting from the next box's page, for example page 2 when i is 0, shows that the clicked
    // box itself chooses the page.
    check(kStyleBoxes[(i + 1) % 3]).click();  // start from another page
    check(kStyleBoxes[i]).click();
    // The second click unticks the box but keeps its page, and the picker stays only on page 3.
    check(kStyleBoxes[i]).click();
    EXPECT_EQ(styleStates(), (std::vector<int>{0, 0, 0})) << kStyleBoxes[i];
    EXPECT_EQ(page(), pages[i]) << kStyleBoxes[i];
    EXPECT_EQ(picker().isVisible(), i == 2) << kStyleBoxes[i];
  }
}

TEST_F(CarouselWindowTest, RestoreDefaultsResetsTheSettingsItOwnsOnly) {
  check("选择框EX_缩略图式").click();
  combo("组合框EX_店铺版本").chooseByUser(3);
  combo("组合框EX_轮播张数").chooseByUser(4);
  box("编辑框EX_轮播图宽度").setText("1920");
  box("编辑框EX_轮播图高度").setText("500");
  box("编辑框EX02_3").setText("http://shop/item");
  box("编辑框EX_轮播时间").setText("9");
  box("编辑框EX_间隙").setText("0");
  box("编辑框EX_缩略图高").setText("80");
  check("单选框EX_抖动进出").click();
  check("单选框EX_样式5").click();
  check("选择框EX_自定义箭头").click();
  picker().chooseByUser(0x0000FF);
  preview().setPicture(dataFile("pictures/rgb_10x3.png"));

  // The settings changed above are a mix: the reset touches some of them, and the checks below
  // list which ones it leaves as they were.
  w->get<Button>("按钮EX_恢复默认").click();

  EXPECT_EQ(page(), 1);
  EXPECT_EQ(styleStates(), (std::vector<int>{1, 0, 0}));
  EXPECT_FALSE(picker().isVisible());
  EXPECT_EQ(box("编辑框EX_轮播时间").text(), "5");
  EXPECT_EQ(box("编辑框EX_间隙").text(), "10");
  EXPECT_TRUE(check("单选框EX_左右轮播").isTicked());
  EXPECT_FALSE(check("单选框EX_抖动进出").isTicked());
  EXPECT_TRUE(check("单选框EX_样式1").isTicked());
  EXPECT_FALSE(check("单选框EX_样式5").isTicked());
  EXPECT_EQ(preview().picture(), formPicture("carousel_default.gif"));
  // Left as they were:
  EXPECT_EQ(combo("组合框EX_店铺版本").selected(), 3);
  EXPECT_EQ(combo("组合框EX_轮播张数").text(), "4");
  EXPECT_EQ(sizes(), std::make_pair(Bytes("1920"), Bytes("500")));
  EXPECT_EQ(box("编辑框EX02_3").text(), "http://shop/item");
  EXPECT_EQ(box("编辑框EX_缩略图高").text(), "80");
  EXPECT_TRUE(check("选择框EX_自定义箭头").isTicked());
  // Custom arrows stay ticked, so their address boxes remain visible.
  EXPECT_TRUE(box("编辑框EX_左箭头").isVisible());
  EXPECT_EQ(picker().colour(), 0x0000FFu);
}

TEST_F(CarouselWindowTest, CustomArrowsSwapTheChooserForTheTwoBoxes) {
  check("选择框EX_左右箭头式").click();
  combo("组合框EX_箭头类型").chooseByUser(3);
  auto& label = w->get<Label>("标签EX_箭头类型");
  auto& type = combo("组合框EX_箭头类型");
  auto& address = w->get<Label>("标签EX_箭头地址");
  auto& left = box("编辑框EX_左箭头");
  auto& right = box("编辑框EX_右箭头");

  // Ticking custom arrows hides the type label and the chooser and shows the address label and
  // both boxes, each prefilled with a hint text.
  check("选择框EX_自定义箭头").click();
  EXPECT_FALSE(label.isVisible());
  EXPECT_FALSE(type.isVisible());
  EXPECT_TRUE(address.isVisible());
  EXPECT_TRUE(left.isVisible());
  EXPECT_TRUE(right.isVisible());
  EXPECT_EQ(left.text(), gbk("填写左箭头地址"));
  EXPECT_EQ(right.text(), gbk("填写右箭头地址"));
  left.setText("http://a/l.png");

  // Unticking shows the chooser again with its choice kept; the typed left address also survives
  // while hidden.
  check("选择框EX_自定义箭头").click();
  EXPECT_TRUE(label.isVisible());
  EXPECT_TRUE(type.isVisible());
  EXPECT_EQ(type.selected(), 3);
  EXPECT_FALSE(address.isVisible());
  EXPECT_FALSE(left.isVisible());
  EXPECT_FALSE(right.isVisible());
  EXPECT_EQ(left.text(), "http://a/l.png");
  // Toggling custom arrows does not move off the arrows page.
  EXPECT_EQ(page(), 2);
}

TEST_F(CarouselWindowTest, ClearEmptiesTheAddressesButKeepsTheSizes) {
  for (int row = 1; row <= 6; ++row)
    for (int column = 1; column <= 3; ++column) box(rowBox(row, column)).setText("http://x/" + rowBox(row, column));
  box("编辑框EX_轮播图宽度").setText("750");
  box("编辑框EX_轮播图高度").setText("200");
  box("编辑框EX_左箭头").setText("http://a/l.png");
  preview().setPicture(dataFile("pictures/rgb_10x3.png"));

  // Clearing empties the row boxes only; the sizes, the arrow address and the stored pictures stay
  // as they were.
  w->get<Button>("按钮EX_清空数据").click();

  for (int row = 1; row <= 6; ++row)
    for (int column = 1; column <= 3; ++column) EXPECT_EQ(box(rowBox(row, column)).text(), "") << row << column;
  EXPECT_EQ(sizes(), std::make_pair(Bytes("750"), Bytes("200")));
  EXPECT_EQ(box("编辑框EX_左箭头").text(), "http://a/l.png");
  EXPECT_EQ(preview().picture(), formPicture("carousel_default.gif"));
  // Writing the boxes raised no change event: nothing was fetched.
  EXPECT_EQ(folder.entries(), std::set<std::string>{"images"});
  EXPECT_TRUE(images().empty());
}

TEST_F(CarouselWindowTest, PastedAddressesAreFetchedMeasuredShownAndShownAgain) {
  const Bytes png = dataFile("pictures/rgb_10x3.png");
  const Bytes jpeg = dataFile("pictures/baseline_7x5.jpg");
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpeg.empty());
  // A loopback server serves the two pictures; requests() counts every fetch the window makes.
  TestHttpServer server;
  server.route("/a.png", TestHttpServer::ok(png, "image/png"));
  server.route("/b.jpg", TestHttpServer::ok(jpeg, "image/jpeg"));

  paste("编辑框EX03_1", server.url("/a.png"));
  EXPECT_EQ(files::readFile(rowPicture(3)), png);  // ".jpg" whatever the format
  // The sizes come from the fetched picture: the PNG is 10 by 3.
  EXPECT_EQ(sizes(), std::make_pair(Bytes("10"), Bytes("3")));
  EXPECT_EQ(preview().picture(), png);
  EXPECT_TRUE(preview().isShowingPicture());

  paste("编辑框EX01_1", server.url("/b.jpg"));
  EXPECT_EQ(files::readFile(rowPicture(1)), jpeg);
  EXPECT_EQ(sizes(), std::make_pair(Bytes("7"), Bytes("5")));
  EXPECT_EQ(preview().picture(), jpeg);

  // A click into row 3 selects its address and shows its picture again; the
  // sizes stay those of the latest fetch.
  clickInto("编辑框EX03_1");
  EXPECT_EQ(box("编辑框EX03_1").selectedText(), server.url("/a.png"));
  EXPECT_EQ(preview().picture(), png);
  EXPECT_EQ(sizes(), std::make_pair(Bytes("7"), Bytes("5")));
  // Only the two pastes fetched; clicks never do.
  EXPECT_EQ(server.requests().size(), 2u);

  // A row never fetched shows no picture.
  clickInto("编辑框EX05_1");
  EXPECT_FALSE(preview().isShowingPicture());
  EXPECT_TRUE(preview().picture().empty());

  // Deleting the whole text fetches the empty address.
  QLineEdit* row3 = edit("编辑框EX03_1");
  row3->selectAll();
  QTest::keyClick(row3, Qt::Key_Backspace);
  settle();
  EXPECT_EQ(box("编辑框EX03_1").text(), "");
  EXPECT_TRUE(std::filesystem::exists(rowPicture(3)));
  EXPECT_EQ(std::filesystem::file_size(rowPicture(3)), 0u);
  EXPECT_EQ(sizes(), std::make_pair(Bytes("0"), Bytes("0")));
  EXPECT_FALSE(preview().isShowingPicture());

  // After clearing, an emptied row that was fetched shows its old picture.
  w->get<Button>("按钮EX_清空数据").click();
  EXPECT_EQ(preview().picture(), formPicture("carousel_default.gif"));
  clickInto("编辑框EX01_1");
  EXPECT_EQ(preview().picture(), jpeg);
  EXPECT_EQ(sizes(), std::make_pair(Bytes("0"), Bytes("0")));

  // Each change the user makes fetches once: one more typed character.
  paste("编辑框EX02_1", server.url("/b.jp"));
  QTest::keyClicks(edit("编辑框EX02_1"), "g");
  settle();
  EXPECT_EQ(server.requests().size(), 4u);
  EXPECT_EQ(files::readFile(rowPicture(2)), jpeg);

  // The rows' other boxes fetch nothing.
  paste("编辑框EX04_2", server.url("/a.png"));
  paste("编辑框EX04_3", server.url("/a.png"));
  EXPECT_EQ(server.requests().size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(rowPicture(4)));
}

TEST_F(CarouselWindowTest, FailedFetchesWriteWhatCameAndMeasureZero) {
  const Bytes png = dataFile("pictures/rgb_10x3.png");
  TestHttpServer server;
  server.route("/a.png", TestHttpServer::ok(png, "image/png"));
  server.route("/error", TestHttpServer::status(500, "<html>busy</html>"));
  server.route("/cut.png", TestHttpServer::cutOff(png.size() + 100, png.substr(0, 40)));
  struct Case {
    std::string address;
    Bytes file;  // what the row's temporary picture holds afterwards
    std::pair<Bytes, Bytes> sizes;
  };
  // Address, then what row 6's file holds afterwards and the sizes shown. A body broken off after
  // 40 bytes still holds the PNG header, so it measures 10 by 3. The untrimmed address, the ftp
  // scheme and the closed port all leave an empty file.
  const Case cases[] = {
      {server.url("/error"), "<html>busy</html>", {"0", "0"}},  // an error page, written as it came
      {server.url("/cut.png"), png.substr(0, 40), {"10", "3"}},  // broken off after the header
      {" " + server.url("/a.png"), "", {"0", "0"}},             // the address goes out untrimmed
      {"ftp://127.0.0.1/a.png", "", {"0", "0"}},
      {"http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/a.png", "", {"0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Each case first fetches the good picture, so its 10 by 3 sizes and file are there to be
    // overwritten by the failing fetch.
    paste("编辑框EX06_1", server.url("/a.png"));
    ASSERT_EQ(sizes(), std::make_pair(Bytes("10"), Bytes("3")));
    paste("编辑框EX06_1", c.address);
    ASSERT_TRUE(std::filesystem::exists(rowPicture(6)));
    EXPECT_EQ(files::readFile(rowPicture(6)), c.file);
    EXPECT_EQ(sizes(), c.sizes);
    // The preview shows the written bytes, even when they are an error page.
    EXPECT_EQ(preview().picture(), c.file);
  }
}

TEST_F(CarouselWindowTest, AFetchWithTheFolderGoneWritesNothingAndShowsNothing) {
  TestHttpServer server;
  server.route("/a.png", TestHttpServer::ok(dataFile("pictures/rgb_10x3.png"), "image/png"));
  // With the images folder removed, the request is still made but its result has nowhere to go.
  std::filesystem::remove_all(imagesFolder());
  paste("编辑框EX02_1", server.url("/a.png"));
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(imagesFolder()));  // the fetch creates no folder
  EXPECT_EQ(sizes(), std::make_pair(Bytes("0"), Bytes("0")));
  EXPECT_FALSE(preview().isShowingPicture());
}

TEST_F(CarouselWindowTest, ClosingRemovesTheFetchedPicturesAndReopeningStartsAfresh) {
  TestHttpServer server;
  server.route("/a.png", TestHttpServer::ok(dataFile("pictures/rgb_10x3.png"), "image/png"));
  // A file the window did not fetch, to show that closing removes only the row pictures.
  files::writeFile(imagesFolder() + "/keep.jpg", "mine");
  paste("编辑框EX01_1", server.url("/a.png"));
  paste("编辑框EX04_1", server.url("/a.png"));
  ASSERT_TRUE(std::filesystem::exists(rowPicture(1)));
  ASSERT_TRUE(std::filesystem::exists(rowPicture(4)));

  closeByTitleBar();
  // Closing removed temp_image1.jpg and temp_image4.jpg and left keep.jpg.
  EXPECT_EQ(images(), std::set<std::string>{"keep.jpg"});

  // Reopening starts over: the boxes, sizes and preview are back to their defaults, and row 1 has
  // no picture to show.
  open();
  EXPECT_EQ(box("编辑框EX01_1").text(), "");
  EXPECT_EQ(sizes(), std::make_pair(Bytes(), Bytes()));
  EXPECT_EQ(preview().picture(), formPicture("carousel_default.gif"));
  clickInto("编辑框EX01_1");
  EXPECT_FALSE(preview().isShowingPicture());
}

TEST_F(CarouselWindowTest, OpeningWithTheImagesFolderThereLeavesItAlone) {
  closeByTitleBar();
  files::writeFile(imagesFolder() + "/keep.jpg", "mine");
  // A row picture left from before this window was opened.
  files::writeFile(rowPicture(2), "older");
  // Opening keeps the existing folder and everything in it.
  open();
  EXPECT_EQ(files::readFile(imagesFolder() + "/keep.jpg"), "mine");
  EXPECT_EQ(files::readFile(rowPicture(2)), "older");
  closeByTitleBar();
  // Closing removes row 2's picture although this session never fetched it, while keep.jpg stays.
  EXPECT_FALSE(std::filesystem::exists(rowPicture(2)));
  EXPECT_EQ(files::readFile(imagesFolder() + "/keep.jpg"), "mine");
}

// ---------------------------------------------------------------- generating

class CarouselGenerateTest : public CarouselWindowTest {
 protected:
  void SetUp() override {
    CarouselWindowTest::SetUp();
    // Seeded so that a refused generate can be told apart: the clipboard then still reads
    // "untouched".
    setClipboardText("untouched");
  }
  // Presses the generate button; the message it shows is answered.
  test::ModalSeen generate() {
    // The answerer is created before the click, so it is in place to answer the message box the
    // click opens and to record what it saw.
    test::ModalAnswerer answer;
    w->get<Button>("按钮EX_生成代码").click();
    return answer.seen;
  }
};

TEST_F(CarouselGenerateTest, TheSnippetOfTheWindowsSettingsGoesOnTheClipboard) {
  struct Scenario {
    const char* what;
    std::function<void(CarouselGenerateTest&)> set;      // in the window
    std::function<void(carousel::CarouselInput&)> read;  // what the generator must get
  };
  // Each scenario sets the window up through its components and describes the same settings as a
  // CarouselInput. The snippet made directly from that input must match the clipboard byte for
  // byte.
  const Scenario scenarios[] = {
      {"defaults, two pictures, handles",
       [](CarouselGenerateTest& t) {
         t.combo("组合框EX_轮播张数").chooseByUser(2);
         t.check("选择框EX_控制柄式").click();
       },
       [](carousel::CarouselInput& in) {
         in.count = "2"s;
         in.handleStyleBox = 1;
       }},
      {"three rows of thumbnails",
       [](CarouselGenerateTest& t) {
         for (int row = 1; row <= 4; ++row)
           for (int column = 1; column <= 3; ++column)
             t.box(rowBox(row, column)).setText("http://p/" + std::to_string(row) + std::to_string(column));
         t.box("编辑框EX_轮播图宽度").setText(" 1920 ");
         t.box("编辑框EX_轮播图高度").setText("500");
         t.box("编辑框EX_间隙").setText("0");
         t.box("编辑框EX_轮播时间").setText("3");
         t.combo("组合框EX_店铺版本").chooseByUser(3);
         t.combo("组合框EX_轮播张数").chooseByUser(3);
         t.check("单选框EX_抖动进出").click();
         t.check("选择框EX_缩略图式").click();
         t.box("编辑框EX_缩略图高").setText("72");
         t.box("编辑框EX_缩略图边宽").setText("3");
         t.picker().chooseByUser(0x0000FF);
       },
       [](carousel::CarouselInput& in) {
         for (int row = 1; row <= 4; ++row) {
           auto& r = in.rows[static_cast<size_t>(row - 1)];
           r.picture = "http://p/" + std::to_string(row) + "1";
           r.thumbnail = "http://p/" + std::to_string(row) + "2";
           r.link = "http://p/" + std::to_string(row) + "3";
         }
         in.width = " 1920 ";
         in.height = "500";
         in.gap = "0";
         in.interval = "3";
         in.edition = 3;
         in.count = "3"s;
         in.effects = {0, 0, 1, 0, 0};
         in.thumbnailStyleBox = 1;
         in.stylePage = 3;
         in.thumbnailHeight = "72";
         in.thumbnailBorder = "3";
         in.borderColour = 0x0000FF;
       }},
      {"six pictures with custom arrows",
       [](CarouselGenerateTest& t) {
         t.combo("组合框EX_轮播张数").chooseByUser(6);
         t.combo("组合框EX_店铺版本").chooseByUser(2);
         t.check("单选框EX_无特效").click();
         t.check("选择框EX_左右箭头式").click();
         t.check("选择框EX_自定义箭头").click();
         t.box("编辑框EX_左箭头").setText("http://a/l.png");
         t.box("编辑框EX_箭头间距").setText("900");
         t.combo("组合框EX_箭头类型").chooseByUser(1);
         t.check("单选框EX_样式6").click();
       },
       [](carousel::CarouselInput& in) {
         in.count = "6"s;
         in.edition = 2;
         in.effects = {0, 0, 0, 0, 1};
         in.arrowStyleBox = 1;
         in.stylePage = 2;
         in.customArrows = 1;
         in.leftArrow = "http://a/l.png";
         in.arrowGap = "900";
         in.arrowType = 1;
         in.handleStyles = {0, 0, 0, 0, 0, 1};
       }},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    // The first scenario uses the window SetUp opened, and the others each reopen it so that no
    // setting carries over.
    if (&s != scenarios) {  // each from a freshly opened window
      closeByTitleBar();
      open();
    }
    s.set(*this);
    // The window defaults plus the scenario's changes, which is what the window must pass to the
    // generator.
    carousel::CarouselInput expected = carousel::test::windowDefaults();
    s.read(expected);
    const carousel::CarouselResult want = carousel::generateCarouselCode(expected);
    ASSERT_TRUE(want.made());
    test::ModalSeen seen = generate();
    EXPECT_EQ(clipboardText(), want.snippet);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.objectName, QStringLiteral("KitMessageBox"));
    EXPECT_EQ(seen.title, QStringLiteral("温馨提示 :"));
    EXPECT_EQ(seen.text, QStringLiteral("恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！"));
    // Reseeded so the next scenario's clipboard check cannot pass on this snippet.
    setClipboardText("untouched");
  }
}

TEST_F(CarouselGenerateTest, DefaultsWithTwoPicturesAndHandles) {
  combo("组合框EX_轮播张数").chooseByUser(2);
  check("选择框EX_控制柄式").click();
  generate();
  const Bytes snippet = clipboardText();
  // The height box is empty, so height less the gap of 10 gives -10 at the very start of the
  // snippet.
  EXPECT_EQ(snippet.rfind("<div style=\"height:-10px;border: none;\">\r\n", 0), 0u);  // empty height less the gap
  EXPECT_NE(snippet.find("'effect':'scrollx','easing':'easeOutStrong','interval':5,"), Bytes::npos);
  EXPECT_NE(snippet.find("width:950px;height:px;"), Bytes::npos);
  const Bytes unit = "<li style=\"width:px;height:px;display:block;\"><a href=\"\" target=\"_blank\"><img src=\"\" /></a></li>";
  size_t units = 0;
  // Searching again from at + 1 counts every copy of an empty unit; the count box chose 2, so
  // there are two.
  for (size_t at = snippet.find(unit); at != Bytes::npos; at = snippet.find(unit, at + 1)) ++units;
  EXPECT_EQ(units, 2u);
}

TEST_F(CarouselGenerateTest, RefusalsLeaveTheClipboardAlone) {
  struct Case {
    const char* what;
    int count;  // item of the count box, 0 none
    bool style;
    QString message;
  };
  // The count is checked before the style, so with one picture and no style the count message is
  // the one shown.
  const Case cases[] = {
      {"no count", 0, true, QStringLiteral("轮播图至少需2张以上，请设置好参数再试！")},
      {"one picture, no style", 1, false, QStringLiteral("轮播图至少需2张以上，请设置好参数再试！")},
      {"no style", 2, false, QStringLiteral("轮播样式未做出选择，请重新设置好参数！")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // select sets the count item directly; item 0 means no count is chosen.
    combo("组合框EX_轮播张数").select(c.count);
    // The thumbnail box is clicked only when its state differs from the case, because a second
    // click would untick it.
    if (check("选择框EX_缩略图式").isTicked() != c.style) check("选择框EX_缩略图式").click();
    test::ModalSeen seen = generate();
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.title, QStringLiteral("温馨提示 :"));
    EXPECT_EQ(seen.text, c.message);
    EXPECT_EQ(clipboardText(), "untouched");
  }
}

}  // namespace
}  // namespace qv

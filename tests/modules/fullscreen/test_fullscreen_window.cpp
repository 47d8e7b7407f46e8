// The full-screen module window through its real components: the content read
// as the user changes it (a picture fetched from a loopback server and
// measured, a sliced table, other code), the checks' messages, clear,
// and the snippet on the real clipboard.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <set>

#include "core/files.h"
#include "app/program.h"
#include "runtime/messages.h"
#include "modules/fullscreen/fullscreen_snippet.h"
#include "support/gui.h"
#include "support/test_http_server.h"
#include "modules/fullscreen/fullscreen_window.h"

namespace qv {
namespace {

Bytes dataFile(const std::string& name) { return files::readFile(std::string(QV_TEST_DATA) + "/" + name); }

class FullScreenWindowTest : public test::WindowTest<WindowNumber::FullScreenModule> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    setClipboardText("untouched");
  }
  ComboBox& edition() { return w->get<ComboBox>("组合框EX_店铺版本"); }
  ComboBox& codeType() { return w->get<ComboBox>("组合框EX_代码来源"); }
  EditBox& code() { return box("编辑框EX_代码"); }
  std::pair<Bytes, Bytes> sizes() { return {box("编辑框EX_模块宽度").text(), box("编辑框EX_模块高度").text()}; }
  void setSizes(const char* width, const char* height) {
    box("编辑框EX_模块宽度").setText(gbk(width));
    box("编辑框EX_模块高度").setText(gbk(height));
  }
  Bytes& innerCode() { return fullScreenValues().FullScreenInnerCode; }

  // Replaces the whole content as a paste does: one change by the user.
  void paste(const Bytes& text) {
    auto* edit = qobject_cast<QPlainTextEdit*>(code().widget());
    ASSERT_TRUE(edit);
    edit->selectAll();
    edit->insertPlainText(toQt(text));
    settle();
  }
  // Presses a button; the message box it shows is answered.
  test::ModalSeen press(const char* button) {
    test::ModalAnswerer answer;
    w->get<Button>(button).click();
    settle();
    return answer.seen;
  }
  test::ModalSeen generate() { return press("按钮EX_生成代码"); }

  // The fixture's program folder holds the temporary pictures.
  std::string imagesFolder() const { return programFolder.path().toStdString() + "/images"; }
  std::set<std::string> images() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(imagesFolder()))
      names.insert(entry.path().filename().string());
    return names;
  }

  // The runtime's box, information icon, title "提示 :", one confirm button.
  static void expectRefusal(const test::ModalSeen& seen, const char* text) {
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.objectName, QStringLiteral("RuntimeMessageBox"));
    EXPECT_EQ(seen.runtimeIcon, QMessageBox::Information);
    EXPECT_EQ(seen.title, QStringLiteral("提示 :"));
    EXPECT_EQ(seen.text, QString::fromUtf8(text));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("确定")});
  }
  // The kit's box, style 0, title "提示 :".
  static void expectDone(const test::ModalSeen& seen, const char* text) {
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.objectName, QStringLiteral("KitMessageBox"));
    EXPECT_EQ(seen.title, QStringLiteral("提示 :"));
    EXPECT_EQ(seen.text, QString::fromUtf8(text));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("确定")});
  }

};

constexpr const char* kEdition2Done =
    "C店专业版全屏模块代码已经生成并复制到剪切板中，请直接粘贴到950px自定义模块代码区域即可，手动复制输入框代码无效哦！";
constexpr const char* kEdition3Done =
    "天猫商城全屏模块代码已经生成并复制到剪切板中，请直接粘贴到990px自定义模块代码区域即可，手动复制输入框代码无效哦！";

TEST_F(FullScreenWindowTest, OpensWithItsChoicesAndBoxes) {
  EXPECT_EQ(w->geometry(), QRect(50, 50, 500, 400));
  EXPECT_EQ(w->get<Frame>("窗口EX1").text(), gbk("全屏模块工具"));
  ASSERT_EQ(edition().itemCount(), 3);
  EXPECT_EQ(edition().selected(), 1);
  EXPECT_EQ(edition().text(), gbk("C店基础版"));
  edition().select(3);
  EXPECT_EQ(edition().text(), gbk("天猫商场"));
  ASSERT_EQ(codeType().itemCount(), 3);
  EXPECT_EQ(codeType().selected(), 0);
  const char* const types[] = {"单张图片全屏", "切片画热点", "其他类型"};
  for (int i = 1; i <= 3; ++i) {
    codeType().select(i);
    EXPECT_EQ(codeType().text(), gbk(types[i - 1]));
  }
  EXPECT_EQ(sizes(), std::make_pair(gbk("宽度"), gbk("高度")));
  EXPECT_EQ(box("编辑框EX_间隙").text(), "20");
  EXPECT_EQ(code().text(), "");
  EXPECT_TRUE(code().isMultiLine());
  EXPECT_EQ(w->get<Label>("标签EX1").text(), gbk("模块大小            ×            px"));
  EXPECT_EQ(w->get<Picture>("图片框EX1").picture(), formPicture("fullscreen_banner.png"));
  EXPECT_EQ(w->get<Picture>("图片框EX2").picture(), formPicture("fullscreen_badge.gif"));
  EXPECT_TRUE(w->get<Picture>("图片框EX2").isShowingPicture());
}

TEST_F(FullScreenWindowTest, APastedPictureIsMeasuredIntoTheSizeBoxesAndItsFileRemoved) {
  const Bytes png = dataFile("pictures/rgb_10x3.png");
  ASSERT_FALSE(png.empty());
  TestHttpServer server;
  server.route("/banner.png", TestHttpServer::ok(png, "image/png"));
  const Bytes address = server.url("/banner.png");
  ASSERT_FALSE(std::filesystem::exists(imagesFolder()));

  codeType().chooseByUser(1);
  edition().chooseByUser(2);
  paste(address);
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(sizes(), std::make_pair(Bytes("10"), Bytes("3")));
  EXPECT_TRUE(std::filesystem::is_directory(imagesFolder()));  // created for the picture
  EXPECT_TRUE(images().empty());                                // and the picture gone again
  EXPECT_EQ(innerCode(), "<p><img src=\"" + address + "\" /> </p>");

  // Generating fetches and measures again, over sizes typed meanwhile.
  setSizes("1920", "600");
  files::writeFile(imagesFolder() + "/keep.jpg", "mine");
  expectDone(generate(), kEdition2Done);
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(sizes(), std::make_pair(Bytes("10"), Bytes("3")));
  EXPECT_EQ(images(), std::set<std::string>{"keep.jpg"});
  Bytes expected = dataFile("fullscreen/window_picture.txt");
  expected.replace(expected.find("{port}"), 6, std::to_string(server.port()));
  EXPECT_EQ(clipboardText(), expected);

  // Each change the user makes fetches once.
  QTest::keyClicks(code().widget(), "x");
  settle();
  EXPECT_EQ(server.requests().size(), 3u);
  EXPECT_EQ(sizes(), std::make_pair(Bytes("0"), Bytes("0")));  // a 404 page measures nothing
  EXPECT_EQ(images(), std::set<std::string>{"keep.jpg"});
}

TEST_F(FullScreenWindowTest, APictureThatCannotBeFetchedStillGivesASnippet) {
  codeType().chooseByUser(1);
  const Bytes address = "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/a.png";
  paste(address);
  EXPECT_EQ(sizes(), std::make_pair(Bytes("0"), Bytes("0")));
  EXPECT_TRUE(images().empty());
  generate();
  EXPECT_EQ(clipboardText(), fullscreen::makeFullScreenSnippet("0", "0", "20", 550, fullscreen::pictureCode(address)));
}

TEST_F(FullScreenWindowTest, APastedSlicedTableGivesItsSizeAndTheTable) {
  codeType().chooseByUser(2);
  edition().chooseByUser(3);
  box("编辑框EX_间隙").setText("-15");
  paste(dataFile("fullscreen/slices.html"));
  EXPECT_EQ(sizes(), std::make_pair(Bytes("1920"), Bytes("500")));
  EXPECT_EQ(innerCode(), dataFile("fullscreen/slices_table.txt"));
  expectDone(generate(), kEdition3Done);
  EXPECT_EQ(clipboardText(), dataFile("fullscreen/table_edition3.txt"));

  // HTML without a table: empty inner code and sizes, and the snippet still made.
  paste("<p>no table</p>");
  EXPECT_EQ(sizes(), std::make_pair(Bytes(), Bytes()));
  EXPECT_EQ(innerCode(), "");
  edition().chooseByUser(2);
  box("编辑框EX_间隙").setText("20");
  expectDone(generate(), kEdition2Done);
  EXPECT_EQ(clipboardText(), dataFile("fullscreen/no_table.txt"));
}

// Each edition's paste hint comes in the kit's box with the snippet; without an
// edition the snippet goes onto the clipboard without a word.
TEST_F(FullScreenWindowTest, EachEditionGetsItsPasteHint) {
  const struct {
    int edition;
    const char* hint;  // null: no box
  } cases[] = {
      {1, "C店基础版全屏模块代码已经生成并复制到剪切板中，请直接粘贴到190-750px自定义模块代码区域即可，手动复制输入框代码无效哦！"},
      {2, kEdition2Done},
      {3, kEdition3Done},
      {0, nullptr},
  };
  codeType().chooseByUser(3);
  paste("<b>x</b>");
  setSizes("1920", "600");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    edition().select(c.edition);
    setClipboardText("before");
    const test::ModalSeen seen = generate();
    if (c.hint) expectDone(seen, c.hint);
    else EXPECT_EQ(seen.count, 0);
    EXPECT_EQ(clipboardText(), fullscreen::makeFullScreenSnippet("1920", "600", "20", fullscreen::editionWidth(c.edition), "<b>x</b>"));
  }
}

TEST_F(FullScreenWindowTest, OtherCodeGoesInAsItIsWithTheSizesTyped) {
  codeType().chooseByUser(3);
  paste(gbk("<div class=\"x\">自定义\r\n内容</div>"));
  EXPECT_EQ(sizes(), std::make_pair(gbk("宽度"), gbk("高度")));  // not touched
  EXPECT_EQ(innerCode(), gbk("<div class=\"x\">自定义\r\n内容</div>"));
  expectRefusal(generate(), "请设置修改模块宽度和高度！");
  EXPECT_EQ(clipboardText(), "untouched");

  setSizes("500", "300");
  box("编辑框EX_间隙").setText("0");
  generate();
  EXPECT_EQ(clipboardText(), dataFile("fullscreen/other_edition1.txt"));
}

TEST_F(FullScreenWindowTest, ChecksRefuseThroughTheRuntimesBoxAndChangeNothing) {
  code().setText("<b>x</b>");
  innerCode() = "earlier";
  expectRefusal(generate(), "请选择全屏类型！");
  EXPECT_EQ(sizes(), std::make_pair(gbk("宽度"), gbk("高度")));
  EXPECT_EQ(innerCode(), "earlier");
  EXPECT_EQ(clipboardText(), "untouched");

  // A picture without an address: measured as "0" and "0", then refused.
  codeType().chooseByUser(1);
  code().setText("");
  expectRefusal(generate(), "亲还没输入代码就想有奇迹发生啊！");
  EXPECT_EQ(sizes(), std::make_pair(Bytes("0"), Bytes("0")));
  EXPECT_EQ(innerCode(), "<p><img src=\"\" /> </p>");
  EXPECT_TRUE(images().empty());
  EXPECT_EQ(clipboardText(), "untouched");

  // Empty sizes pass the check.
  codeType().chooseByUser(3);
  code().setText("c");
  setSizes("", "");
  generate();
  EXPECT_EQ(clipboardText(), fullscreen::makeFullScreenSnippet("", "", "20", 550, "c"));
}

TEST_F(FullScreenWindowTest, ClearResetsTheContentAndSizesOnly) {
  TestHttpServer server;
  codeType().chooseByUser(1);
  edition().chooseByUser(3);
  paste(server.url("/a.png"));
  ASSERT_EQ(server.requests().size(), 1u);
  box("编辑框EX_间隙").setText("5");
  setSizes("1920", "600");
  const Bytes inner = innerCode();

  press("按钮EX_清除");
  EXPECT_EQ(code().text(), "");
  EXPECT_EQ(sizes(), std::make_pair(gbk("宽度"), gbk("高度")));
  EXPECT_EQ(box("编辑框EX_间隙").text(), "5");
  EXPECT_EQ(codeType().selected(), 1);
  EXPECT_EQ(edition().selected(), 3);
  EXPECT_EQ(innerCode(), inner);
  EXPECT_EQ(server.requests().size(), 1u);  // emptying the box raised no change

  // Other code after clearing asks for the sizes; a table refills them.
  codeType().chooseByUser(3);
  paste("<i>new</i>");
  expectRefusal(generate(), "请设置修改模块宽度和高度！");
  press("按钮EX_清除");
  codeType().chooseByUser(2);
  paste(dataFile("fullscreen/slices.html"));
  EXPECT_EQ(sizes(), std::make_pair(Bytes("1920"), Bytes("500")));
}

TEST_F(FullScreenWindowTest, TheInnerCodeOutlivesTheWindowButNeverReachesALaterSnippet) {
  codeType().chooseByUser(3);
  paste("old");
  closeByTitleBar();
  EXPECT_EQ(innerCode(), "old");

  open();
  EXPECT_EQ(codeType().selected(), 0);
  EXPECT_EQ(code().text(), "");
  codeType().chooseByUser(3);
  code().setText("new");  // written, not typed: no reading yet
  EXPECT_EQ(innerCode(), "old");
  setSizes("990", "100");
  generate();
  EXPECT_EQ(clipboardText(), fullscreen::makeFullScreenSnippet("990", "100", "20", 550, "new"));
  EXPECT_EQ(innerCode(), "new");
}

}  // namespace
}  // namespace qv

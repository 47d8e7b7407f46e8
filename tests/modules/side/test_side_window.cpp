// The side module window through its real components: its defaults, the side
// choice, the buttons, the kit's message boxes and the snippet on the real
// clipboard.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "runtime/messages.h"
#include "modules/side/side_golden.h"
#include "support/gui.h"

namespace qv {
namespace {

const Bytes kLeftCaption = gbk("模块位置： 向下偏移          PX   向左偏移          PX");
const Bytes kRightCaption = gbk("模块位置： 向下偏移          PX   向右偏移          PX");

// What a kit message box showed, and how it was made.
struct Shown {
  int count = 0;
  QString objectName, title, text;
  bool icon = false;
  int buttons = 0;
};

class SideWindowTest : public test::WindowTest<WindowNumber::SideModule> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    setClipboardText("untouched");
  }

  ComboBox& sides() { return w->get<ComboBox>("组合框EX1"); }
  Bytes caption() { return w->get<Label>("标签EX1").text(); }

  // Replaces a box's whole text as a paste by the user does.
  void paste(const std::string& name, const QString& text) {
    QWidget* widget = box(name).widget();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
      line->selectAll();
      line->insert(text);
    } else {
      auto* multi = qobject_cast<QPlainTextEdit*>(widget);
      ASSERT_TRUE(multi);
      multi->selectAll();
      multi->insertPlainText(text);
    }
  }

  // Clicks a button and answers the message boxes it shows, recording the last.
  Shown click(const std::string& button) {
    Shown shown;
    std::function<void()> answer = [&] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ++shown.count;
        shown.objectName = box->objectName();
        shown.title = box->windowTitle();
        if (auto* text = box->findChild<QLabel*>(QStringLiteral("text"))) shown.text = text->text();
        shown.icon = box->findChild<QLabel*>(QStringLiteral("icon")) != nullptr;
        if (auto* buttons = box->findChild<QDialogButtonBox*>())
          shown.buttons = static_cast<int>(buttons->buttons().size());
        box->accept();
      }
    };
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, answer);
    timer.start();
    w->get<Button>(button).click();
    return shown;
  }

  // The generate button: the message it showed; the snippet is on the clipboard.
  Shown generate() { return click("按钮EX_生成代码"); }

  static void expectKitMessage(const Shown& s, const char* title, const char* text) {
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.objectName, QStringLiteral("KitMessageBox"));
    EXPECT_EQ(s.title, QString::fromUtf8(title));
    EXPECT_EQ(s.text, QString::fromUtf8(text));
    EXPECT_FALSE(s.icon);  // style 0: no icon, one confirm button
    EXPECT_EQ(s.buttons, 1);
  }
  static void expectCopied(const Shown& s) {
    expectKitMessage(s, "温馨提示 :", "恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！");
  }
  static void expectTooShort(const Shown& s) {
    expectKitMessage(s, "提示 :", "亲，你的代码太短了，神奇的特效不是那么容易就能做出来的哦！");
  }

};

TEST_F(SideWindowTest, OpensWithTheLeftSideAndItsDefaults) {
  EXPECT_EQ(w->geometry(), QRect(50, 50, 450, 400));
  EXPECT_EQ(w->get<Frame>("窗口EX1").text(), gbk("侧边模块工具"));
  ASSERT_EQ(sides().itemCount(), 2);
  EXPECT_EQ(sides().selected(), 1);
  EXPECT_EQ(sides().text(), gbk("左侧"));
  sides().select(2);
  EXPECT_EQ(sides().text(), gbk("右侧"));
  sides().select(1);
  EXPECT_EQ(caption(), kLeftCaption);
  EXPECT_EQ(box("编辑框EX_向下").text(), "99");
  EXPECT_EQ(box("编辑框EX_左右").text(), "580");
  const Bytes hint = box("编辑框EX_代码").text();
  EXPECT_EQ(hint, gbk("\r\n请把您设计好的代码粘贴到此，点击复制并生成代码即可。"));
  EXPECT_EQ(hint.size(), 54u);
  EXPECT_EQ(w->get<Picture>("图片框EX1").picture(), formPicture("side_banner.gif"));
  EXPECT_TRUE(w->get<Picture>("图片框EX1").isShowingPicture());
  // The offset boxes sit in the settings bar, over the caption's two gaps.
  const QWidget* down = box("编辑框EX_向下").widget();
  EXPECT_EQ(down->mapTo(w, QPoint(0, 0)), QPoint(196, 110));
  EXPECT_EQ(box("编辑框EX_左右").widget()->mapTo(w, QPoint(0, 0)), QPoint(309, 110));
  // The side is applied on the combo box's event 0 only.
  const auto& handlers = sides().def().handlers;
  EXPECT_EQ(handlers.size(), 1u);
  EXPECT_EQ(handlers.count("0") ? handlers.at("0") : "", "ApplySideChoice");
}

TEST_F(SideWindowTest, GeneratingWithoutPastingWrapsTheFormHint) {
  expectCopied(generate());
  EXPECT_EQ(clipboardText(), side::test::golden("left_form_hint.txt"));
}

TEST_F(SideWindowTest, PickingASideSetsItsCaptionAndOffsetEachTime) {
  // A pick by keyboard through the real combo box.
  QTest::keyClick(sides().widget(), Qt::Key_Down);
  EXPECT_EQ(sides().selected(), 2);
  EXPECT_EQ(caption(), kRightCaption);
  EXPECT_EQ(box("编辑框EX_左右").text(), "500");

  struct Step {
    int side;
    const char* typed;  // the seller's horizontal offset before the pick
    const Bytes& caption;
    const char* offset;
  };
  const Step steps[] = {
      {2, "321", kRightCaption, "500"},  // picking the same side again still resets
      {1, "40", kLeftCaption, "580"},
      {1, "", kLeftCaption, "580"},
      {2, " 9 ", kRightCaption, "500"},
  };
  for (const Step& s : steps) {
    paste("编辑框EX_左右", QString::fromUtf8(s.typed));
    box("编辑框EX_向下").setText("12");
    sides().chooseByUser(s.side);
    EXPECT_EQ(caption(), s.caption) << s.side << " " << s.typed;
    EXPECT_EQ(box("编辑框EX_左右").text(), s.offset) << s.side << " " << s.typed;
    EXPECT_EQ(box("编辑框EX_向下").text(), "12");  // the downward offset stays
  }
  // The right side after the picks: no sign in front of the offset.
  box("编辑框EX_向下").setText("99");
  expectCopied(generate());
  EXPECT_EQ(clipboardText(), side::test::golden("right_form_hint.txt"));
}

TEST_F(SideWindowTest, FiftyBytesArePastedInFortyNineAreRefused) {
  // A paste with \n comes back from the box with \r\n: 49 bytes, then 50.
  paste("编辑框EX_代码", QStringLiteral("<img src=\"side.gif\">\n<map name=\"\">侧边热点</map>"));
  ASSERT_EQ(box("编辑框EX_代码").text().size(), 49u);
  expectTooShort(generate());
  EXPECT_EQ(clipboardText(), "untouched");

  paste("编辑框EX_代码", QStringLiteral("<img src=\"side.gif\">\n<map name=\"m\">侧边热点</map>"));
  ASSERT_EQ(box("编辑框EX_代码").text().size(), 50u);
  expectCopied(generate());
  EXPECT_EQ(clipboardText(), side::test::golden("left_shortest.txt"));
}

TEST_F(SideWindowTest, TypedOffsetsAreTrimmedIntoTheSnippet) {
  paste("编辑框EX_左右", QStringLiteral(" 300 "));
  paste("编辑框EX_向下", QStringLiteral(" 20"));
  expectCopied(generate());
  const Bytes snippet = clipboardText();
  EXPECT_NE(snippet.find("left:-300px;top:20px;border"), Bytes::npos);
  EXPECT_EQ(box("编辑框EX_左右").text(), " 300 ");  // the box keeps what was typed
}

TEST_F(SideWindowTest, ClearingEmptiesOnlyTheCodeAndGeneratingThenRefuses) {
  sides().chooseByUser(2);
  paste("编辑框EX_左右", QStringLiteral("77"));
  EXPECT_EQ(click("按钮EX_清空代码").count, 0);
  EXPECT_EQ(box("编辑框EX_代码").text(), "");
  EXPECT_EQ(sides().selected(), 2);
  EXPECT_EQ(box("编辑框EX_左右").text(), "77");
  EXPECT_EQ(box("编辑框EX_向下").text(), "99");
  expectTooShort(generate());
  EXPECT_EQ(clipboardText(), "untouched");
}

}  // namespace
}  // namespace qv

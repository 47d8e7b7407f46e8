// The parts of the windows that Qt draws itself: the colour picker's
// 其他颜色… dialog, the font dialog's chooser, the edit boxes' context menus.
// They speak Qt's own Simplified Chinese, as every other text of the program,
// whatever the machine's locale.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <utility>

#include "support/gui.h"

namespace qv {
namespace {

constexpr const char* kForm = R"(window QtTexts place=0,0 size=320x200
ColourPicker picker 10,10 40x24 colour=#00FF00
FontDialog font 0,0 0x0 font="宋体" size=11
EditboxEx line 10,50 120x24 text="文字"
EditboxEx lines 10,80 200x80 multiline=1 text="文字"
)";

// The texts among `texts` that still hold Latin words once the mnemonic marks
// Qt's Chinese catalogue appends ("(&B)") are gone. HTML is HTML in any
// language.
QStringList latinTexts(const QStringList& texts) {
  static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
  static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
  QStringList latin;
  for (const QString& t : texts) {
    QString bare = t;
    bare.remove(mnemonic).remove(QStringLiteral("HTML"));
    if (bare.contains(word)) latin << t;
  }
  return latin;
}

// What a dialog says in its own words: title, labels, group titles, buttons.
struct DialogTexts {
  QString title;
  QStringList labels, groups, buttons;
  QStringList all() const { return QStringList{title} + labels + groups + buttons; }
};

DialogTexts textsOf(const QWidget* dialog) {
  DialogTexts t;
  t.title = dialog->windowTitle();
  for (auto* l : dialog->findChildren<QLabel*>())
    if (!l->text().isEmpty()) t.labels << l->text();
  for (auto* g : dialog->findChildren<QGroupBox*>()) t.groups << g->title();
  for (auto* b : dialog->findChildren<QAbstractButton*>())
    if (!b->text().isEmpty()) t.buttons << b->text();
  return t;
}

// The items of the context menu an edit widget pops up for a right click,
// without the shortcut after the tab; the menu is closed again.
QStringList contextMenuOf(QWidget* edit) {
  const QPoint at(5, 5);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
  QApplication::sendEvent(edit, &event);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return {};
  QStringList items;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) items << a->text().section(QLatin1Char('\t'), 0, 0);
  menu->close();
  return items;
}

class QtTextsTest : public ::testing::Test, protected test::OwnFormWindow {
 protected:
  QtTextsTest() : OwnFormWindow(kForm) {}
};

TEST_F(QtTextsTest, TheColourPickersOtherColoursDialogIsChinese) {
  auto* button = qobject_cast<QToolButton*>(w->get<ColourPicker>("picker").widget());
  ASSERT_TRUE(button && button->menu());
  QMenu* menu = button->menu();
  menu->popup(button->mapToGlobal(QPoint(0, button->height())));  // fills the palette
  QAction* other = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == QStringLiteral("其他颜色…")) other = a;
  ASSERT_TRUE(other);
  menu->close();

  bool seen = false;
  DialogTexts texts;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    seen = true;
    texts = textsOf(dialog);
    dialog->reject();
  });
  other->trigger();
  ASSERT_TRUE(seen);
  EXPECT_EQ(texts.title.toStdString(), "选择颜色");
  for (const char* label : {"基本颜色(&B)", "自定义颜色(&C)", "色相(&E)：", "饱和度(&S)：", "明度(&V)："})
    EXPECT_TRUE(texts.labels.contains(QString::fromUtf8(label))) << label << ": " << texts.labels.join(" | ").toStdString();
  for (const char* button : {"确定", "取消", "添加到自定义颜色(&A)"})
    EXPECT_TRUE(texts.buttons.contains(QString::fromUtf8(button))) << button << ": " << texts.buttons.join(" | ").toStdString();
  EXPECT_TRUE(latinTexts(texts.all()).isEmpty()) << latinTexts(texts.all()).join(" | ").toStdString();
}

TEST_F(QtTextsTest, TheFontDialogsChooserIsChineseWithAChineseSample) {
  bool seen = false;
  DialogTexts texts;
  QString writingSystem, sample;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    auto* chooser = dialog->findChild<QFontDialog*>(QStringLiteral("fontChooser"));
    ASSERT_TRUE(chooser);
    seen = true;
    texts = textsOf(dialog);
    for (auto* combo : chooser->findChildren<QComboBox*>()) writingSystem = combo->currentText();
    for (auto* group : chooser->findChildren<QGroupBox*>())
      if (auto* edit = group->findChild<QLineEdit*>()) sample = edit->text();
    dialog->reject();
  });
  EXPECT_FALSE(w->get<FontDialog>("font").open());
  ASSERT_TRUE(seen);
  for (const char* label : {"字体(&F)", "字体风格(&Y)", "大小(&S)", "文字系统(&I)", "颜色："})
    EXPECT_TRUE(texts.labels.contains(QString::fromUtf8(label))) << label << ": " << texts.labels.join(" | ").toStdString();
  for (const char* group : {"效果", "示例"})
    EXPECT_TRUE(texts.groups.contains(QString::fromUtf8(group))) << group << ": " << texts.groups.join(" | ").toStdString();
  for (const char* button : {"删除线(&K)", "下划线(&U)", "确定", "取消"})
    EXPECT_TRUE(texts.buttons.contains(QString::fromUtf8(button))) << button << ": " << texts.buttons.join(" | ").toStdString();
  EXPECT_TRUE(latinTexts(texts.all()).isEmpty()) << latinTexts(texts.all()).join(" | ").toStdString();
  EXPECT_EQ(writingSystem.toStdString(), "任意");
  EXPECT_EQ(sample.toStdString(), "中文范例");
}

// Qt's chooser finds the style of the font it starts from by Qt's words for
// weights and slants, among styles named by the font files: those words stay
// English, or a confirmed dialog would change the style nobody touched.
TEST_F(QtTextsTest, TheFontChooserKeepsTheStyleOfTheFontItStartsFrom) {
  auto& dialog = w->get<FontDialog>("font");
  struct Case {
    const char* family;
    int weight;
    bool italic;
  };
  for (const Case& c : {Case{"DejaVu Sans", QFont::Bold, false}, Case{"DejaVu Sans", QFont::Bold, true},
                        Case{"WenQuanYi Micro Hei", QFont::Normal, false}}) {
    SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.weight) + (c.italic ? " italic" : ""));
    dialog.setFont(QFont(QString::fromUtf8(c.family), 12, c.weight, c.italic));
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->accept();
    });
    ASSERT_TRUE(dialog.open());
    EXPECT_EQ(dialog.font().family().toStdString(), c.family);
    EXPECT_EQ(dialog.font().weight(), c.weight);
    EXPECT_EQ(dialog.font().italic(), c.italic);
    EXPECT_EQ(dialog.fontSize(), 12);
  }
}

TEST_F(QtTextsTest, TheEditBoxesContextMenusAreChinese) {
  auto* line = qobject_cast<QLineEdit*>(w->get<EditBox>("line").widget());
  auto* lines = qobject_cast<QPlainTextEdit*>(w->get<EditBox>("lines").widget());
  ASSERT_TRUE(line && lines);
  for (auto [name, edit] : {std::pair<const char*, QWidget*>{"line", line}, {"lines", lines->viewport()}}) {
    SCOPED_TRACE(name);
    const QStringList items = contextMenuOf(edit);
    for (const char* item : {"剪切(&T)", "复制(&C)", "粘贴(&P)", "全选"})
      EXPECT_TRUE(items.contains(QString::fromUtf8(item))) << item << ": " << items.join(" | ").toStdString();
    EXPECT_TRUE(latinTexts(items).isEmpty()) << latinTexts(items).join(" | ").toStdString();
  }
}

}  // namespace
}  // namespace qv

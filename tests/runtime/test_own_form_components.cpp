// Components built from a form of the test's own: tab pages under a visible
// tab strip, plain labels' fill and font parts, combo boxes that gain items,
// the font dialog's values.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTabBar>
#include <optional>

#include "runtime/formdef.h"
#include "support/gui.h"

namespace qv {
namespace {

// The form the fixture builds: controls marked in=tabs/1 or in=tabs/2 sit on that page at offsets
// from the tab control's own origin, and bare has tabs=hidden, so its strip is absent.
constexpr const char* kForm = R"(window OwnForm place=0,0 size=400x320
SelectthefolderEx tabs 10,20 300x200 pages="一|二"
LabelEx onPage1 5,35 50x20 in=tabs/1
LabelEx onPage2 7,40 50x20 in=tabs/2
SelectthefolderEx bare 0,250 100x40 pages="x|y" tabs=hidden
LabelEx onBare 3,4 20x10 in=bare/1
Label plain 0,230 40x20 text="x"
LabelEx kit 50,230 40x20
ComboboxEx list 120,230 80x24
ComboboxEx typed 120,260 80x24 editable=1 text="宋体"
FontDialog dialog 0,0 0x0 font="宋体" size=11 colour=#FF00FF
FontDialog unset 0,0 0x0
)";

// Each test gets a fresh window w built from kForm by OwnFormWindow.
class OwnFormTest : public ::testing::Test, protected test::OwnFormWindow {
 protected:
  OwnFormTest() : OwnFormWindow(kForm) {}
  // Maps the named widget's origin into window coordinates, so the check covers every parent
  // between them, tab pages included.
  QPoint inWindow(const std::string& name) { return w->get(name).widget()->mapTo(w.get(), QPoint(0, 0)); }
};

TEST_F(OwnFormTest, TabPagesPlaceTheirChildrenRelativeToTheControlUnderTheStrip) {
  auto& tabs = w->get<TabControl>("tabs");
  auto* strip = tabs.widget()->findChild<QTabBar*>();
  ASSERT_TRUE(strip);
  EXPECT_TRUE(strip->isVisible());
  // The strip sits at the control's top left, over the area the pages' children are placed in.
  EXPECT_EQ(strip->geometry().topLeft(), QPoint(0, 0));
  EXPECT_LE(strip->height(), 35);  // the children's tops clear it
  // tabs at 10,20 plus onPage1's 5,35 gives 15,55: the offset counts from the control, not from
  // below the strip.
  EXPECT_EQ(inWindow("onPage1"), QPoint(15, 55));
  tabs.setPage(2);
  // Lets the page switch take effect before positions and visibility are read.
  QApplication::processEvents();
  EXPECT_EQ(inWindow("onPage2"), QPoint(17, 60));
  EXPECT_TRUE(w->get("onPage2").widget()->isVisibleTo(w.get()));
  EXPECT_FALSE(w->get("onPage1").widget()->isVisibleTo(w.get()));
  // Hidden tabs: the pages fill the control as before.
  EXPECT_FALSE(w->get("bare").widget()->findChild<QTabBar*>());
  // bare at 0,250 plus onBare's 3,4 gives 3,254.
  EXPECT_EQ(inWindow("onBare"), QPoint(3, 254));
}

TEST_F(OwnFormTest, PlainLabelsFillTheirWholeRectangleAndSetTheirFontOnePartAtATime) {
  auto& plain = w->get<Label>("plain");
  auto& kit = w->get<Label>("kit");
  for (Label* l : {&plain, &kit}) l->setArgb(toArgb(0x0000FF, 255));
  EXPECT_EQ(plain.widget()->grab().toImage().pixelColor(0, 0), QColor(0xFF, 0, 0));
  // LabelEx draws rounded corners, so its corner pixel is not the fill colour.
  EXPECT_NE(kit.widget()->grab().toImage().pixelColor(0, 0), QColor(0xFF, 0, 0));  // round corners

  // A label whose text colour was never set reports an invalid colour.
  EXPECT_FALSE(plain.textColour().isValid());
  plain.setTextColour(colourFromValue(0x0060C0));
  // 0x0060C0 turns into red C0, green 60, blue 00, the same low-byte-red order.
  EXPECT_EQ(plain.textColour(), QColor(0xC0, 0x60, 0x00));

  plain.setFontSize(12);
  plain.setFontName(gbk("黑体"));
  plain.setFontBold(true);
  QFont f = plain.font();
  EXPECT_EQ(f.family(), QStringLiteral("黑体"));
  EXPECT_EQ(f.pointSize(), 12);
  EXPECT_TRUE(f.bold());
  plain.setFontBold(false);
  EXPECT_EQ(plain.font().pointSize(), 12);
  EXPECT_EQ(plain.font().family(), QStringLiteral("黑体"));
  const QFont standard = QApplication::font();
  // A size of zero or below falls back to the application's standard size, in pixels or points,
  // whichever the standard font uses; the family is kept.
  for (int size : {0, -3}) {
    plain.setFontSize(size);
    f = plain.font();
    if (standard.pixelSize() > 0) EXPECT_EQ(f.pixelSize(), standard.pixelSize()) << size;
    else EXPECT_EQ(f.pointSizeF(), standard.pointSizeF()) << size;
    EXPECT_EQ(f.family(), QStringLiteral("黑体"));
  }
}

// Items count from 1, and 0 means nothing is selected.
TEST_F(OwnFormTest, AppendingItemsSelectsNothingAndKeepsATypedText) {
  auto& list = w->get<ComboBox>("list");
  list.appendItem(gbk("一"));
  list.appendItem(gbk("二"));
  EXPECT_EQ(list.selected(), 0);
  EXPECT_EQ(list.text(), "");
  list.select(2);
  list.appendItem(gbk("三"));
  // Appending an item keeps the current selection.
  EXPECT_EQ(list.selected(), 2);

  auto& typed = w->get<ComboBox>("typed");
  EXPECT_EQ(typed.text(), gbk("宋体"));
  // In an editable box, appending items leaves the typed text and selects nothing.
  for (const char* item : {"黑体", "Arial"}) typed.appendItem(gbk(item));
  EXPECT_EQ(typed.itemCount(), 2);
  EXPECT_EQ(typed.selected(), 0);
  EXPECT_EQ(typed.text(), gbk("宋体"));
  // Item 2 is "Arial", the second one appended.
  typed.chooseByUser(2);
  EXPECT_EQ(typed.text(), "Arial");
  typed.setText("DejaVu Sans");
  EXPECT_EQ(typed.text(), "DejaVu Sans");
  // Setting the text directly leaves the selection where it was.
  EXPECT_EQ(typed.selected(), 2);
}

// Answers the font dialog: sets its font and colour item when given, then
// confirms or cancels. Remembers what the dialog started from.
struct FontAnswer {
  // Only fields that are set are applied to the dialog; the start fields are filled in when it
  // opens.
  std::optional<QFont> font;
  int colourItem = -1;
  bool confirm = true;
  QFont startFont;
  unsigned startColour = 0;
  int colourItems = 0;
  // open() blocks in the dialog's own loop, so the answer is queued to run once that loop is
  // running.
  void arm() {
    QTimer::singleShot(0, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      EXPECT_EQ(dialog->objectName(), QStringLiteral("FontDialog"));
      auto* chooser = dialog->findChild<QFontDialog*>(QStringLiteral("fontChooser"));
      auto* colours = dialog->findChild<QComboBox*>(QStringLiteral("colour"));
      ASSERT_TRUE(chooser && colours);
      startFont = chooser->currentFont();
      startColour = colours->currentData().toUInt();
      colourItems = colours->count();
      if (font) chooser->setCurrentFont(*font);
      if (colourItem >= 0) colours->setCurrentIndex(colourItem);
      // Accepting or rejecting ends open(), which then returns whether the dialog was confirmed.
      confirm ? dialog->accept() : dialog->reject();
    });
  }
};

TEST_F(OwnFormTest, TheFontDialogStartsFromTheFormAndChangesOnlyWhenConfirmed) {
  auto& dialog = w->get<FontDialog>("dialog");
  EXPECT_EQ(dialog.fontName(), gbk("宋体"));
  EXPECT_EQ(dialog.fontSize(), 11);
  EXPECT_FALSE(dialog.isBold());
  EXPECT_EQ(dialog.colour(), 0xFF00FFu);
  EXPECT_FALSE(w->get<FontDialog>("unset").isBold());

  FontAnswer cancel;
  cancel.font = QFont(QStringLiteral("DejaVu Sans"), 20);
  cancel.colourItem = 0;
  cancel.confirm = false;
  cancel.arm();
  EXPECT_FALSE(dialog.open());
  EXPECT_EQ(cancel.startFont.pointSize(), 11);
  EXPECT_EQ(cancel.startColour, 0xFF00FFu);
  // 16 items, so the start colour was found in the list and no item of its own was added.
  EXPECT_EQ(cancel.colourItems, 16);  // #FF00FF is one of the list's colours
  EXPECT_EQ(dialog.fontName(), gbk("宋体"));
  EXPECT_EQ(dialog.fontSize(), 11);
  EXPECT_EQ(dialog.colour(), 0xFF00FFu);

  FontAnswer confirm;
  confirm.font = QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
  confirm.colourItem = 12;  // 蓝色
  confirm.arm();
  EXPECT_TRUE(dialog.open());
  EXPECT_EQ(dialog.fontName(), "DejaVu Sans");
  EXPECT_EQ(dialog.fontSize(), 14);
  EXPECT_TRUE(dialog.isBold());
  // The item checked above stores 0xFF0000, which in the low-byte-red order is blue.
  EXPECT_EQ(dialog.colour(), 0xFF0000u);

  // A colour outside the list is offered as an item of its own.
  dialog.setColour(0x123456);
  FontAnswer again;
  again.arm();
  EXPECT_TRUE(dialog.open());
  EXPECT_EQ(again.startFont.family(), QStringLiteral("DejaVu Sans"));
  // 17 items: the 16 of the list plus one for 0x123456.
  EXPECT_EQ(again.colourItems, 17);
  EXPECT_EQ(again.startColour, 0x123456u);
  EXPECT_EQ(dialog.colour(), 0x123456u);
  EXPECT_EQ(dialog.fontSize(), 14);
}

// Escape pressed in the font chooser's own boxes cancels the whole dialog: the
// chooser does not close on its own and leave the colour row behind.
TEST_F(OwnFormTest, EscapeInTheFontChooserCancelsTheDialog) {
  auto& dialog = w->get<FontDialog>("dialog");
  bool leftOpen = false;
  QTimer::singleShot(0, [&] {
    // QPointer goes null if the dialog is destroyed, so the delayed check reads neither a deleted
    // dialog nor a dangling pointer.
    QPointer<QDialog> box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    auto* chooser = box->findChild<QFontDialog*>(QStringLiteral("fontChooser"));
    auto* name = chooser ? chooser->findChild<QLineEdit*>() : nullptr;
    ASSERT_TRUE(name);
    QTest::keyClick(name, Qt::Key_Escape);
    // A dialog the key left open is closed here, so that the test ends.
    QTimer::singleShot(200, [&leftOpen, box] {
      // A dialog that is gone or hidden was closed by the key; only one left showing is counted as
      // a failure.
      if (box && box->isVisible()) {
        leftOpen = true;
        box->reject();
      }
    });
  });
  EXPECT_FALSE(dialog.open());
  EXPECT_FALSE(leftOpen) << "the dialog stayed open without its font chooser";
  EXPECT_EQ(dialog.fontName(), gbk("宋体"));
}

}  // namespace
}  // namespace qv

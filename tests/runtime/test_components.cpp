// Components on a real window: pictures from bytes, kit operations, message
// boxes of both kinds.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#include "runtime/messages.h"
#include "support/gui.h"

namespace qv {
namespace {

using ComponentsTest = test::WindowTest<WindowNumber::Background>;

// Pictures are decoded on a worker thread: the box shows them once that is done.
void showNow(Picture& pic, const Bytes& bytes) {
  pic.setPicture(bytes);
  ASSERT_TRUE(test::waitFor([&] { return !pic.isDecoding(); }));
}

TEST_F(ComponentsTest, PictureShowsStillAndAnimatedPicturesAndNothingForOtherBytes) {
  Picture& pic = w->get<Picture>("图片框EX1");
  auto* label = qobject_cast<QLabel*>(pic.widget());
  showNow(pic, formPicture("btn_carousel.png"));
  EXPECT_TRUE(pic.isShowingPicture());
  EXPECT_FALSE(label->pixmap().isNull());
  EXPECT_EQ(pic.animationFrames(), 0);

  showNow(pic, formPicture("carousel_default.gif"));
  EXPECT_TRUE(pic.isShowingPicture());
  EXPECT_EQ(pic.animationFrames(), 4);
  // It plays: the frame shown changes (the first shows for 5 s).
  const qint64 first = label->pixmap().cacheKey();
  EXPECT_TRUE(test::waitFor([&] { return label->pixmap().cacheKey() != first; }, 10000));

  for (const Bytes& junk : {Bytes("<html>404 Not Found</html>"), Bytes(), Bytes("GIF89a")}) {
    showNow(pic, junk);
    EXPECT_FALSE(pic.isShowingPicture());
    EXPECT_EQ(pic.picture(), junk);
  }
}

// A 1600 x 1200 picture in four quarters (red, blue / green, yellow) with a
// white 100 x 50 corner at the top left, in the given format.
Bytes quarteredPicture(const char* format) {
  QImage image(1600, 1200, QImage::Format_RGB32);
  image.fill(QColor(220, 30, 30));
  QPainter p(&image);
  p.fillRect(800, 0, 800, 600, QColor(30, 30, 220));
  p.fillRect(0, 600, 800, 600, QColor(30, 200, 30));
  p.fillRect(800, 600, 800, 600, QColor(230, 220, 30));
  p.fillRect(0, 0, 100, 50, Qt::white);
  p.end();
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 95);
  return Bytes(data.constData(), static_cast<size_t>(data.size()));
}

// A large picture is decoded only as far as its box shows it: shrunk to fit
// in a box marked scale=fit, its top left part in a box that clips it, and
// more of it once that box grows.
TEST_F(ComponentsTest, APictureIsDecodedAtTheSizeItShows) {
  const FormDef form = parseForm(
      "window T place=0,0 size=1000x800\n"
      "PictureEx fit 0,0 200x100 scale=fit\n"
      "PictureEx clip 0,100 200x100\n");
  struct Spot {
    int x, y;
    QColor colour;
  };
  const QColor white(Qt::white), red(220, 30, 30), blue(30, 30, 220), green(30, 200, 30), yellow(230, 220, 30);
  auto check = [](const QLabel* label, QSize size, std::initializer_list<Spot> spots) {
    const QImage shown = label->pixmap().toImage();
    EXPECT_EQ(shown.size(), size);
    for (const Spot& s : spots) {
      const QColor c = shown.pixelColor(s.x, s.y);
      EXPECT_LE(std::max({std::abs(c.red() - s.colour.red()), std::abs(c.green() - s.colour.green()),
                          std::abs(c.blue() - s.colour.blue())}),
                24)
          << s.x << "," << s.y << " " << c.name().toStdString();
    }
  };
  for (const char* format : {"PNG", "JPEG"}) {
    SCOPED_TRACE(format);
    const Bytes picture = quarteredPicture(format);
    Window win(WindowNumber::Launcher, std::make_shared<const FormDef>(form));
    win.show();
    Picture& fit = win.get<Picture>("fit");
    Picture& clip = win.get<Picture>("clip");
    showNow(fit, picture);
    showNow(clip, picture);
    EXPECT_EQ(clip.picture(), picture);
    check(qobject_cast<QLabel*>(fit.widget()), {133, 100},
          {{33, 25, red}, {100, 25, blue}, {33, 75, green}, {100, 75, yellow}});
    check(qobject_cast<QLabel*>(clip.widget()), {200, 100}, {{50, 25, white}, {150, 75, red}});
    clip.resize(900, 700);
    ASSERT_TRUE(test::waitFor([&] { return !clip.isDecoding(); }));
    check(qobject_cast<QLabel*>(clip.widget()), {900, 700},
          {{50, 25, white}, {150, 75, red}, {850, 100, blue}, {100, 650, green}, {850, 650, yellow}});
  }
}

// A component takes its widget along when it goes, whatever else still
// stands; the widget's signals and event watchers call nothing in it after.
TEST_F(ComponentsTest, ComponentTakesItsWidgetAlong) {
  for (const char* name : {"编辑框EX_地址", "按钮EX_生成代码", "图片框EX1", "组合框EX1"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<Component> c = makeComponent(*w, w->get(name).def(), 999);
    c->build(w);
    QPointer<QWidget> widget = c->widget();
    ASSERT_TRUE(widget);
    c.reset();
    EXPECT_TRUE(widget.isNull());
  }
}

TEST_F(ComponentsTest, ComboAppendAndSelectCountFromOne) {
  ComboBox& combo = w->get<ComboBox>("组合框EX1");
  int before = combo.itemCount();
  combo.appendItem(gbk("第六项"));
  EXPECT_EQ(combo.itemCount(), before + 1);
  combo.select(before + 1);
  EXPECT_EQ(combo.text(), gbk("第六项"));
  EXPECT_EQ(combo.selected(), before + 1);
  combo.select(0);
  EXPECT_EQ(combo.selected(), 0);
  EXPECT_EQ(combo.text(), "");
  combo.select(99);
  EXPECT_EQ(combo.selected(), 0);
}

TEST_F(ComponentsTest, ToArgbPutsOpacityOnTopAndRedFromTheLowestByte) {
  EXPECT_EQ(toArgb(0xFF8080, 50), 0x328080FFu);
  EXPECT_EQ(toArgb(0x80A080, 30), 0x1E80A080u);
  EXPECT_EQ(toArgb(0x0000FF, 255), 0xFFFF0000u);
  EXPECT_EQ(toArgb(0x123456, 0), 0x00563412u);
}

TEST_F(ComponentsTest, KitMessageBoxStyles) {
  struct Case {
    int style;
    bool icon;
    int buttons;
  };
  for (const Case c : {Case{0, false, 1}, Case{1, false, 2}, Case{48, true, 1}, Case{64, true, 1}}) {
    bool sawIcon = false;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_TRUE(box);
      sawIcon = box->findChild<QLabel*>(QStringLiteral("icon")) != nullptr;
      buttons = static_cast<int>(box->findChild<QDialogButtonBox*>()->buttons().size());
      static_cast<QDialog*>(box)->accept();
    });
    kitMessage(gbk("内容"), c.style, gbk("提示 :"));
    EXPECT_EQ(sawIcon, c.icon) << c.style;
    EXPECT_EQ(buttons, c.buttons) << c.style;
  }
}

TEST_F(ComponentsTest, RuntimeMessageBoxDefaultTitle) {
  test::ModalAnswerer answer;
  runtimeMessage(gbk("已刷新 3 个页面"), 64);
  EXPECT_EQ(answer.seen.title, QStringLiteral("信息："));
  EXPECT_EQ(answer.seen.text, QStringLiteral("已刷新 3 个页面"));
  runtimeMessage(gbk("请输入空间图片地址！"), 0, gbk("提示："));
  EXPECT_EQ(answer.seen.title, QStringLiteral("提示："));
}

TEST_F(ComponentsTest, InputBoxGivesTheTypedTextOnlyOnConfirm) {
  Bytes value = "old";
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->textValue(), QStringLiteral("初始"));
    dlg->setTextValue(QStringLiteral("http://新/地址.png"));
    dlg->accept();
  });
  EXPECT_TRUE(inputBox(gbk("请输入空间图片地址："), gbk("更改头像 ："), gbk("初始"), value));
  EXPECT_EQ(value, gbk("http://新/地址.png"));
  QTimer::singleShot(0, [] { static_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
  EXPECT_FALSE(inputBox(gbk("x"), gbk("y"), gbk("z"), value));
  EXPECT_EQ(value, gbk("http://新/地址.png"));
}

// Radios of one parent exclude each other, apart from the radios of a group
// box inside that parent; a chosen radio stays chosen when clicked again.
TEST_F(ComponentsTest, RadiosOfOneParentFormOneGroup) {
  const FormDef form = parseForm(
      "window T place=0,0 size=300x200\n"
      "RadiobuttonsEx a 0,0 50x20 checked=1\n"
      "RadiobuttonsEx b 60,0 50x20\n"
      "MinutesboxEx g 0,40 200x60\n"
      "RadiobuttonsEx c 5,5 50x20 in=g checked=1\n"
      "RadiobuttonsEx d 60,5 50x20 in=g\n"
      "ChoiceboxEx e 0,120 50x20\n");
  Window win(WindowNumber::Launcher, std::make_shared<const FormDef>(form));
  auto states = [&] {
    std::string s;
    for (const char* name : {"a", "b", "c", "d", "e"}) s += std::to_string(win.get<CheckBox>(name).state());
    return s;
  };
  const std::pair<const char*, const char*> clicks[] = {
      {"b", "01100"}, {"b", "01100"}, {"d", "01010"}, {"a", "10010"}, {"e", "10011"}, {"c", "10101"}};
  for (const auto& [name, after] : clicks) {
    win.get<CheckBox>(name).click();
    EXPECT_EQ(states(), after) << name;
  }
  win.get<CheckBox>("c").setState(0);  // the program may leave a group with none chosen
  EXPECT_EQ(states(), "10001");
  win.get<CheckBox>("d").setState(1);
  EXPECT_EQ(states(), "10011");
}

// The drag a left-button press starts: the component follows the mouse within
// its parent, by as much as the mouse moved since the press, unbounded, until
// the left button comes up.
TEST_F(ComponentsTest, DragFollowsTheMouseUntilTheLeftButtonIsReleased) {
  Picture& pic = w->get<Picture>("图片框EX1");
  const QPoint start = pic.widget()->pos();
  EXPECT_TRUE(pic.startDrag());  // no button held: back at once
  EXPECT_EQ(pic.widget()->pos(), start);

  const QPoint pressed = pic.widget()->mapTo(w, QPoint(20, 10));
  QTest::mousePress(pic.widget(), Qt::LeftButton, {}, QPoint(20, 10));
  std::vector<QPoint> seen;
  QTimer::singleShot(0, [&] {
    QTest::mouseMove(w, pressed + QPoint(30, 5));
    seen.push_back(pic.widget()->pos());
    QTest::mouseMove(w, pressed + QPoint(-400, 200));
    seen.push_back(pic.widget()->pos());
    QTest::mouseClick(w, Qt::RightButton, {}, pressed);  // another button ends nothing
    seen.push_back(pic.widget()->pos());
    QTest::mouseRelease(w, Qt::LeftButton, {}, pressed + QPoint(-390, 210));
  });
  EXPECT_TRUE(pic.startDrag());
  EXPECT_EQ(seen, (std::vector<QPoint>{start + QPoint(30, 5), start + QPoint(-400, 200), start + QPoint(-400, 200)}));
  EXPECT_EQ(pic.widget()->pos(), start + QPoint(-390, 210));

  // Released: the mouse moves the component no more.
  QTest::mouseMove(w, pressed);
  EXPECT_EQ(pic.widget()->pos(), start + QPoint(-390, 210));
}

TEST_F(ComponentsTest, DragOfAComponentRemovedMeanwhileEndsAndSaysSo) {
  Component& copy = w->copyComponent(w->get<Picture>("图片框EX1"));
  QPointer<QWidget> widget = copy.widget();
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
  QTimer::singleShot(0, [&] { w->removeComponent(copy); });
  EXPECT_FALSE(copy.startDrag());
  EXPECT_TRUE(widget.isNull());
  QTest::mouseRelease(w, Qt::LeftButton);
}

TEST_F(ComponentsTest, ClipboardKeepsTheBytes) {
  const Bytes snippet = gbk("<div style=\"height:500px;\">图片单元</div>\r\n\r\n末行 𠀀");
  setClipboardText(snippet);
  EXPECT_EQ(clipboardText(), snippet);
}

}  // namespace
}  // namespace qv

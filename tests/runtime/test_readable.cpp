// Texts a seller must read, read: every caption reaches at least 3:1 against
// what lies behind it (4.5:1 at rest), in every state, measured from pixels
// the way the windows draw them. Also the states a seller must tell apart:
// hover on the launcher's buttons and on marks, keyboard focus on marks, and
// group titles that stand on the window's fill whatever lies behind them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "runtime/components.h"
#include "runtime/messages.h"
#include "runtime/skin.h"
#include "support/gui.h"

namespace qv {
namespace {

double channel(int v) {
  const double c = v / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(QColor c) { return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue()); }
double contrast(QColor a, QColor b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text against what lies behind it: the same drawing with
// and without the text; the highest contrast over the pixels that differ
// (the cores of the strokes). 0 when nothing differs.
double textContrast(const QImage& with, const QImage& without) {
  double best = 0;
  const QImage a = with.convertToFormat(QImage::Format_RGB32), b = without.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) best = std::max(best, contrast(a.pixelColor(x, y), b.pixelColor(x, y)));
  return best;
}

// The largest contrast between two drawings of one thing, pixel by pixel: how
// plainly a state shows against another.
double stateContrast(const QImage& one, const QImage& other) { return textContrast(one, other); }

// The lowest contrast of an ink against the ground under the pixels a text
// changes: the text is that ink, wherever it stands. 0 when nothing differs.
double inkOnGround(const QImage& with, const QImage& without, QColor ink) {
  double worst = 0;
  bool any = false;
  const QImage a = with.convertToFormat(QImage::Format_RGB32), b = without.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        const double c = contrast(ink, b.pixelColor(x, y));
        worst = any ? std::min(worst, c) : c;
        any = true;
      }
  return worst;
}

// Words drawn into a picture, in a box whose top and bottom rows hold only
// their ground: the contrast of their strongest ink against the ground
// nearest it in lightness, anywhere along those rows.
double wordsContrast(const QImage& picture, const QRect& box) {
  double groundLow = 1, groundHigh = 0;
  for (const int y : {box.top(), box.bottom()})
    for (int x = box.left(); x <= box.right(); ++x) {
      const double l = luminance(picture.pixelColor(x, y));
      groundLow = std::min(groundLow, l), groundHigh = std::max(groundHigh, l);
    }
  double best = 1;
  for (int y = box.top() + 1; y < box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const double l = luminance(picture.pixelColor(x, y));
      if (l > groundHigh) best = std::max(best, (l + 0.05) / (groundHigh + 0.05));
      if (l < groundLow) best = std::max(best, (groundLow + 0.05) / (l + 0.05));
    }
  return best;
}

QImage canvas(QSize size, QColor ground) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(ground);
  return image;
}

class ReadableTest : public ::testing::Test, protected test::SkinnedProgram {
 protected:
  Window& open(WindowNumber n) {
    runtime.loadWindow(n);
    EXPECT_TRUE(test::settle(runtime));
    return *runtime.window(n);
  }
  // The widget as it shows now, `change` made for a second picture and undone.
  static std::pair<QImage, QImage> twice(QWidget* w, const std::function<void(bool)>& change) {
    const QImage first = w->grab().toImage();
    change(true);
    const QImage second = w->grab().toImage();
    change(false);
    return {first, second};
  }
  static void hover(QWidget* w, bool on) {
    w->setAttribute(Qt::WA_UnderMouse, on);
    w->update();
  }
};

// A skinned push button in each state, drawn as its window draws it.
TEST_F(ReadableTest, ButtonCaptionsReadInEveryState) {
  Window& w = open(WindowNumber::Carousel);
  QPushButton* widget = qobject_cast<QPushButton*>(w.get<Button>("按钮EX_生成代码").widget());
  ASSERT_TRUE(widget);
  struct Case {
    const char* state;
    QStyle::State flags;
    double atLeast;
  };
  const Case cases[] = {
      {"at rest", QStyle::State_Enabled | QStyle::State_Raised, 4.5},
      {"under the mouse", QStyle::State_Enabled | QStyle::State_MouseOver, 3.0},
      {"pressed", QStyle::State_Enabled | QStyle::State_Sunken, 4.5},
      {"disabled", QStyle::State_None, 3.0},
  };
  QImage restFill;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = QRect(0, 0, 112, 30);
    option.state = c.flags;
    auto draw = [&](const QString& text) {
      QImage image = canvas(option.rect.size(), QColor(0xFF, 0xF8, 0xF2));
      QPainter p(&image);
      option.text = text;
      widget->style()->drawControl(QStyle::CE_PushButton, &option, &p, widget);
      return image;
    };
    const QImage with = draw(QStringLiteral("生成并复制代码")), without = draw(QString());
    EXPECT_GE(textContrast(with, without), c.atLeast);
    if (c.flags & QStyle::State_Raised) restFill = without;
    // A disabled button still looks disabled: plainly another fill than at rest.
    if (c.flags == QStyle::State_None) {
      EXPECT_GE(stateContrast(without, restFill), 3.0);
    }
  }
}

// The refresher's 停止 starts disabled: its caption stays readable.
TEST_F(ReadableTest, TheRefreshersDisabledStopReads) {
  Window& w = open(WindowNumber::PageRefresh);
  Button* stop = nullptr;
  for (const auto& c : w.components())
    if (auto* b = dynamic_cast<Button*>(c.get()); b && b->text() == gbk("停止")) stop = b;
  ASSERT_TRUE(stop);
  ASSERT_TRUE(stop->isDisabled());
  auto* widget = qobject_cast<QAbstractButton*>(stop->widget());
  const auto [with, without] = twice(widget, [&](bool blank) { widget->setText(blank ? QString() : QStringLiteral("停止")); });
  EXPECT_GE(textContrast(with, without), 3.0);
}

// White on the text orange: the chosen tab, selected text, the drop-down
// list's and the menus' highlighted item.
TEST_F(ReadableTest, WhiteOnOrangeReads) {
  Window& w = open(WindowNumber::NavigationStyle);
  auto* bar = w.findChild<QTabBar*>();
  ASSERT_TRUE(bar);
  QStyleOptionTab tab;
  tab.initFrom(bar);
  tab.rect = QRect(0, 0, 90, 24);
  tab.state |= QStyle::State_Selected;
  auto drawTab = [&](const QString& text) {
    QImage image = canvas(tab.rect.size(), Qt::white);
    QPainter p(&image);
    tab.text = text;
    bar->style()->drawControl(QStyle::CE_TabBarTabShape, &tab, &p, bar);
    bar->style()->drawControl(QStyle::CE_TabBarTabLabel, &tab, &p, bar);
    return image;
  };
  EXPECT_GE(textContrast(drawTab(QStringLiteral("导航设置")), drawTab(QString())), 4.5);

  const QPalette palette = QApplication::palette();
  EXPECT_GE(contrast(palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText)), 4.5);

  // A form menu with its item highlighted.
  Window& launcher = open(WindowNumber::Launcher);
  QMenu* menu = launcher.popupMenu(launcher.form().menus.front().name, QPoint(300, 300));
  ASSERT_TRUE(menu && !menu->actions().isEmpty());
  QAction* item = menu->actions().front();
  const QString text = item->text();
  menu->setActiveAction(item);
  const auto [with, without] = twice(menu, [&](bool blank) { item->setText(blank ? QString() : text); });
  menu->close();
  EXPECT_GE(textContrast(with, without), 4.5);
}

// The ink of a menu item: of its pixels, the one farthest from its ground
// (taken at the item's left, inside its padding).
QColor itemInk(const QImage& menu, const QRect& item) {
  const QColor ground = menu.pixelColor(item.left() + 2, item.center().y());
  QColor ink = ground;
  for (int y = item.top(); y <= item.bottom(); ++y)
    for (int x = item.left(); x <= item.right(); ++x)
      if (contrast(menu.pixelColor(x, y), ground) > contrast(ink, ground)) ink = menu.pixelColor(x, y);
  return ink;
}

// Disabled menu items look disabled: their words in a plainly lighter ink
// than the enabled ones', and no highlight under the mouse. An edit box's
// and a code box's context menus (nothing to undo, cut, copy, paste or
// delete, all there is to select) and a form's own menu with an item turned
// off.
TEST_F(ReadableTest, DisabledMenuItemsLookDisabled) {
  Window& module = open(WindowNumber::FullScreenModule);
  Window& launcher = open(WindowNumber::Launcher);
  QGuiApplication::clipboard()->clear();
  // The menu an edit widget pops up for a right click.
  auto contextMenu = [](QWidget* edit) {
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  };
  auto* line = qobject_cast<QLineEdit*>(module.get<EditBox>("编辑框EX_间隙").widget());
  auto* code = qobject_cast<QPlainTextEdit*>(module.get<EditBox>("编辑框EX_代码").widget());
  ASSERT_TRUE(line && code);
  line->setText(QStringLiteral("20"));
  code->setPlainText(QStringLiteral("<div></div>"));
  const std::string formMenu = launcher.form().menus.front().name;
  const std::vector<std::pair<const char*, std::function<QMenu*()>>> menus = {
      {"edit box", [&] { return contextMenu(line); }},
      {"code box", [&] { return contextMenu(code->viewport()); }},
      {"form menu",
       [&] {
         QMenu* menu = launcher.popupMenu(formMenu, QPoint(300, 300));
         menu->actions().front()->setEnabled(false);
         return menu;
       }},
  };
  for (const auto& [name, popUp] : menus) {
    SCOPED_TRACE(name);
    QMenu* menu = popUp();
    ASSERT_TRUE(menu);
    QAction *enabled = nullptr, *disabled = nullptr;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      (a->isEnabled() ? enabled : disabled) = a;
    }
    ASSERT_TRUE(enabled && disabled);
    const QImage atRest = menu->grab().toImage();
    const QRect off = menu->actionGeometry(disabled);
    const double inks = contrast(itemInk(atRest, off), itemInk(atRest, menu->actionGeometry(enabled)));
    EXPECT_GE(inks, 1.8) << "disabled " << disabled->text().toStdString() << " against enabled "
                         << enabled->text().toStdString();
    // The mouse over the disabled item.
    QMouseEvent move(QEvent::MouseMove, off.center(), menu->mapToGlobal(off.center()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(menu, &move);
    const QImage over = menu->grab().toImage();
    EXPECT_EQ(over.copy(off), atRest.copy(off)) << "the disabled item changes under the mouse";
    // The enabled one does light up: the mouse reaches the items.
    const QRect on = menu->actionGeometry(enabled);
    QMouseEvent onto(QEvent::MouseMove, on.center(), menu->mapToGlobal(on.center()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(menu, &onto);
    EXPECT_NE(menu->grab().toImage().copy(on), atRest.copy(on));
    disabled->setEnabled(true);
    menu->close();
  }
}

// The runtime's own boxes carry flat buttons, as the kit's do: no stock icon
// beside 确定 or 取消, even where the desktop asks dialog buttons for icons
// (as Linux desktops do; here a base style that asks, under the program's).
TEST_F(ReadableTest, TheRuntimesBoxesPutNoIconsOnTheirButtons) {
  class IconsOnButtons : public QProxyStyle {
   public:
    IconsOnButtons() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* o, const QWidget* w, QStyleHintReturn* r) const override {
      return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 1 : QProxyStyle::styleHint(hint, o, w, r);
    }
  };
  auto* skin = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_TRUE(skin);
  skin->setBaseStyle(new IconsOnButtons);
  struct Case {
    const char* box;
    std::function<void()> show;
  };
  Bytes typed;
  const Case cases[] = {
      {"a message", [] { runtimeMessage(gbk("请选择全屏类型！"), 64, gbk("提示：")); }},
      {"a warning", [] { runtimeMessage(gbk("设置未能保存"), 48); }},
      {"an input box", [&] { inputBox(gbk("头像地址："), gbk("更改头像 ："), Bytes(), typed); }},
      {"a kit message", [] { kitMessage(gbk("已复制"), 65, gbk("提示：")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    int buttons = 0;
    test::ModalAnswerer answerer;
    answerer.onSeen = [&](const test::ModalSeen&) {
      for (auto* b : QApplication::activeModalWidget()->findChildren<QPushButton*>()) {
        // The button as it shows, and drawn again without any icon.
        const QImage shown = b->grab().toImage();
        b->setIcon(QIcon());
        EXPECT_EQ(b->grab().toImage(), shown) << b->text().toStdString() << " shows an icon";
        ++buttons;
      }
    };
    c.show();
    EXPECT_GE(buttons, 1);
  }
  skin->setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// Title bars are deep orange: every window's white title reads at 4.5:1 and
// more on its bar, and the bar's white glyphs at 3:1 and more; so does the
// title of the kit's message box.
TEST_F(ReadableTest, WhiteTitlesReadOnTheirBars) {
  int titles = 0;
  for (const auto& info : kWindows) {
    Window& w = open(info.number);
    for (const auto& c : w.components()) {
      auto* frame = dynamic_cast<Frame*>(c.get());
      if (!frame) continue;
      SCOPED_TRACE(info.name);
      QWidget* bar = frame->widget();
      const QRect area(0, 0, bar->width(), Frame::titleBarHeight());
      const Bytes title = frame->text();
      if (!title.empty()) {
        const auto [with, without] = twice(bar, [&](bool blank) { frame->setText(blank ? Bytes() : title); });
        EXPECT_GE(inkOnGround(with.copy(area), without.copy(area), Qt::white), 4.5);
        ++titles;
      }
      for (auto* b : bar->findChildren<QToolButton*>()) {
        const QIcon glyph = b->icon();
        // The button where it stands, over the bar.
        const auto [with, without] = twice(bar, [&](bool blank) { b->setIcon(blank ? QIcon() : glyph); });
        EXPECT_GE(inkOnGround(with.copy(b->geometry()), without.copy(b->geometry()), Qt::white), 3.0)
            << b->property("role").toString().toStdString();
      }
    }
  }
  EXPECT_GE(titles, 6);

  test::ModalAnswerer answerer;
  answerer.onSeen = [&](const test::ModalSeen&) {
    auto* bar = QApplication::activeModalWidget()->findChild<QLabel*>(QStringLiteral("title"));
    ASSERT_TRUE(bar);
    const QString title = bar->text();
    const auto [with, without] = twice(bar, [&](bool blank) { bar->setText(blank ? QString() : title); });
    EXPECT_GE(inkOnGround(with, without, Qt::white), 4.5) << "the kit's message box";
    ++titles;
  };
  kitMessage(gbk("已复制"), 64, gbk("提示："));
  EXPECT_EQ(answerer.seen.count, 1);
}

// The words drawn into our pictures: headlines at 3:1 and more, every
// smaller word at 4.5:1 and more. The header pictures, the launcher's band
// and status line, the service centre's pictures, the banner's base picture,
// the status picture and the carousel's sample slides. Boxes lie in the
// pictures as forms/draw draws them, their top and bottom rows on the ground.
TEST_F(ReadableTest, WordsOnOurPicturesRead) {
  struct Case {
    const char* picture;
    int frame;
    QRect box;
    double atLeast;
    const char* words;
  };
  const Case cases[] = {
      {"launcher_bg.png", 0, {472, 36, 270, 40}, 3.0, "Qarvelo装修助手 on the band"},
      {"launcher_bg.png", 0, {474, 74, 270, 22}, 4.5, "the band's subtitle"},
      {"launcher_bg.png", 0, {46, 400, 400, 43}, 4.5, "the status line"},
      {"launcher_bg.png", 0, {400, 400, 326, 43}, 4.5, "the brand words at the status line's right"},
      {"fullscreen_banner.png", 0, {92, 16, 408, 30}, 3.0, "全屏模块"},
      {"fullscreen_banner.png", 0, {93, 46, 407, 18}, 4.5, "the full-screen module's subtitle"},
      {"swapper_banner.png", 0, {82, 13, 518, 27}, 3.0, "换图址器"},
      {"swapper_banner.png", 0, {83, 40, 517, 17}, 4.5, "the swapper's subtitle"},
      {"background_banner.gif", 0, {82, 13, 298, 27}, 3.0, "自定义背景"},
      {"background_banner.gif", 0, {83, 40, 297, 17}, 4.5, "the background's subtitle"},
      {"side_banner.gif", 0, {92, 16, 218, 30}, 3.0, "侧边模块"},
      {"side_banner.gif", 0, {93, 46, 217, 18}, 4.5, "the side module's subtitle"},
      {"service_favourites.gif", 0, {0, 132, 180, 18}, 4.5, "收藏有礼 · 上新早知道"},
      {"service_favourites.gif", 0, {55, 160, 70, 18}, 4.5, "立即收藏"},
      {"service_favourites.gif", 0, {0, 194, 190, 18}, 4.5, "FAVORITE · 收藏店铺"},
      {"service_header.jpg", 0, {46, 3, 125, 22}, 3.0, "客服中心"},
      {"service_header.jpg", 0, {47, 25, 110, 14}, 4.5, "CUSTOMER SERVICE"},
      {"banner_base.jpg", 0, {94, 50, 150, 16}, 4.5, "SERVICE ONLINE"},
      {"banner_base.jpg", 0, {94, 70, 150, 18}, 4.5, "9:00 - 23:00 竭诚为您服务"},
      {"messenger_status.gif", 0, {22, 2, 48, 15}, 4.5, "和我联系"},
      {"fullscreen_badge.gif", 0, {62, 10, 80, 30}, 4.5, "一键全屏"},
      {"carousel_default.gif", 0, {76, 36, 104, 16}, 4.5, "NEW ARRIVAL"},
      {"carousel_default.gif", 0, {70, 124, 400, 24}, 4.5, "春夏新款 · 每周上新 · 抢先体验"},
      {"carousel_default.gif", 0, {80, 157, 92, 18}, 4.5, "立即选购"},
      {"carousel_default.gif", 1, {392, 102, 330, 26}, 4.5, "满 99 元全国包邮 · 闪电发货"},
      {"carousel_default.gif", 1, {400, 145, 96, 18}, 4.5, "查看详情"},
      {"carousel_default.gif", 1, {522, 145, 96, 18}, 4.5, "48小时发货"},
      {"carousel_default.gif", 2, {304, 98, 420, 24}, 4.5, "精选好物 · 每日限量 · 手慢无"},
      {"carousel_default.gif", 2, {304, 139, 56, 20}, 4.5, "距结束"},
      {"carousel_default.gif", 2, {552, 139, 90, 20}, 4.5, "马上抢"},
      {"carousel_default.gif", 3, {172, 96, 320, 24}, 4.5, "全屏轮播 · 导航样式 · 客服中心 · 店铺尾页"},
      {"carousel_default.gif", 3, {182, 137, 130, 20}, 4.5, "一键生成装修代码"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + ": " + c.words);
    QImageReader reader(QStringLiteral(":/forms/pictures/") + QString::fromLatin1(c.picture));
    QImage picture;
    for (int frame = 0; frame <= c.frame; ++frame) picture = reader.read();
    ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
    EXPECT_GE(wordsContrast(picture, c.box), c.atLeast);
  }
}

// The launcher's page buttons: white captions on the orange band, at rest
// and under the mouse.
TEST_F(ReadableTest, TheLaunchersPageButtonsRead) {
  Window& w = open(WindowNumber::Launcher);
  for (const char* name : {"装修软件", "实用工具", "装修素材"}) {
    SCOPED_TRACE(name);
    Button& page = w.get<Button>(name);
    QWidget* b = page.widget();
    const Bytes caption = page.text();
    for (bool over : {false, true}) {
      hover(b, over);
      // The button's place in the window, with the band behind it.
      const auto [with, without] = twice(&w, [&](bool blank) { page.setText(blank ? Bytes() : caption); });
      const QRect at(b->mapTo(&w, QPoint()), b->size());
      EXPECT_GE(textContrast(with.copy(at), without.copy(at)), over ? 3.0 : 4.5) << (over ? "under the mouse" : "at rest");
      hover(b, false);
    }
  }
}

// The launcher draws its own frame in the plain look: its title-bar buttons
// still take the windows' hover, red for close, and their white glyphs read.
TEST_F(ReadableTest, TheLaunchersTitleButtonsHoverAsTheWindowsDo) {
  Window& w = open(WindowNumber::Launcher);
  const auto buttons = w.findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^titleButton")));
  ASSERT_EQ(buttons.size(), 3);
  for (QToolButton* b : buttons) for (bool pressed : {false, true}) {
    SCOPED_TRACE(b->property("role").toString().toStdString() + (pressed ? " pressed" : " under the mouse"));
    hover(b, true);
    b->setDown(pressed);
    const QIcon icon = b->icon();
    // The button where it stands, over the band.
    const QRect at(b->mapTo(&w, QPoint()), b->size());
    const auto [whole, blank] = twice(&w, [&](bool noGlyph) { b->setIcon(noGlyph ? QIcon() : icon); });
    const QImage with = whole.copy(at), without = blank.copy(at);
    b->setDown(false);
    hover(b, false);
    const QColor corner = without.pixelColor(1, 1);
    if (b->property("role").toString() == QLatin1String("close")) {
      EXPECT_EQ(corner.rgb(), pressed ? qRgb(0xBA, 0x0E, 0x1C) : qRgb(0xE8, 0x11, 0x23));
    } else {
      // A see-through veil: lighter than the band, far from the near-white of the plain look.
      EXPECT_LT(corner.lightness(), 230) << corner.name().toStdString();
    }
    EXPECT_GE(textContrast(with, without), 3.0);
  }
}

// The module and tool buttons answer the mouse too, in the launcher's colours.
TEST_F(ReadableTest, TheLaunchersModuleButtonsShowTheMouse) {
  Window& w = open(WindowNumber::Launcher);
  QWidget* b = w.get<Button>("超级按钮EX__全屏轮播").widget();
  const auto [atRest, over] = twice(b, [&](bool on) { hover(b, on); });
  EXPECT_GT(stateContrast(atRest, over), 1.1);
  const QColor corner = over.pixelColor(b->width() / 2, 2);
  EXPECT_GT(corner.red(), corner.blue() + 8) << "an orange tint, not plain grey: " << corner.name().toStdString();
}

// A group title over a picture reads: it stands on the window's own fill. The
// carousel's group lies 7 px over the preview, whose default picture is orange.
TEST_F(ReadableTest, GroupTitlesStandOnTheWindowsFill) {
  Window& w = open(WindowNumber::Carousel);
  QWidget* group = w.get("分组框EX1").widget();
  ASSERT_TRUE(group);
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.rect = QRect(0, 0, 300, 60);
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  option.text = QStringLiteral("添加空间图片地址");
  const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  ASSERT_FALSE(title.isEmpty());
  for (const QColor behind : {QColor(0xFF, 0x6A, 0x00), QColor(0xFF, 0xF8, 0xF2)}) {  // a picture, the fill
    SCOPED_TRACE(behind.name().toStdString());
    QImage image = canvas(option.rect.size(), behind);
    QPainter p(&image);
    group->style()->drawComplexControl(QStyle::CC_GroupBox, &option, &p, group);
    p.end();
    // What the title stands on: the window's fill, at the title's corner.
    const QColor ground = image.pixelColor(title.topLeft() + QPoint(1, 1));
    EXPECT_EQ(ground, QColor(0xFF, 0xF8, 0xF2));
    double best = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
      for (int x = title.left(); x <= title.right(); ++x) best = std::max(best, contrast(image.pixelColor(x, y), ground));
    EXPECT_GE(best, 4.5);
  }
}

// Keyboard focus on a check box or radio shows plainly; the mouse over one
// shows too.
TEST_F(ReadableTest, MarksShowFocusAndHover) {
  Window& w = open(WindowNumber::Carousel);
  w.show();
  QApplication::setActiveWindow(&w);
  for (const char* name : {"选择框EX_控制柄式", "单选框EX_上下轮播"}) {
    SCOPED_TRACE(name);
    QWidget* box = w.get(name).widget();
    const QImage before = box->grab().toImage();
    // Focus that comes by the keyboard.
    w.setAttribute(Qt::WA_KeyboardFocusChange);
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test::waitFor([&] { return box->hasFocus(); }));
    const QImage focused = box->grab().toImage();
    box->clearFocus();
    EXPECT_GE(stateContrast(before, focused), 3.0);
    hover(box, true);
    const QImage over = box->grab().toImage();
    hover(box, false);
    EXPECT_GT(stateContrast(before, over), 1.2);
  }
}

// The colour palettes' swatches show the mouse with a deep orange rim.
TEST_F(ReadableTest, PaletteSwatchesShowTheMouse) {
  Window& w = open(WindowNumber::Carousel);
  auto* picker = qobject_cast<QToolButton*>(w.get("颜色选择器1").widget());
  ASSERT_TRUE(picker && picker->menu());
  picker->menu()->popup(QPoint(100, 100));
  ASSERT_TRUE(test::waitFor([&] { return picker->menu()->isVisible(); }));
  QToolButton* swatch = nullptr;
  for (QToolButton* b : picker->menu()->findChildren<QToolButton*>())
    if (b->width() == 18) swatch = b;
  ASSERT_TRUE(swatch);
  const auto [atRest, over] = twice(swatch, [&](bool on) {
    QEvent e(on ? QEvent::Enter : QEvent::Leave);
    swatch->setAttribute(Qt::WA_UnderMouse, on);
    QApplication::sendEvent(swatch, &e);
  });
  picker->menu()->close();
  EXPECT_GT(stateContrast(atRest, over), 1.5);
}

// A list box's drop button is drawn in the skin: no dark bevel over the
// rounded rim, an arrow in the text orange.
TEST_F(ReadableTest, ListBoxDropButtonsWearTheSkin) {
  Window& w = open(WindowNumber::Carousel);
  QWidget* combo = w.get("组合框EX_店铺版本").widget();
  const QImage image = combo->grab().toImage();
  const QRect drop(image.width() - 18, 0, 18, image.height());
  bool darkEdge = false, orangeArrow = false;
  for (int y = drop.top(); y <= drop.bottom(); ++y)
    for (int x = drop.left(); x <= drop.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 0x70 && c.green() < 0x70 && c.blue() < 0x70) darkEdge = true;
      if (contrast(c, Qt::white) >= 4.0 && c.red() > c.blue() + 0x60) orangeArrow = true;
    }
  EXPECT_FALSE(darkEdge);
  EXPECT_TRUE(orangeArrow);
}

}  // namespace
}  // namespace qv

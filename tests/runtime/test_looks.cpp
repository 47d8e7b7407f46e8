// What a seller sees of the windows: captions that clear the boxes placed on
// them and stand level with the boxes they label, and states that can be told
// apart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "runtime/components.h"
#include "support/gui.h"

namespace qv {
namespace {

// The program's own font and colours for the time of one test.
class SkinnedProgram : public ::testing::Test, protected test::SkinnedProgram {
 protected:

  // Opens every window and hands each of its components to `visit`.
  void forEveryComponent(const std::function<void(Window&, Component&)>& visit) {
    for (const auto& info : kWindows) {
      SCOPED_TRACE(std::string(info.name));
      ASSERT_NO_THROW(runtime.loadWindow(info.number));
      Window& window = *runtime.window(info.number);
      for (const auto& c : window.components()) visit(window, *c);
    }
  }
};

// The pages of tab controls `w` lies on, as (stack, page).
std::vector<std::pair<const QWidget*, const QWidget*>> pagesOf(const QWidget* w) {
  std::vector<std::pair<const QWidget*, const QWidget*>> out;
  for (const QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
    if (qobject_cast<const QStackedWidget*>(p->parentWidget())) out.emplace_back(p->parentWidget(), p);
  return out;
}

// Two widgets that never show together: on different pages of one tab control.
bool onOtherPages(const QWidget* a, const QWidget* b) {
  for (const auto& [stackA, pageA] : pagesOf(a))
    for (const auto& [stackB, pageB] : pagesOf(b))
      if (stackA == stackB && pageA != pageB) return true;
  return false;
}

// Shown when its tab page is: neither it nor a parent below the window is
// hidden, tab pages apart.
bool shownOnItsPage(const QWidget* w) {
  for (; w && !w->isWindow(); w = w->parentWidget())
    if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) return false;
  return true;
}

// The widgets of a window in the order they are painted: a parent before its
// children, each child after its elder siblings.
void paintOrder(const QWidget* w, std::map<const QWidget*, int>& order) {
  order.emplace(w, static_cast<int>(order.size()));
  for (const QObject* child : w->children())
    if (child->isWidgetType()) paintOrder(static_cast<const QWidget*>(child), order);
}

QRectF inWindow(const QWidget* w, const QRectF& r, const Window& window) {
  return r.translated(QPointF(w->mapTo(&window, QPoint(0, 0))));
}

// Every caption that leaves a run of spaces and writes a unit (or more text)
// after it, as each window opens: each component shown over the caption's line
// and the run ends before the text after the run starts, and that text lies
// inside the caption's own component, where it can be seen. Measured where
// the components draw their captions.
TEST_F(SkinnedProgram, TextAfterTheGapsOfCaptionsClearsTheBoxesOnThem) {
  int runsChecked = 0;
  std::map<const QWidget*, int> order;
  forEveryComponent([&](Window& window, Component& captioned) {
    if (!order.count(&window)) {  // the next window
      order.clear();
      paintOrder(&window, order);
    }
    const QWidget* cw = captioned.widget();
    const std::vector<CaptionPiece> pieces = captioned.captionPieces();
    if (pieces.empty() || !shownOnItsPage(cw)) return;
    const QString caption = toQt(captioned.text());
    for (size_t i = 0; i < pieces.size(); ++i) {
      const CaptionPiece& after = pieces[i];
      const CaptionPiece* before = i > 0 && pieces[i - 1].box.top() == after.box.top() ? &pieces[i - 1] : nullptr;
      const int gapFrom = before ? before->from + static_cast<int>(before->text.size())
                                 : static_cast<int>(caption.lastIndexOf(u'\n', after.from) + 1);
      const QString gap = caption.mid(gapFrom, after.from - gapFrom);
      if (gap.size() < 2 || gap.count(u' ') != gap.size()) continue;
      ++runsChecked;
      const std::string where =
          captioned.name() + " \"" + caption.toStdString() + "\" before \"" + after.text.toStdString() + "\"";
      EXPECT_LE(after.box.right(), cw->width() + 0.5) << where << ": the text runs out of its component";
      const QRectF text = inWindow(cw, after.box, window);
      const qreal gapLeft = before ? inWindow(cw, before->box, window).right() : inWindow(cw, cw->rect(), window).left();
      for (const auto& other : window.components()) {
        const QWidget* ow = other->widget();
        if (!ow || other.get() == &captioned || other->kind() == "WindowEx" || ow->isAncestorOf(cw) ||
            order.at(ow) < order.at(cw) || !shownOnItsPage(ow) || onOtherPages(cw, ow))
          continue;
        const QRectF box = inWindow(ow, ow->rect(), window);
        const bool onLine = box.top() < text.bottom() && box.bottom() > text.top();
        const bool onRun = box.left() < text.left() && box.right() > gapLeft;
        if (onLine && onRun) {
          EXPECT_GE(text.left() + 0.5, box.right())
              << where << ": " << other->name() << " ends at x " << box.right() << ", the text starts at " << text.left();
        }
      }
    }
  });
  EXPECT_GT(runsChecked, 20);
}

// A caption's lines stand 4/3 of the font's pixel size apart (or the font's
// own spacing, when that is more) as one block centred in the caption's area;
// a caption without room for that keeps the font's own spacing. A single line
// stands centred as ever.
TEST(CaptionLayout, LinesStandFourThirdsOfTheFontSizeApartWhenTheyHaveRoom) {
  struct Case {
    const char* caption;
    int pixels;
    qreal areaHeight;
    bool room;
  };
  const Case cases[] = {
      {"导航高度：         PX", 12, 24, true},
      {"店铺地址：\r\n\r\n图片地址：", 12, 54, true},
      {"导航高度：\r\n\r\n导航字体：\r\n\r\n字体大小：\r\n\r\n背景颜色：\r\n\r\n字体加粗：", 12, 155, true},
      {"一\n二\n三", 24, 120, true},
      {"\r\n手机：\r\n\r\nQQ：\r\n\r\n营业时间：", 12, 90, false},
      {"一\n二\n三", 24, 80, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(c.pixels);
    const QFontMetricsF metrics(font);
    const QString caption = QString::fromUtf8(c.caption);
    const QRectF area(10, 20, 200, c.areaHeight);
    const std::vector<CaptionPiece> pieces = layoutCaption(caption, font, area, Qt::AlignLeft | Qt::AlignVCenter);
    ASSERT_FALSE(pieces.empty());
    const qreal pitch = c.room ? std::max(metrics.lineSpacing(), c.pixels * 4.0 / 3) : metrics.lineSpacing();
    const int firstLine = static_cast<int>(caption.left(pieces.front().from).count(u'\n'));
    for (const CaptionPiece& piece : pieces) {
      const int line = static_cast<int>(caption.left(piece.from).count(u'\n'));
      EXPECT_NEAR(piece.box.top() - pieces.front().box.top(), (line - firstLine) * pitch, 0.01)
          << piece.text.toStdString();
      EXPECT_NEAR(piece.box.height(), metrics.height(), 0.01);
    }
    // The block of lines, blank ones too, centred in the area.
    const int lines = static_cast<int>(caption.count(u'\n')) + 1;
    const qreal blockTop = pieces.front().box.top() - firstLine * pitch;
    EXPECT_NEAR(blockTop + ((lines - 1) * pitch + metrics.height()) / 2, area.center().y(), 0.01);
  }
}

// The components a caption can label: boxes a seller fills in, picks from or
// ticks.
bool isInputBox(const Component& c) {
  return dynamic_cast<const EditBox*>(&c) || dynamic_cast<const ComboBox*>(&c) ||
         dynamic_cast<const CheckBox*>(&c) || dynamic_cast<const ColourPicker*>(&c);
}

// A caption of two or more lines of text labels a column of boxes, one line
// to a box: each line's centre stands within 3 px of the centre of the box it
// labels, in every window. The box a line labels is the input box beside the
// caption (in the same container) standing right of the line's first stretch
// whose centre lies within one line pitch of the line's: the nearest across,
// then the nearest up or down. A line with no such box labels nothing.
TEST_F(SkinnedProgram, EachLineOfATallCaptionStandsLevelWithTheBoxItLabels) {
  int linesChecked = 0;
  std::set<std::string> captionsChecked;
  for (const auto& info : kWindows) {
    SCOPED_TRACE(std::string(info.name));
    ASSERT_NO_THROW(runtime.loadWindow(info.number));
    ASSERT_TRUE(test::settle(runtime));
    Window& window = *runtime.window(info.number);
    for (const auto& captioned : window.components()) {
      const QWidget* cw = captioned->widget();
      const std::vector<CaptionPiece> pieces = captioned->captionPieces();
      if (pieces.empty() || !shownOnItsPage(cw)) continue;
      const QString caption = toQt(captioned->text());
      std::map<int, const CaptionPiece*> firstStretch;  // by line number, lines with text only
      for (const CaptionPiece& piece : pieces) firstStretch.emplace(caption.left(piece.from).count(u'\n'), &piece);
      if (firstStretch.size() < 2) continue;
      const auto& [topLine, top] = *firstStretch.begin();
      const auto& [bottomLine, bottom] = *firstStretch.rbegin();
      const qreal pitch = (bottom->box.top() - top->box.top()) / (bottomLine - topLine);
      for (const auto& [line, piece] : firstStretch) {
        const QRectF text = inWindow(cw, piece->box, window);
        const Component* labelled = nullptr;
        QRectF labelledBox;
        for (const auto& other : window.components()) {
          const QWidget* ow = other->widget();
          if (!ow || !isInputBox(*other) || ow->parentWidget() != cw->parentWidget() || !shownOnItsPage(ow)) continue;
          const QRectF box = inWindow(ow, ow->rect(), window);
          const qreal off = std::abs(box.center().y() - text.center().y());
          if (box.left() < text.right() || off > pitch) continue;
          if (!labelled || box.left() < labelledBox.left() ||
              (box.left() == labelledBox.left() && off < std::abs(labelledBox.center().y() - text.center().y()))) {
            labelled = other.get();
            labelledBox = box;
          }
        }
        if (!labelled) continue;
        ++linesChecked;
        captionsChecked.insert(std::string(info.name) + " " + captioned->name());
        EXPECT_NEAR(text.center().y(), labelledBox.center().y(), 3.0)
            << info.name << " " << captioned->name() << " line " << line + 1 << " \"" << piece->text.toStdString()
            << "\" centred at y " << text.center().y() << ", " << labelled->name() << " at y "
            << labelledBox.center().y();
      }
    }
  }
  // The navigation window's six columns, the shop favourites' two rows, the
  // service centre's contact rows and the footer's two service rows.
  EXPECT_EQ(captionsChecked.size(), 9u);
  EXPECT_EQ(linesChecked, 6 * 5 + 2 + 3 + 2);
}

// Captions whose text crosses a group box's top border: the border of the box
// drawn alone, found down the middle of the box, lies in no caption line of a
// component inside it.
TEST_F(SkinnedProgram, GroupBoxBordersRunClearOfTheCaptionsInside) {
  int boxes = 0;
  forEveryComponent([&](Window& window, Component& group) {
    if (!dynamic_cast<GroupBox*>(&group)) return;
    QWidget* gw = group.widget();
    QImage alone(gw->size(), QImage::Format_ARGB32);
    alone.fill(Qt::transparent);
    gw->render(&alone, QPoint(), QRegion(), QWidget::RenderFlags());
    int border = -1;
    for (int y = 0; y < alone.height() && border < 0; ++y)
      if (qAlpha(alone.pixel(alone.width() / 2, y)) > 0) border = y;
    ASSERT_GE(border, 0) << group.name();
    ++boxes;
    for (const auto& inside : window.components()) {
      if (!inside->widget() || !gw->isAncestorOf(inside->widget())) continue;
      const QPoint at = inside->widget()->mapTo(gw, QPoint(0, 0));
      for (const CaptionPiece& piece : inside->captionPieces()) {
        const QRectF box = piece.box.translated(at);
        EXPECT_FALSE(box.top() < border + 1 && box.bottom() > border)
            << group.name() << " border at y " << border << " crosses \"" << piece.text.toStdString() << "\" of "
            << inside->name();
      }
    }
  });
  EXPECT_GE(boxes, 7);
}

// A ticked check box carries a mark inside its box: light pixels among the
// fill, which an unticked box (all light) and a plain filled box lack.
TEST_F(SkinnedProgram, TickedCheckBoxesShowATickMark) {
  int checked = 0;
  forEveryComponent([&](Window&, Component& c) {
    if (c.kind() != "ChoiceboxEx") return;
    auto& box = static_cast<CheckBox&>(c);
    auto* w = static_cast<QCheckBox*>(box.widget());
    QStyleOptionButton option;
    option.initFrom(w);
    const QRect mark = w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, w).adjusted(2, 2, -2, -2);
    auto count = [&](int state) {
      box.setState(state);
      const QImage shot = w->grab().toImage();
      int light = 0, dark = 0;
      for (int y = mark.top(); y <= mark.bottom(); ++y)
        for (int x = mark.left(); x <= mark.right(); ++x) (shot.pixelColor(x, y).lightnessF() > 0.85 ? light : dark) += 1;
      return std::pair(light, dark);
    };
    const auto [tickLight, tickDark] = count(1);
    const int plainDark = count(0).second;
    EXPECT_GE(tickLight, 6) << c.name() << ": no mark in the ticked box";
    EXPECT_GE(tickDark, mark.width() * mark.height() / 3) << c.name() << ": the ticked box is not filled";
    EXPECT_EQ(plainDark, 0) << c.name() << ": the unticked box is not plain";
    ++checked;
  });
  EXPECT_GE(checked, 10);
}

// A window frame shows its picture pixel for pixel, whole and in part (a
// repaint of a strip), however the frame keeps it; the title is drawn over the
// bar from x = 30 on, after the program mark.
TEST_F(SkinnedProgram, FramesShowTheirPicturesPixelForPixel) {
  int checked = 0;
  forEveryComponent([&](Window&, Component& c) {
    const std::string* picture = c.def().attr("picture");
    if (c.kind() != "WindowEx" || !picture) return;
    QWidget* frame = c.widget();
    const QImage source = formImage(*picture);
    ASSERT_FALSE(source.isNull()) << *picture;
    const int bar = Frame::titleBarHeight();
    for (const QRect& area : {QRect(0, bar, frame->width(), frame->height() - bar), QRect(0, 0, 29, bar),
                              QRect(7, 20, 20, 40), QRect(frame->width() - 60, frame->height() - 9, 60, 9)}) {
      auto blank = [&] {
        QImage image(frame->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
      };
      QImage expected = blank(), shown = blank();
      {
        QPainter p(&expected);
        p.setClipRect(area);
        p.drawImage(0, 0, source);
      }
      frame->render(&shown, area.topLeft(), QRegion(area), {});
      EXPECT_EQ(shown, expected) << *picture << " in " << area.width() << "x" << area.height();
    }
    ++checked;
  });
  EXPECT_GE(checked, 10);
}

// Both tab titles of the navigation window stand clear of the help button
// placed on the tab strip.
TEST_F(SkinnedProgram, NavigationTabTitlesEndBeforeTheHelpButton) {
  runtime.loadWindow(WindowNumber::NavigationStyle);
  Window& window = *runtime.window(WindowNumber::NavigationStyle);
  auto* bar = window.get<TabControl>("选择夹EX1").widget()->findChild<QTabBar*>();
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->count(), 2);
  const QWidget* help = window.get<Button>("按钮EX_使用说明").widget();
  const QRect last = bar->tabRect(bar->count() - 1).translated(bar->mapTo(&window, QPoint(0, 0)));
  EXPECT_LE(last.right(), help->geometry().left() - 1) << "the last tab ends at x " << last.right();
  // Each title fits its tab, so no title is cut short either.
  for (int i = 0; i < bar->count(); ++i)
    EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i))) << i;
}

// No window writes its text against its left edge: every caption starts at
// least 4 px in, as the page background's labels do, the closest any window's
// text comes to its edge. The navigation preview's separators are rules drawn
// with dashes, not text, and run across their whole bar.
TEST_F(SkinnedProgram, CaptionsKeepOffTheWindowsLeftEdge) {
  constexpr qreal kLeftMargin = 4;
  std::set<std::string> captioned;  // windows with a caption shown
  forEveryComponent([&](Window& window, Component& c) {
    if (!c.widget() || !shownOnItsPage(c.widget())) return;
    for (const CaptionPiece& piece : c.captionPieces()) {
      if (piece.text.count(u'—') == piece.text.size()) continue;
      const qreal left = inWindow(c.widget(), piece.box, window).left();
      captioned.insert(window.objectName().toStdString());
      EXPECT_GE(left, kLeftMargin) << c.name() << ": \"" << piece.text.toStdString() << "\" starts at x " << left;
    }
  });
  EXPECT_TRUE(captioned.count("ScreenColourWindow"));
  EXPECT_GE(captioned.size(), 10u);
}

// Code boxes put tab stops four spaces of their font apart.
TEST_F(SkinnedProgram, CodeBoxesStopTabsFourSpacesApart) {
  int boxes = 0;
  forEveryComponent([&](Window&, Component& c) {
    auto* box = dynamic_cast<EditBox*>(&c);
    if (!box || !box->isMultiLine()) return;
    auto* editor = static_cast<QPlainTextEdit*>(box->widget());
    EXPECT_DOUBLE_EQ(editor->tabStopDistance(), 4 * QFontMetricsF(editor->font()).horizontalAdvance(u' ')) << c.name();
    ++boxes;
  });
  EXPECT_GE(boxes, 4);  // full-screen module, side module, the swapper's two
}

// The launcher's page buttons keep their white picture and caption in sight
// under the mouse and while pressed: the ground behind them stays dark enough
// for white to stand out, and what is white at rest stays white.
TEST_F(SkinnedProgram, LauncherPageButtonsKeepTheirPictureAndCaptionInSight) {
  runtime.loadWindow(WindowNumber::Launcher);
  Window& window = *runtime.window(WindowNumber::Launcher);
  auto luminance = [](QColor c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  for (const char* name : {"装修软件", "实用工具", "装修素材"}) {
    SCOPED_TRACE(name);
    auto* button = static_cast<QToolButton*>(window.get<Button>(name).widget());
    auto shot = [&](bool over, bool down) {
      button->setAttribute(Qt::WA_UnderMouse, over);
      button->setDown(down);
      QImage image = window.grab(button->geometry()).toImage();
      button->setDown(false);
      button->setAttribute(Qt::WA_UnderMouse, false);
      return image;
    };
    const QImage rest = shot(false, false);
    std::vector<bool> ink(static_cast<size_t>(rest.width() * rest.height()));
    int inkCount = 0;
    for (int y = 0; y < rest.height(); ++y)
      for (int x = 0; x < rest.width(); ++x)
        if (rest.pixelColor(x, y).lightnessF() > 0.94) ink[static_cast<size_t>(y * rest.width() + x)] = true, ++inkCount;
    ASSERT_GT(inkCount, 100) << "no white picture and caption at rest";
    for (auto [over, down] : {std::pair(true, false), std::pair(true, true), std::pair(false, true)}) {
      SCOPED_TRACE(std::string(over ? "under the mouse" : "") + (down ? " pressed" : ""));
      const QImage state = shot(over, down);
      double ground = 0;
      int groundCount = 0, inkKept = 0;
      for (int y = 0; y < state.height(); ++y)
        for (int x = 0; x < state.width(); ++x) {
          const QColor p = state.pixelColor(x, y);
          if (ink[static_cast<size_t>(y * state.width() + x)]) inkKept += p.lightnessF() > 0.94;
          else ground += luminance(p), ++groundCount;
        }
      const double contrast = 1.05 / (ground / groundCount + 0.05);
      EXPECT_GE(contrast, 2.0) << "white on this ground";
      EXPECT_GE(inkKept, inkCount * 9 / 10);
    }
  }
}

}  // namespace
}  // namespace qv

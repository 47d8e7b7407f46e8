#include "runtime/components.h"

#include <QFontInfo>
#include <QPainter>
#include <QStackedWidget>
#include <QTextLayout>
#include <algorithm>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"

namespace qv {

qreal captionSpaceWidth(const QFont& font) { return QFontMetricsF(font).horizontalAdvance(QChar(0x4E2D)) / 3; }

std::vector<CaptionPiece> layoutCaption(const QString& caption, const QFont& font, const QRectF& area,
                                        Qt::Alignment align, const std::vector<QRectF>& boxes) {
  const QFontMetricsF metrics(font);
  const qreal space = captionSpaceWidth(font);
  struct Line {
    std::vector<CaptionPiece> pieces;
    qreal width = 0;  // up to the end of the last stretch
  };
  std::vector<Line> lines(1);
  qreal x = 0;
  for (int i = 0; i < caption.size();) {
    const QChar c = caption.at(i);
    if (c == u'\n') {
      lines.emplace_back();
      x = 0;
      ++i;
    } else if (c == u'\r') {
      ++i;
    } else if (c == u' ') {
      x += space;
      ++i;
    } else {
      int end = i;
      while (end < caption.size() && caption.at(end) != u' ' && caption.at(end) != u'\n' && caption.at(end) != u'\r')
        ++end;
      CaptionPiece piece;
      piece.from = i;
      piece.text = caption.mid(i, end - i);
      // Shaped once: the width comes from the glyphs that are drawn.
      QTextLayout shaped(piece.text, font);
      shaped.setCacheEnabled(true);
      shaped.beginLayout();
      QTextLine line = shaped.createLine();
      shaped.endLayout();
      const qreal advance = line.isValid() ? line.horizontalAdvance() : metrics.horizontalAdvance(piece.text);
      if (line.isValid()) {
        // Glyph places measured from the baseline, as the text is drawn.
        piece.glyphs = line.glyphRuns();
        for (QGlyphRun& run : piece.glyphs) {
          QList<QPointF> places = run.positions();
          for (QPointF& at : places) at.ry() -= line.ascent();
          run.setPositions(places);
        }
      }
      piece.box = QRectF(x, 0, advance, metrics.height());
      x += advance;
      lines.back().width = x;
      lines.back().pieces.push_back(std::move(piece));
      i = end;
    }
  }
  // The forms set their boxes beside a caption's lines 4/3 of the font's
  // pixel size apart, as the platform they were drawn for lays out lines; a
  // caption without room for that in its area keeps the font's own spacing,
  // so that it spills over its area as little as it can.
  const qreal gaps = static_cast<qreal>(lines.size() - 1);
  qreal pitch = std::max(metrics.lineSpacing(), QFontInfo(font).pixelSize() * 4.0 / 3);
  if (gaps * pitch + metrics.height() > area.height()) pitch = metrics.lineSpacing();
  const qreal block = gaps * pitch + metrics.height();
  qreal top = area.top();
  if (align & Qt::AlignBottom) top = area.bottom() - block;
  else if (!(align & Qt::AlignTop)) top = area.top() + (area.height() - block) / 2;
  std::vector<CaptionPiece> out;
  for (const Line& line : lines) {
    qreal left = area.left();
    if (align & Qt::AlignRight) left = area.right() - line.width;
    else if (align & Qt::AlignHCenter) left = area.left() + (area.width() - line.width) / 2;
    qreal shift = 0, runFrom = left;
    int textEnd = -1;  // caption index after the last stretch placed on this line
    for (const CaptionPiece& natural : line.pieces) {
      CaptionPiece piece = natural;
      piece.box.translate(left + shift, top);
      if (textEnd < 0 ? piece.from > 0 && caption.at(piece.from - 1) == u' ' : piece.from > textEnd) {
        // The run of spaces before this stretch: push the stretch past every
        // box standing on the run, the run growing as the stretch moves.
        for (bool moved = true; moved;) {
          moved = false;
          for (const QRectF& b : boxes) {
            const bool onLine = b.top() < piece.box.bottom() && b.bottom() > piece.box.top();
            const bool onRun = b.left() < piece.box.left() && b.right() > runFrom;
            if (onLine && onRun && b.right() + space > piece.box.left()) {
              const qreal by = b.right() + space - piece.box.left();
              piece.box.translate(by, 0);
              shift += by;
              moved = true;
            }
          }
        }
      }
      runFrom = piece.box.right();
      textEnd = piece.from + static_cast<int>(piece.text.size());
      out.push_back(std::move(piece));
    }
    top += pitch;
  }
  return out;
}

std::vector<QRectF> boxesOver(const Component& c) {
  std::vector<QRectF> out;
  const QWidget* cw = c.widget();
  if (!cw) return out;
  // Only a box that overlaps the caption's widget can move text that shows.
  const QWidget* top = cw->window();
  const QRect area(cw->mapTo(top, QPoint(0, 0)), cw->size());
  for (const auto& other : c.window().components()) {
    const QWidget* ow = other->widget();
    if (!ow || other.get() == &c || !area.intersects(QRect(ow->mapTo(top, QPoint(0, 0)), ow->size())) ||
        other->kind() == "WindowEx" || ow->isAncestorOf(cw) || cw->isAncestorOf(ow))
      continue;
    const QWidget* common = cw->parentWidget();
    while (common && !common->isAncestorOf(ow)) common = common->parentWidget();
    if (!common || qobject_cast<const QStackedWidget*>(common) || !ow->isVisibleTo(common)) continue;
    auto branch = [common](const QWidget* w) {
      while (w->parentWidget() != common) w = w->parentWidget();
      return common->children().indexOf(const_cast<QWidget*>(w));
    };
    if (branch(ow) < branch(cw)) continue;  // beneath the caption
    const QPoint at = ow->mapTo(common, QPoint(0, 0)) - cw->mapTo(common, QPoint(0, 0));
    out.emplace_back(QRectF(QPointF(at), QSizeF(ow->size())));
  }
  return out;
}

void drawCaption(QPainter& painter, const std::vector<CaptionPiece>& pieces, const QFont& font) {
  painter.setFont(font);
  const qreal ascent = QFontMetricsF(font).ascent();
  for (const CaptionPiece& piece : pieces) {
    if (piece.glyphs.isEmpty()) {
      painter.drawText(QPointF(piece.box.left(), piece.box.top() + ascent), piece.text);
      continue;
    }
    for (const QGlyphRun& run : piece.glyphs) painter.drawGlyphRun(QPointF(piece.box.left(), piece.box.top() + ascent), run);
  }
}

}  // namespace qv

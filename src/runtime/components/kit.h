// What the component kinds share inside the runtime: the event tap each
// widget gets, the left-button tests, form attribute helpers and the caption
// drawing of the kinds that lay their captions out themselves.
#pragma once

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "runtime/components.h"

class QPainter;

namespace qv {

inline QString qs(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Watches one object's events: for a component, held by its hooks() so that
// it stops with the component; otherwise held by the object watched.
class EventTap : public QObject {
 public:
  EventTap(QObject* target, std::function<bool(QEvent*)> onEvent) : EventTap(target, target, std::move(onEvent)) {}
  EventTap(QObject* target, QObject* owner, std::function<bool(QEvent*)> onEvent)
      : QObject(owner), onEvent_(std::move(onEvent)) {
    target->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override { return onEvent_(e); }

 private:
  std::function<bool(QEvent*)> onEvent_;
};

// A press of the left button, or a double click, on an enabled widget: a
// disabled component raises no mouse events (Qt hands them to its filters all
// the same).
inline bool leftPressOn(const QWidget* w, const QEvent* e) {
  return e->type() == QEvent::MouseButtonPress && static_cast<const QMouseEvent*>(e)->button() == Qt::LeftButton &&
         w->isEnabled();
}
inline bool doubleClickOn(const QWidget* w, const QEvent* e) {
  return e->type() == QEvent::MouseButtonDblClick && w->isEnabled();
}

// A form attribute that switches something on: "1", "true" or "yes".
inline bool truthy(const std::string* v) { return v && (*v == "1" || *v == "true" || *v == "yes"); }

// The boxes a caption makes room for: the components shown over `c` (drawn
// after it and overlapping it, not its own parents, not the frame, not on
// another page of a tab control), in c's coordinates.
std::vector<QRectF> boxesOver(const Component& c);
// Draws laid-out caption pieces in `font`.
void drawCaption(QPainter& painter, const std::vector<CaptionPiece>& pieces, const QFont& font);

}  // namespace qv

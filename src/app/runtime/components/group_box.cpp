/*
 * Builds a QGroupBox titled from the definition's text and keeps its "titled" property true
 * exactly when the title is non-empty, both at build time and on each setText.
 */
#include "app/runtime/components.h"

#include <QGroupBox>
#include <QStyle>

#include "app/runtime/components/kit.h"
#include "app/runtime/runtime.h"

namespace qv {

void GroupBox::build(QWidget* parent) {
  auto* g = new QGroupBox(qs(def().attrOr("text")));
  g->setProperty("titled", !g->title().isEmpty());  // the skin places the frame by it
  adopt(g, parent);
}
Bytes GroupBox::text() const { return fromQt(static_cast<QGroupBox*>(widget_)->title()); }
void GroupBox::setText(const Bytes& t) {
  static_cast<QGroupBox*>(widget_)->setTitle(toQt(t));
  widget_->setProperty("titled", !t.empty());
  // Unpolishing and polishing again makes the style re-read the changed "titled" property; without
  // this the frame keeps the placement of the old title.
  widget_->style()->unpolish(widget_);
  widget_->style()->polish(widget_);
}

}  // namespace qv

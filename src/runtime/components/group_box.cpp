/*
 * Builds a Qt group box titled from the form's text attribute, then reads its title and sets it as
 * Bytes.
 */
#include "runtime/components.h"

#include <QGroupBox>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"

namespace qv {

void GroupBox::build(QWidget* parent) {
  auto* g = new QGroupBox(qs(def().attrOr("text")));
  adopt(g, parent);
}
Bytes GroupBox::text() const { return fromQt(static_cast<QGroupBox*>(widget_)->title()); }
void GroupBox::setText(const Bytes& t) {
  static_cast<QGroupBox*>(widget_)->setTitle(toQt(t));
}

}  // namespace qv

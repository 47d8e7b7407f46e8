/*
 * Builds the form's progress bar as a Qt bar over 0 to 100 with no text, set to the form's value.
 */
#include "runtime/components.h"

#include <QProgressBar>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"

namespace qv {

void ProgressBar::build(QWidget* parent) {
  auto* p = new QProgressBar;
  p->setRange(0, 100);
  // Without a "value" attribute the bar starts empty.
  p->setValue(def().intAttr("value", 0));
  p->setTextVisible(false);
  adopt(p, parent);
}

}  // namespace qv

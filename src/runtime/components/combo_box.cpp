#include "runtime/components.h"

#include <QComboBox>
#include <QLineEdit>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"

namespace qv {

void ComboBox::build(QWidget* parent) {
  auto* c = new QComboBox;
  // An editable box gets its line edit straight away: setEditable would make
  // the drop-down list too, which waits for the first drop otherwise.
  if (truthy(def().attr("editable"))) c->setLineEdit(new QLineEdit);
  adopt(c, parent);
  if (const std::string* items = def().attr("items")) {
    std::string all = *items;
    size_t start = 0;
    while (true) {
      size_t bar = all.find('|', start);
      c->addItem(qs(all.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
  c->setCurrentIndex(def().intAttr("select", 0) - 1);
  if (c->isEditable()) c->setEditText(qs(def().attrOr("text")));
  if (hasHandler("1") || hasHandler("0"))
    QObject::connect(c, &QComboBox::activated, hooks(), [this] { fire("1"); fire("0"); });
}

QComboBox* ComboBox::combo() const { return static_cast<QComboBox*>(widget_); }
// Appending selects nothing, not even the first item of an empty list; an
// editable box keeps its text.
void ComboBox::appendItem(const Bytes& item) {
  const int selected = combo()->currentIndex();
  const QString text = combo()->currentText();
  combo()->addItem(toQt(item));
  if (combo()->currentIndex() == selected) return;
  combo()->setCurrentIndex(selected);
  if (combo()->isEditable()) combo()->setEditText(text);
}
int ComboBox::itemCount() const { return combo()->count(); }
int ComboBox::selected() const { return combo()->currentIndex() + 1; }
void ComboBox::select(int item) { combo()->setCurrentIndex(item >= 1 && item <= itemCount() ? item - 1 : -1); }
Bytes ComboBox::text() const { return fromQt(combo()->currentText()); }
void ComboBox::setText(const Bytes& t) {
  if (combo()->isEditable()) combo()->setEditText(toQt(t));
  else select(combo()->findText(toQt(t)) + 1);
}

void ComboBox::chooseByUser(int item) {
  select(item);
  fire("1");
  fire("0");
}

}  // namespace qv

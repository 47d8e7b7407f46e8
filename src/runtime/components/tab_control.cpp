#include "runtime/components.h"

#include <QGridLayout>
#include <QStackedWidget>
#include <QTabBar>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"

namespace qv {

// A stack of pages that fills the control, with a tab bar over the top of the
// pages unless the form hides the tabs (then the pages are switched only by the
// program and no tab text is laid out). Children are placed relative to the
// control, so that they clear the tabs by their own places.
void TabControl::build(QWidget* parent) {
  auto* box = new QWidget;
  auto* layout = new QGridLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(box);
  layout->addWidget(stack_, 0, 0);
  std::vector<std::string> titles;
  std::string pages = def().attrOr("pages", "1");
  for (size_t start = 0;;) {
    size_t bar = pages.find('|', start);
    titles.push_back(pages.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    stack_->addWidget(page);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (def().attrOr("tabs") != "hidden") {
    bar_ = new QTabBar(box);
    for (const auto& t : titles) bar_->addTab(qs(t));
    layout->addWidget(bar_, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    bar_->raise();
    QObject::connect(bar_, &QTabBar::currentChanged, stack_, &QStackedWidget::setCurrentIndex);
  }
  adopt(box, parent);
  setPage(std::max(1, def().intAttr("page", 1)));
  if (hasHandler("10")) QObject::connect(stack_, &QStackedWidget::currentChanged, hooks(), [this] { fire("10"); });
}

int TabControl::page() const { return stack_->currentIndex() + 1; }
void TabControl::setPage(int p) {
  if (p < 1 || p > pageCount()) return;
  stack_->setCurrentIndex(p - 1);
  if (bar_) bar_->setCurrentIndex(p - 1);
}
int TabControl::pageCount() const { return stack_->count(); }
QWidget* TabControl::pageWidget(int p) const { return p >= 1 && p <= pageCount() ? stack_->widget(p - 1) : nullptr; }

}  // namespace qv

/*
 * Builds a single-line or a multiline text box, as the form asks, and connects only the handlers
 * the form defines: change, left press, mouse move and key press. Text crosses to the program as
 * Bytes with \r\n breaks, while the multiline editor holds \n, so toEditor and fromEditor convert
 * in each direction. Positions the program uses are byte offsets into that Bytes text, turned into
 * Qt character positions when a range is selected. setText raises writing_ so that text set by the
 * program does not fire the multiline box's change handler.
 */
#include "runtime/components.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "runtime/components/kit.h"
#include "runtime/keys.h"
#include "runtime/runtime.h"

namespace qv {

namespace {
// The boxes speak the platform's line breaks (\r\n); Qt's documents use \n.
QString toEditor(const Bytes& text) {
  QString s = toQt(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}
Bytes fromEditor(QString s) {
  // A QTextCursor's selected text marks line breaks with U+2029; these become \n first, so the
  // next step turns them into \r\n.
  s.replace(QChar(0x2029), QChar('\n'));
  s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return fromQt(s);
}
}  // namespace

void EditBox::build(QWidget* parent) {
  QWidget* w;
  QWidget* mouseTarget;
  if (truthy(def().attr("multiline"))) {
    multi_ = new QPlainTextEdit;
    multi_->setPlainText(toEditor(gbk(def().attrOr("text"))));
    multi_->setReadOnly(truthy(def().attr("readonly")));
    if (hasHandler("0"))
      QObject::connect(multi_, &QPlainTextEdit::textChanged, hooks(), [this] {
        if (!writing_) fire("0");
      });
    w = multi_;
    mouseTarget = multi_->viewport();
  } else {
    single_ = new QLineEdit;
    single_->setText(qs(def().attrOr("text")));
    single_->setCursorPosition(0);  // a long text shows its start, as the platform's boxes do
    single_->setReadOnly(truthy(def().attr("readonly")));
    if (truthy(def().attr("password"))) single_->setEchoMode(QLineEdit::Password);
    if (hasHandler("0")) QObject::connect(single_, &QLineEdit::textEdited, hooks(), [this] { fire("0"); });
    w = single_;
    mouseTarget = single_;
  }
  adopt(w, parent);
  if (multi_) {
    // Tab stops four spaces of the box's font apart, as in a code editor.
    auto tabStops = [box = multi_] {
      // A space 6.5 wide gives stops 26 apart.
      box->setTabStopDistance(4 * QFontMetricsF(box->font()).horizontalAdvance(QLatin1Char(' ')));
    };
    tabStops();
    // The stops are recomputed when the font changes, since they depend on the width of a space.
    new EventTap(multi_, [tabStops](QEvent* e) {
      if (e->type() == QEvent::FontChange) tabStops();
      return false;
    });
  }
  // A box watches only the events its form has handlers for.
  const bool press = hasHandler("4"), move = hasHandler("mousemove");
  if (move) mouseTarget->setMouseTracking(true);
  // The left-button-down handler runs once the box has taken the click, so that
  // a selection it makes stays.
  if (press || move)
    new EventTap(mouseTarget, hooks(), [this, press, move](QEvent* e) {
      if (press && leftPressOn(widget_, e))
        QMetaObject::invokeMethod(hooks(), [this] { fire("4"); }, Qt::QueuedConnection);
      else if (move && e->type() == QEvent::MouseMove)
        fire("mousemove");
      return false;
    });
  if (hasHandler("12"))
    new EventTap(w, hooks(), [this](QEvent* e) {
      if (e->type() == QEvent::KeyPress) fire("12", virtualKey(static_cast<QKeyEvent*>(e)));
      return false;
    });
}

Bytes EditBox::text() const { return single_ ? fromQt(single_->text()) : fromEditor(multi_->toPlainText()); }

void EditBox::setText(const Bytes& t) {
  // writing_ is held across the change so that textChanged does not fire handler 0 for text the
  // program set itself.
  writing_ = true;
  if (single_) {
    single_->setText(toQt(t));
    single_->setCursorPosition(0);
  } else {
    multi_->setPlainText(toEditor(t));
  }
  writing_ = false;
}

int EditBox::lineCount() const { return single_ ? 1 : multi_->document()->blockCount(); }

int EditBox::lineEnd(int line) const {
  // A line outside 1 to lineCount gives -1.
  if (line < 1 || line > lineCount()) return -1;
  Bytes all = text();
  if (single_) return static_cast<int>(all.size());
  // Walk the \r\n-separated lines in bytes.
  long pos = 1;
  for (int i = 1; i < line; ++i) pos = text::find(all, "\r\n", pos) + 2;
  long end = text::find(all, "\r\n", pos);
  return static_cast<int>(end < 0 ? static_cast<long>(all.size()) : end - 1);
}

void EditBox::selectRange(int start, int end) {
  Bytes all = text();
  auto toChars = [&](int bytePos) {
    // Positions are clamped to the text, and the bytes before each are decoded and counted in
    // QString units, with \r\n counted as one in a multiline box: in "ab\r\ncd", byte 5 is
    // character 4.
    bytePos = std::clamp(bytePos, 0, static_cast<int>(all.size()));
    QString prefix = toQt(all.substr(0, static_cast<size_t>(bytePos)));
    if (multi_) prefix.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return static_cast<int>(prefix.size());
  };
  int a = toChars(start), b = toChars(end);
  if (single_) {
    // setSelection takes a start and a length, so the end is passed as its distance from the
    // start.
    single_->setSelection(a, b - a);
  } else {
    QTextCursor c = multi_->textCursor();
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    multi_->setTextCursor(c);
  }
}

Bytes EditBox::selectedText() const {
  if (single_) return fromQt(single_->selectedText());
  return fromEditor(multi_->textCursor().selectedText());
}

}  // namespace qv

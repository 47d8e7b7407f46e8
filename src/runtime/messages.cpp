/*
 * Shows the program's modal dialogs: a frameless skinned box that can be dragged by its orange
 * bar, the platform's message box, a one-line text input box, and plain clipboard text access.
 * Text arrives as Bytes and is converted with toQt and fromQt on the way in and out. Each box
 * blocks in exec() until the user dismisses it.
 */
#include "runtime/messages.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "runtime/runtime.h"
#include "runtime/skin.h"
#include "runtime/skin_colours.h"

namespace qv {

namespace {

// A frameless dialog in the program's skin: an orange title bar with the
// title, the icon and text, and the buttons.
class KitMessageBox : public QDialog {
 public:
  // style combines an icon in its high nibble with a button set in its low nibble.
  KitMessageBox(const QString& text, int style, const QString& title) {
    setObjectName(QStringLiteral("KitMessageBox"));
    SkinStyle::keepPlain(this);  // plain buttons under the orange bar
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 12);
    auto* bar = new QLabel(title);
    bar->setObjectName(QStringLiteral("title"));
    bar->setFixedHeight(28);
    bar->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);"
                                      "color: white; font-weight: bold; padding-left: 10px;")
                           .arg(skin::kBarTop.name(), skin::kBarBottom.name()));
    outer->addWidget(bar);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(18, 12, 18, 6);
    // 49 gives icon 48, a warning glyph, and button set 1, OK and Cancel. Other icon values show
    // no glyph.
    int icon = style & 0xF0;
    if (icon == 48 || icon == 64) {
      auto* glyph = new QLabel;
      glyph->setObjectName(QStringLiteral("icon"));
      QStyle::StandardPixmap sp = icon == 48 ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
      glyph->setPixmap(QApplication::style()->standardIcon(sp).pixmap(32, 32));
      glyph->setAlignment(Qt::AlignTop);
      body->addWidget(glyph);
    }
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("text"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Minimum width is about 7 pixels per character, clamped to 260 to 520: 50 characters give
    // 350, and 10 characters give 260.
    label->setMinimumWidth(std::min(520, std::max(260, static_cast<int>(text.size()) * 7)));
    label->setMaximumWidth(560);
    body->addWidget(label, 1);
    outer->addLayout(body);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    // Any button value other than 1 shows OK alone.
    if ((style & 0x0F) == 1) buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    setStyleSheet(QStringLiteral("QDialog#KitMessageBox { border: 1px solid #E04800; background: #FFF8F2; }"));
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // A drag starts only from the top 28 pixels, the bar's fixed height, and stores the cursor's
    // offset from the frame corner so the box moves without jumping.
    if (e->position().y() < 28) drag_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!drag_.isNull()) move(e->globalPosition().toPoint() - drag_);
  }
  // Resetting to a null point ends the drag, because moves act only while drag_ is non-null.
  void mouseReleaseEvent(QMouseEvent*) override { drag_ = {}; }

 private:
  QPoint drag_;
};

}  // namespace

void kitMessage(const Bytes& text, int style, const Bytes& title) {
  KitMessageBox box(toQt(text), style, toQt(title));
  // Which button closed the box is not returned to the caller.
  box.exec();
}

void runtimeMessage(const Bytes& text, int flags, const Bytes& title) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Only the high nibble is read; any value other than 16, 48 or 64 gives no icon, and the button
  // bits are ignored.
  switch (flags & 0xF0) {
    case 16: icon = QMessageBox::Critical; break;
    case 48: icon = QMessageBox::Warning; break;
    case 64: icon = QMessageBox::Information; break;
  }
  QMessageBox box(icon, toQt(title), toQt(text), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("RuntimeMessageBox"));
  SkinStyle::keepPlain(&box);  // the platform's own look
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

bool inputBox(const Bytes& prompt, const Bytes& title, const Bytes& initial, Bytes& value) {
  QInputDialog dlg;
  dlg.setObjectName(QStringLiteral("InputBox"));
  SkinStyle::keepPlain(&dlg);
  dlg.setWindowTitle(toQt(title));
  dlg.setLabelText(toQt(prompt));
  dlg.setTextValue(toQt(initial));
  dlg.setOkButtonText(QStringLiteral("确定"));
  dlg.setCancelButtonText(QStringLiteral("取消"));
  dlg.resize(420, dlg.sizeHint().height());
  // On cancel or close, value is left as it was.
  if (dlg.exec() != QDialog::Accepted) return false;
  value = fromQt(dlg.textValue());
  return true;
}

void setClipboardText(const Bytes& text) { QGuiApplication::clipboard()->setText(toQt(text)); }

Bytes clipboardText() { return fromQt(QGuiApplication::clipboard()->text()); }

}  // namespace qv

#include "runtime/components.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include "runtime/components/kit.h"
#include "runtime/runtime.h"

namespace qv {

void FontDialog::build(QWidget*) {
  font_ = QFont(qs(def().attrOr("font", "宋体")));
  font_.setPointSize(std::max(1, def().intAttr("size", 9)));
  font_.setBold(truthy(def().attr("bold")));
  font_.setItalic(truthy(def().attr("italic")));
  font_.setUnderline(truthy(def().attr("underline")));
  font_.setStrikeOut(truthy(def().attr("strikeout")));
  if (const std::string* c = def().attr("colour")) colour_ = colourToValue(QColor(qs(*c)));
}

// The platform's font chooser with a colour list under it, as the system's
// font dialog offers the text colour among its effects.
bool FontDialog::open() {
  QDialog dialog(&window());
  dialog.setObjectName(QStringLiteral("FontDialog"));
  dialog.setWindowTitle(QStringLiteral("字体"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* chooser = new QFontDialog(&dialog);
  chooser->setObjectName(QStringLiteral("fontChooser"));
  chooser->setWindowFlags(Qt::Widget);
  chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  chooser->setCurrentFont(font_);
  // The chooser's sample reads "AaBbYyZz" whatever the language. The texts a
  // font is chosen for here are Chinese, so its sample is too; a writing
  // system chosen in the chooser shows that system's sample instead.
  for (auto* group : chooser->findChildren<QGroupBox*>())
    if (auto* sample = group->findChild<QLineEdit*>())
      sample->setText(QFontDatabase::writingSystemSample(QFontDatabase::SimplifiedChinese));
  // The chooser is a dialog of its own: Escape in its boxes would close it
  // alone. It answers for the whole dialog instead.
  QObject::connect(chooser, &QDialog::rejected, &dialog, &QDialog::reject);
  QObject::connect(chooser, &QDialog::accepted, &dialog, &QDialog::accept);
  layout->addWidget(chooser);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("颜色：")));
  auto* colours = new QComboBox;
  colours->setObjectName(QStringLiteral("colour"));
  static const std::pair<const char*, unsigned> kColours[] = {
      {"黑色", 0x000000},   {"褐红色", 0x000080}, {"绿色", 0x008000}, {"橄榄色", 0x008080},
      {"藏青色", 0x800000}, {"紫色", 0x800080},   {"水鸭色", 0x808000}, {"灰色", 0x808080},
      {"银色", 0xC0C0C0},   {"红色", 0x0000FF},   {"酸橙色", 0x00FF00}, {"黄色", 0x00FFFF},
      {"蓝色", 0xFF0000},   {"紫红色", 0xFF00FF}, {"水绿色", 0xFFFF00}, {"白色", 0xFFFFFF},
  };  // platform order: 0x00BBGGRR
  for (const auto& [name, value] : kColours) {
    QPixmap swatch(16, 12);
    swatch.fill(colourFromValue(value));
    colours->addItem(QIcon(swatch), QString::fromUtf8(name), value);
  }
  if (colours->findData(colour_) < 0) {
    QPixmap swatch(16, 12);
    swatch.fill(colourFromValue(colour_));
    colours->addItem(QIcon(swatch), QStringLiteral("自定义"), colour_);
  }
  colours->setCurrentIndex(colours->findData(colour_));
  row->addWidget(colours, 1);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  font_ = chooser->currentFont();
  colour_ = colours->currentData().toUInt();
  return true;
}

Bytes FontDialog::fontName() const { return fromQt(font_.family()); }
int FontDialog::fontSize() const { return font_.pointSize(); }

}  // namespace qv

// Components of the program's windows: the skinned kit kinds and the plain
// kinds, each built from its ComponentDef. Handlers address them by name
// through Window::get<Kind>(), read and write their properties by method,
// and bind their events in the form files. Each kind is written in its own
// file under components/, with what they share in components/kit.h and
// components/component.cpp.
#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "runtime/formdef.h"

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolButton;

namespace qv {

class Window;

// One stretch of a caption between spaces as it is drawn: `text` starts at
// index `from` of the caption and stands in `box` (component coordinates).
// `glyphs` are its glyphs as shaped once for its width, placed from the
// start of its baseline, so that drawing it shapes nothing again.
struct CaptionPiece {
  int from = 0;
  QString text;
  QRectF box;
  QList<QGlyphRun> glyphs;
};

// The width a caption gives one space: a third of the advance of a Chinese
// character of `font`. The forms leave room for their edit boxes with runs of
// spaces in the captions, measured in such spaces.
qreal captionSpaceWidth(const QFont& font);
// Lays out a caption as the components draw it: lines broken at line feeds
// (carriage returns take no room), placed in `area` by `align` (vertically as
// one block, its lines 4/3 of the font's pixel size apart, or the font's own
// line spacing where that is more or the area has no room for the block),
// each space captionSpaceWidth() wide and the stretches between spaces as the
// font sets them. Centred and right-aligned lines leave their trailing spaces
// out of the width they are aligned by. A run of spaces that a box in `boxes`
// stands on is widened where needed, so that the text after it starts one
// space right of the box.
std::vector<CaptionPiece> layoutCaption(const QString& caption, const QFont& font, const QRectF& area,
                                        Qt::Alignment align, const std::vector<QRectF>& boxes = {});

class Component {
 public:
  Component(Window& window, const ComponentDef& def, int number);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const ComponentDef& def() const { return *def_; }
  const std::string& name() const { return def_->name; }
  const std::string& kind() const { return def_->kind; }
  int number() const { return number_; }
  Window& window() const { return window_; }
  QWidget* widget() const { return widget_; }

  Bytes tag() const { return tag_; }
  void setTag(const Bytes& tag) { tag_ = tag; }
  long long tagNumber() const;

  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void move(int left, int top);
  void resize(int width, int height);
  bool isVisible() const;
  virtual void setVisible(bool visible);
  bool isDisabled() const;
  void setDisabled(bool disabled);
  // The tip the platform shows while the mouse rests on the component.
  Bytes toolTip() const;
  void setToolTip(const Bytes& tip);

  // Called from the handler of a left-button press on this component: the
  // component follows the mouse within its parent, its place moving by as much
  // as the mouse has moved since the press, until the left button is released;
  // only then does the call return. Returns at once when the button is not
  // held. False when the component was removed meanwhile: it must not be
  // touched then.
  bool startDrag();

  // The kind's main text: caption, edit text, selected text.
  virtual Bytes text() const { return {}; }
  virtual void setText(const Bytes&) {}
  // The caption's stretches where the component draws them by layoutCaption();
  // empty for kinds that draw their text otherwise.
  virtual std::vector<CaptionPiece> captionPieces() const { return {}; }

  // Builds the widget; called once by the window right after construction.
  virtual void build(QWidget* parent) = 0;

 protected:
  // Runs the handler bound to `event` in the form, if any.
  void fire(const std::string& event, int argument = 0);
  bool hasHandler(const std::string& event) const;
  void adopt(QWidget* widget, QWidget* parent);  // place, size, name, initial state
  QRect placeInWindow() const;                   // empty without a widget
  void redrawCaptionsOver(const QRect& before) const;
  // The context of the component's own signal connections and event taps.
  // It goes first when the component goes, so that the widget, which goes
  // with its component, calls nothing in it on the way out.
  QObject* hooks() const { return hooks_.get(); }

  QWidget* widget_ = nullptr;

 private:
  std::unique_ptr<QObject> hooks_ = std::make_unique<QObject>();
  QPointer<QWidget> owned_;  // the widget adopt() placed, until it is deleted
  Window& window_;
  const ComponentDef* def_;
  int number_;
  Bytes tag_;
};

// WindowEx: the skinned frame that fills its window: background, title text,
// numbered title-bar buttons, dragging by the frame. Event 2: button n pressed.
class Frame : public Component {
 public:
  using Component::Component;
  void build(QWidget* parent) override;
  Bytes text() const override;
  void setText(const Bytes& title) override;
  void setIcon(const Bytes& iconFileBytes);
  int buttonCount() const;
  void pressButton(int n);  // as a click on title-bar button n
  // The title bar: its height, and whether `object` is the frame or one of its
  // title-bar buttons.
  static int titleBarHeight();
  bool holds(const QObject* object) const;

 private:
  friend class FrameWidget;
  std::vector<std::string> roles_;  // "settings", "minimise", "close" per button number
};

// ButtonEx, SuperbuttonEx, plain Button. Event 0: clicked.
class Button : public Component {
 public:
  using Component::Component;
  void build(QWidget* parent) override;
  Bytes text() const override;
  void setText(const Bytes& caption) override;
  void click();

 private:
  QAbstractButton* button() const;
};

// LabelEx, plain Label, TransparentLabel. Event 4: left button down.
class Label : public Component {
 public:
  using Component::Component;
  void build(QWidget* parent) override;
  Bytes text() const override;
  void setText(const Bytes& caption) override;
  unsigned argb() const { return argb_; }
  void setArgb(unsigned argb);  // the label's fill colour
  void setTextColour(const QColor& colour);
  QColor textColour() const { return textColour_; }  // invalid: the skin's
  void setFont(const QFont& font);
  QFont font() const;
  // The font one part at a time; the other parts stay. A size of 0 or less
  // gives the program's standard height.
  void setFontName(const Bytes& name);
  void setFontSize(int points);
  void setFontBold(bool bold);
  // None for a label that wraps its text (Qt lays that out).
  std::vector<CaptionPiece> captionPieces() const override;

 private:
  QLabel* label() const;
  void restyle();
  unsigned argb_ = 0;
  QColor textColour_;
};

// PictureEx. Event 3: left button down; event 5: double click.
class Picture : public Component {
 public:
  using Component::Component;
  ~Picture() override;
  void build(QWidget* parent) override;
  // Shows the picture held in `bytes` (any format Qt reads, animated GIF
  // included); bytes that are no picture show nothing, and so does a picture
  // that cannot be decoded within the preview's bound on memory. The box is
  // empty until the picture has been decoded on a worker thread, only as far
  // as it shows: shrunk while decoding in a box that fits pictures in, cut to
  // the box's size in one that clips them. An animated picture's frames are
  // decoded there too, each fitted to the box, and played here as they come.
  // A newer picture replaces one still being decoded; the bytes already
  // shown (or on their way) are not decoded again.
  void setPicture(const Bytes& bytes) { setPicture(Bytes(bytes)); }
  void setPicture(Bytes&& bytes);
  const Bytes& picture() const;
  bool isShowingPicture() const;
  // An animated picture's frames are kept once decoded while they fit within
  // a bound on memory; those of a longer one are decoded as they come due,
  // a few ahead of the one shown, from the first again each time through.
  //
  // True while the picture is being decoded (an animated one: until its last
  // frame is, or the first few of one whose frames are not kept).
  bool isDecoding() const { return decode_ != nullptr; }
  // The frames of the animated picture seen so far; 0 for a still one.
  int animationFrames() const;

  struct Decode;
  struct Animation;
  void takeFrames(Decode& from);  // interface thread, from a decode's frames as they come
  struct AnimationEnd {  // Animation is known to picture.cpp only
    void operator()(Animation* a) const;
  };

 private:
  QLabel* label() const;
  void decode();
  void decoded(Decode& done);
  void readAhead();
  void showFrame(size_t frame);
  void nextFrame();
  std::shared_ptr<const Bytes> bytes_;
  bool cut_ = false;  // what shows is the part of a larger picture the box showed
  std::shared_ptr<Decode> decode_;  // the decode under way
  std::unique_ptr<Animation, AnimationEnd> animation_;
};

// EditboxEx, plain EditBox. Event 0: text changed by the user (a handler's
// write raises none); event 4: left button down; event 12: key down (key code);
// event "mousemove": the mouse moved over the box.
class EditBox : public Component {
 public:
  using Component::Component;
  void build(QWidget* parent) override;
  Bytes text() const override;
  void setText(const Bytes& text) override;
  int lineCount() const;
  int lineEnd(int line) const;            // byte position after line's text, -1 outside
  void selectRange(int start, int end);   // byte positions from 0
  Bytes selectedText() const;
  bool isMultiLine() const { return multi_ != nullptr; }

 private:
  QLineEdit* single_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  bool writing_ = false;
};

// ComboboxEx, plain ComboBox. Event 1: selection changed by the user.
class ComboBox : public Component {
 public:
  using Component::Component;
  void build(QWidget* parent) override;
  void appendItem(const Bytes& item);
  int itemCount() const;
  int selected() const;           // 1-based, 0 none
  void select(int item);          // 0 or out of range: none
  Bytes text() const override;    // the selected item's (or typed) text
  void setText(const Bytes& text) override;
  void chooseByUser(int item);    // as the user picking an item

 private:
  QComboBox* combo() const;
};

// ChoiceboxEx (check box), RadiobuttonsEx. Event 0: clicked, after the state changed.
class CheckBox : public Component {
 public:
  using Component::Component;
  void build(QWidget* parent) override;
  Bytes text() const override;
  void setText(const Bytes& caption) override;
  int state() const;              // 1 ticked, 0 not
  void setState(int state);
  bool isTicked() const { return state() == 1; }
  void click();
  std::vector<CaptionPiece> captionPieces() const override;

 private:
  QAbstractButton* box() const;
};

// MinutesboxEx, plain GroupBox.
class GroupBox : public Component {
 public:
  using Component::Component;
  void build(QWidget* parent) override;
  Bytes text() const override;
  void setText(const Bytes& title) override;
};

// SelectthefolderEx: a tab control whose pages hold components. Event 10: page changed.
class TabControl : public Component {
 public:
  using Component::Component;
  void build(QWidget* parent) override;
  int page() const;          // 1-based
  void setPage(int page);
  int pageCount() const;
  QWidget* pageWidget(int page) const;

 private:
  QStackedWidget* stack_ = nullptr;
  QTabBar* bar_ = nullptr;
};

class ProgressBar : public Component {
 public:
  using Component::Component;
  void build(QWidget* parent) override;
};

// Timer: not visible at run time; period 0 is stopped. Event "tick".
class Timer : public Component {
 public:
  using Component::Component;
  ~Timer() override;
  void build(QWidget* parent) override;
  int period() const { return period_; }
  void setPeriod(int milliseconds);
  void tick();  // as if the period ran out now
  void setVisible(bool) override {}

 private:
  std::unique_ptr<QTimer> timer_;
  int period_ = 0;
};

// The common font dialog: not visible; asks for a font and a colour when
// opened. Its values start from the form (font="..." size=points colour=#RRGGBB
// bold= italic= underline= strikeout=) and change only when the user confirms.
class FontDialog : public Component {
 public:
  using Component::Component;
  void build(QWidget*) override;
  void setVisible(bool) override {}
  bool open();  // modal; true when the user confirmed
  QFont font() const { return font_; }
  void setFont(const QFont& font) { font_ = font; }
  Bytes fontName() const;
  int fontSize() const;  // points
  bool isBold() const { return font_.bold(); }
  unsigned colour() const { return colour_; }  // platform colour value, red lowest
  void setColour(unsigned colourValue) { colour_ = colourValue & 0xFFFFFF; }

 private:
  QFont font_;
  unsigned colour_ = 0;
};

// A colour-picker drop-down. Its colour is a platform colour value with red in
// the lowest byte. Event "changed": the user chose a colour.
class ColourPicker : public Component {
 public:
  using Component::Component;
  ~ColourPicker() override;
  void build(QWidget* parent) override;
  unsigned colour() const { return colour_; }
  void setColour(unsigned colourValue);
  void chooseByUser(unsigned colourValue);

 private:
  void showColour();
  void fillPalette(QToolButton* button, QMenu* menu);
  unsigned colour_ = 0;
  std::unique_ptr<QMenu> menu_;
};

// A picture the forms carry (forms/pictures/<file>); empty when missing.
Bytes formPicture(const std::string& file);
// The same decoded, with the reader its file name names (no probing of every
// picture format); a null image when missing.
QImage formImage(const std::string& file);
// The twin of a picture the program draws for itself, drawn at twice the size
// (forms/pictures/<name>@2x.png), shown on screens scaled above 100 %; a null
// image when the picture has none.
std::string twinOf(const std::string& file);
QImage formTwin(const std::string& file);
// The part of a picture within its transparent margins, so that a button
// shows it as large as its place allows.
QRect opaquePart(const QImage& image);

// Creates the component of the kind `def.kind` names; null for an unknown kind.
std::unique_ptr<Component> makeComponent(Window& window, const ComponentDef& def, int number);
bool isKnownKind(const std::string& kind);

// Colour and opacity (0..255) to an ARGB value; the colour's lowest byte is red.
unsigned toArgb(unsigned colour, unsigned opacity);
// A platform colour value (red in the lowest byte) to a QColor and back.
QColor colourFromValue(unsigned value);
unsigned colourToValue(const QColor& colour);

}  // namespace qv

#include "tools/colourpicker/screen_colour.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "app/core/colour_code.h"
#include "app/launcher/program.h"
#include "app/runtime/messages.h"
#include "app/runtime/runtime.h"

namespace qv {

namespace {

constexpr int kSpaceKey = 32;
constexpr int kSamplingPeriod = 300;  // milliseconds
// The label keeps its fill for this one colour (red 255, green 0, blue 255).
constexpr uint32_t kMagenta = 0xFF00FF;

// Timer tick: one sample of the pixel under the cursor. A tick whose grab
// gives nothing leaves the last sample standing.
void SampleScreenColour(Event& e) {
  if (auto colour = colourpicker::screenPixel(Runtime::instance().cursorPosition()))
    colourpicker::showSample(e.window, *colour);
}

// Space starts sampling, or stops it and copies the last sampled code.
void ToggleColourSampling(Event& e) {
  if (e.argument != kSpaceKey) return;
  auto& timer = e.window.get<Timer>("时钟1");
  if (timer.period() == 0) {
    timer.setPeriod(kSamplingPeriod);
    return;
  }
  timer.setPeriod(0);
  setClipboardText(globals().SampledColourCode);
}

}  // namespace

std::optional<uint32_t> colourpicker::pixelValue(const QImage& grabbed) {
  if (grabbed.isNull()) return std::nullopt;
  return colourToValue(grabbed.pixelColor(0, 0));
}

std::optional<uint32_t> colourpicker::screenPixel(QPoint at) {
  QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) return std::nullopt;
  // Window 0 stands for the whole desktop, addressed in desktop coordinates.
  return pixelValue(screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage());
}

void colourpicker::showSample(Window& window, uint32_t colour) {
  const long long red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  const long long value = red + 256 * green + 65536 * blue;
  globals().SampledColourCode = ColourToCode(static_cast<uint32_t>(value));
  auto& label = window.get<Label>("标签1");
  label.setText("\r\n" + globals().SampledColourCode + gbk("\r\nR：") + text::fromInteger(red) + gbk(" G：") +
                text::fromInteger(green) + gbk(" B：") + text::fromInteger(blue) + gbk("\r\n\r\n当前颜色值：") +
                text::fromInteger(value));
  if (value != kMagenta) label.setArgb(toArgb(static_cast<unsigned>(value), 255));
}

void registerScreenColourHandlers(Runtime& rt) {
  rt.addHandler("SampleScreenColour", SampleScreenColour);
  rt.addHandler("ToggleColourSampling", ToggleColourSampling);
}

}  // namespace qv

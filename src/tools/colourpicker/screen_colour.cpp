#include "tools/colourpicker/screen_colour.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "core/colour_code.h"
#include "runtime/program_values.h"
#include "runtime/messages.h"
#include "runtime/runtime.h"
#include "forms/ScreenColourWindow_form.h"
#include "windows/window_state.h"

namespace qv {

namespace {

using Form = form::ScreenColourWindow;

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
  auto& timer = ui<Form>(e.window).timer;
  if (timer.period() == 0) {
    timer.setPeriod(kSamplingPeriod);
    return;
  }
  timer.setPeriod(0);
  setClipboardText(screenColourValues().SampledColourCode);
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

uint32_t colourpicker::sampleTextColour(uint32_t fill) {
  auto linear = [](uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance =
      0.2126 * linear(fill & 0xFF) + 0.7152 * linear((fill >> 8) & 0xFF) + 0.0722 * linear((fill >> 16) & 0xFF);
  // Contrast ratios: (L + 0.05) / 0.05 against black, 1.05 / (L + 0.05) against white.
  const bool black = (luminance + 0.05) * (luminance + 0.05) >= 1.05 * 0.05;
  return black ? 0x000000 : 0xFFFFFF;
}

void colourpicker::showSample(Window& window, uint32_t colour) {
  const long long red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  const long long value = red + 256 * green + 65536 * blue;
  screenColourValues().SampledColourCode = ColourToCode(static_cast<uint32_t>(value));
  auto& label = ui<Form>(window).sample;
  label.setText("\r\n" + screenColourValues().SampledColourCode + gbk("\r\nR：") + text::fromInteger(red) + gbk(" G：") +
                text::fromInteger(green) + gbk(" B：") + text::fromInteger(blue) + gbk("\r\n\r\n当前颜色值：") +
                text::fromInteger(value));
  if (value != kMagenta) {
    label.setArgb(toArgb(static_cast<unsigned>(value), 255));
    label.setTextColour(colourFromValue(sampleTextColour(static_cast<uint32_t>(value))));
  }
}

ScreenColourValues& screenColourValues() { return programValue<ScreenColourValues>(); }

void registerScreenColourHandlers(Runtime& rt) {
  registerState<FormState<Form>>(rt, WindowNumber::ScreenColour);
  rt.addHandler("SampleScreenColour", SampleScreenColour);
  rt.addHandler("ToggleColourSampling", ToggleColourSampling);
}

}  // namespace qv

// The screen colour picker: while sampling runs, every 300 ms it reads the
// screen pixel under the cursor, shows its colour code, channels and value,
// and fills its label with the colour; stopping copies the last code.
#pragma once

#include <QPoint>
#include <cstdint>
#include <optional>

class QImage;

#include "core/text.h"

namespace qv {
class Runtime;
class Window;

// What outlives the window: the last colour sampled, until the program ends.
struct ScreenColourValues {
  Bytes SampledColourCode;
};
ScreenColourValues& screenColourValues();

namespace colourpicker {
// The platform colour value (red in the lowest byte, then green, then blue) of
// the top-left pixel of a grabbed picture; none for an empty picture.
std::optional<uint32_t> pixelValue(const QImage& grabbed);
// The colour value of the screen pixel at a point in desktop coordinates;
// none where no screen is or the screen gives nothing back.
std::optional<uint32_t> screenPixel(QPoint at);
// The colour value of the text written on a sample of colour value `fill`:
// black on light colours, white on dark ones, whichever stands out more by
// the colours' relative luminance.
uint32_t sampleTextColour(uint32_t fill);
// Shows one sample in the picker window: the program-wide sampled code, the
// caption of 标签1 and, unless the colour is pure magenta, its fill and the
// caption's colour for that fill.
void showSample(Window& window, uint32_t colour);
}  // namespace colourpicker

void registerScreenColourHandlers(Runtime& runtime);
}  // namespace qv

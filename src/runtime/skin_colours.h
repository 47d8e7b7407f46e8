// The skin's colours, shared by the style and the few widgets that draw or
// style themselves. Every text on orange uses the deep oranges, which keep
// white captions readable (at least 4.5:1 at rest, 3:1 under the mouse).
#pragma once

#include <QColor>

namespace qv::skin {

inline const QColor kRim(0xF0, 0xC8, 0xA8);          // edges of boxes, tabs and group frames
inline const QColor kOrange(0xFF, 0x6A, 0x00);       // focus rims, ticks, progress
inline const QColor kTextOrange(0xC8, 0x43, 0x00);   // orange behind white text: selections, chosen tabs
inline const QColor kTitleOrange(0xC2, 0x41, 0x00);  // orange text on the window's fill: group titles
inline const QColor kButtonTop(0xCF, 0x4A, 0x04), kButtonBottom(0xC0, 0x40, 0x00);  // a button at rest
inline const QColor kHoverTop(0xD6, 0x52, 0x08), kHoverBottom(0xC8, 0x46, 0x00);    // under the mouse
inline const QColor kPressed(0xB0, 0x3C, 0x00);
// Title bars, from top to bottom, in the family of the launcher's band and the
// frame pictures' bars: the white title reads at 4.5:1 and more.
inline const QColor kBarTop(0xC8, 0x43, 0x00), kBarBottom(0xB4, 0x36, 0x00);
inline const QColor kButtonEdge(0xA8, 0x3A, 0x00);   // button edges, ticked marks' edges
inline const QColor kDisabledFill(0xEF, 0xE7, 0xE0), kDisabledEdge(0xD8, 0xC8, 0xBC);
inline const QColor kDisabledText(0x85, 0x74, 0x68);  // still readable, plainly not active
inline const QColor kTabFill(0xFF, 0xE7, 0xD6);
inline const QColor kMarkRim(0xC8, 0xA8, 0x90);      // an unticked mark's edge
inline const QColor kHoverTint(0xFF, 0xF1, 0xE6);    // a mark or swatch under the mouse
inline const QColor kCloseRed(0xE8, 0x11, 0x23);     // a title bar's close button under the mouse
inline const QColor kClosePressed(0xBA, 0x0E, 0x1C);  // and pressed

}  // namespace qv::skin

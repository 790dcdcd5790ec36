// From the model's twips and colours to pixels on screen, shared by the
// window and the panels so that both round every place the same way.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

#include "controls.h"

class QPainter;

namespace platebreak::frontend {

// Nearest pixel, halves rounded up (towards +infinity): floor(twips / 15 + 0.5).
// Unlike rounding halves away from zero, this moves a control by exactly one
// pixel for every 15 twips on both sides of the origin, so a stone stepping
// through negative places moves as evenly as through positive ones.
int toPixels(float twips);

QPoint pixelPlace(float left, float top);
// A control whose size the model holds in twips (labels, panels, buttons).
QRect pixelRect(float left, float top, float width, float height);
// An image control: its place, and the pixel size of the picture it shows.
QRect imageRect(const Image& image);
QRect labelRect(const Label& label);

// 0x00BBGGRR to a QColor.
QColor toQColor(Colour colour);

// A transparent label: only its text, in its font and colour, broken at word
// boundaries within its rectangle and cut at its edges. `origin` is the pixel
// place of the label's container.
void drawLabel(QPainter& painter, const Label& label, QPoint origin = {});

}  // namespace platebreak::frontend

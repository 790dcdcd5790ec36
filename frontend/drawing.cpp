/*
 * Converts twips to whole pixels through a single rounding function on which the places and label
 * rectangles are built. Image rectangles take only their place from it. Label text is then painted
 * inside such a rectangle, moved by its container's origin.
 */
#include "drawing.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "fonts.h"

namespace platebreak::frontend {

namespace {
// Far beyond any screen, and well inside int: a stone steered a long way off
// stays drawable without overflow.
constexpr double kFarthestPixel = 1.0e6;
}  // namespace

int toPixels(float twips) {
  const double pixels = std::floor(static_cast<double>(twips) / static_cast<double>(kTwipsPerPixel) + 0.5);
  // Clamped while still a double, since casting a value outside int's range is undefined.
  return static_cast<int>(std::clamp(pixels, -kFarthestPixel, kFarthestPixel));
}

QPoint pixelPlace(float left, float top) { return {toPixels(left), toPixels(top)}; }

QRect pixelRect(float left, float top, float width, float height) {
  // Place and size round separately: left 7 and width 7 both give 0, though their sum, 14, would
  // round to 1.
  return {pixelPlace(left, top), QSize(toPixels(width), toPixels(height))};
}

QRect imageRect(const Image& image) {
  const PixelSize size = pictureSize(image.picture);
  return {pixelPlace(image.Left, image.Top), QSize(size.width, size.height)};
}

QRect labelRect(const Label& label) { return pixelRect(label.Left, label.Top, label.Width, label.Height); }

QColor toQColor(Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

void drawLabel(QPainter& painter, const Label& label, QPoint origin) {
  if (label.Caption.empty()) return;
  const QRect rect = labelRect(label).translated(origin);
  painter.save();
  // Narrows a clip the caller may have set; without restore() the next label would be cut to this
  // rectangle too.
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setFont(fontFor(label.font));
  painter.setPen(toQColor(label.ForeColor));
  const int align = (label.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap;
  painter.drawText(rect, align, QString::fromStdString(label.Caption));
  painter.restore();
}

}  // namespace platebreak::frontend

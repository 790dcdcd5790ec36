// From the model's twips and colours to pixels on screen, shared by the
// window and the panels so that both round every place the same way.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <memory>
#include <string>
#include <vector>

#include "controls.h"

class QPainter;
class QTextLayout;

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
// boundaries within its rectangle and cut at its edges, as
// QPainter::drawText(rect, flags, caption) paints it.
//
// The text is laid out once for each caption (and font, size, alignment) and
// drawn from that layout as often as the label is repainted: a plate falling
// behind a label repaints it tick after tick, and laying the text out again
// was most of the cost of such a repaint.
class LabelText {
 public:
  LabelText();
  ~LabelText();
  LabelText(LabelText&&) noexcept;
  LabelText& operator=(LabelText&&) noexcept;

  // `origin` is the pixel place of the label's container.
  void draw(QPainter& painter, const Label& label, QPoint origin = {});

 private:
  void layOut(const Label& label, QSize size);

  std::string caption_;
  Font font_ = Font::None;
  bool centred_ = false;
  QSize size_;
  // Null when the caption needs the painter's own path (text with length
  // variants).
  std::unique_ptr<QTextLayout> layout_;
  std::vector<QPointF> places_;  // each line's, from the label's top-left
};

}  // namespace platebreak::frontend

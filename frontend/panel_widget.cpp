#include "panel_widget.h"

#include <QPainter>

#include "drawing.h"

namespace platebreak::frontend {

namespace {

// The classic desktop scheme's edge colours.
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(64, 64, 64);
const QColor kHighlight(255, 255, 255);
const QColor kLight(192, 192, 192);

// A one-pixel frame just inside `r`: top and left in one colour, bottom and
// right in another.
void drawEdge(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  painter.setPen(topLeft);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(bottomRight);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

PanelWidget::PanelWidget(const PictureBox& model, const QImage& picture, QColor ground,
                         std::span<const Label> labels, QWidget* parent)
    : QWidget(parent), picture_(picture), ground_(ground), labels_(labels), labelTexts_(labels.size()) {
  setGeometry(pixelRect(model.Left, model.Top, model.Width, model.Height));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A picture box takes the focus by Tab and by a click.
  setFocusPolicy(Qt::StrongFocus);
}

QRect PanelWidget::innerRect() const { return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder); }

QPoint PanelWidget::childPlace(float left, float top) const { return innerRect().topLeft() + pixelPlace(left, top); }

void PanelWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect inner = innerRect();
  painter.fillRect(inner, ground_);
  painter.save();
  painter.setClipRect(inner);
  painter.drawImage(inner.topLeft(), picture_);
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    if (labels_[i].Visible) labelTexts_[i].draw(painter, labels_[i], inner.topLeft());
  }
  painter.restore();
  drawEdge(painter, rect(), kShadow, kHighlight);
  drawEdge(painter, rect().adjusted(1, 1, -1, -1), kDarkShadow, kLight);
}

}  // namespace platebreak::frontend

// A picture box used as a panel: a bordered child widget that shows its
// picture at the top-left of its inner area and paints the labels it holds.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <span>
#include <vector>

#include "controls.h"
#include "drawing.h"

namespace platebreak::frontend {

class PanelWidget : public QWidget {
  Q_OBJECT

 public:
  // The classic sunken 3D border of a picture box, two pixels wide: the
  // places of the controls inside a panel count from within it.
  static constexpr int kBorder = 2;

  // `labels` are the panel's labels, painted above its picture in the order
  // given (back first); they must outlive the panel.
  PanelWidget(const PictureBox& model, const QImage& picture, QColor ground, std::span<const Label> labels,
              QWidget* parent);

  // The inner area, inside the border, in the panel's own coordinates.
  QRect innerRect() const;
  // Where a control at (left, top) twips inside the panel lies, in pixels of
  // the panel's own coordinates.
  QPoint childPlace(float left, float top) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QColor ground_;
  std::span<const Label> labels_;
  std::vector<LabelText> labelTexts_;  // one for each label
};

}  // namespace platebreak::frontend

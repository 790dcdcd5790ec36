/*
 * Converts twip positions and colours into pixel rectangles and QColors, and paints label captions
 * from a stored text layout. LabelText::draw compares the label with what the last layOut recorded
 * and lays the text out again only on a difference. layOut leaves either a QTextLayout with one
 * offset per line, or a null layout that sends draw to QPainter::drawText.
 */
#include "drawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QTextLayout>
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
  // Clamped before the cast, because converting a double outside int's range is undefined.
  return static_cast<int>(std::clamp(pixels, -kFarthestPixel, kFarthestPixel));
}

QPoint pixelPlace(float left, float top) { return {toPixels(left), toPixels(top)}; }

QRect pixelRect(float left, float top, float width, float height) {
  // The size is rounded apart from the place, so a moving control never changes its pixel size.
  return {pixelPlace(left, top), QSize(toPixels(width), toPixels(height))};
}

QRect imageRect(const Image& image) {
  const PixelSize size = pictureSize(image.picture);
  return {pixelPlace(image.Left, image.Top), QSize(size.width, size.height)};
}

QRect labelRect(const Label& label) { return pixelRect(label.Left, label.Top, label.Width, label.Height); }

QColor toQColor(Colour colour) {
  // Red is the lowest byte: 0x0080FF gives red 255, green 128, blue 0.
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

namespace {

constexpr QChar kLengthVariantSeparator(0x9C);

int alignment(const Label& label) {
  return (label.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap;
}

}  // namespace

LabelText::LabelText() = default;
LabelText::~LabelText() = default;
LabelText::LabelText(LabelText&&) noexcept = default;
LabelText& LabelText::operator=(LabelText&&) noexcept = default;

// The lines as QPainter::drawText lays out word-wrapped, top-aligned text:
// each line as wide as the rectangle, the next one the font's leading lower,
// rounded up to a whole pixel, none begun below the rectangle, and each
// centred on its own advance.
void LabelText::layOut(const Label& label, QSize size) {
  // Recorded before the early return below, so a caption without a layout is not examined again at
  // each draw.
  caption_ = label.Caption;
  font_ = label.font;
  centred_ = label.centred;
  size_ = size;
  places_.clear();
  QString text = QString::fromStdString(caption_);
  if (text.contains(kLengthVariantSeparator)) {
    layout_.reset();
    return;
  }
  // What drawText makes of line ends and tabs.
  for (QChar& c : text) {
    if (c == u'\r' || c == u'\t') {
      c = u' ';
    } else if (c == u'\n') {
      c = QChar::LineSeparator;
    }
  }
  const QFont font = fontFor(font_);
  layout_ = std::make_unique<QTextLayout>(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  option.setAlignment(Qt::AlignLeft);
  layout_->setTextOption(option);
  layout_->setCacheEnabled(true);
  const qreal leading = QFontMetricsF(font).leading();
  // Cancels the leading added to the first line, which lands at 0. With leading 1.5 and line
  // height 20.2, the second starts at ceil(21.7) = 22.
  qreal height = -leading;
  layout_->beginLayout();
  for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
    line.setLineWidth(size_.width());
    height = std::ceil(height + leading);
    line.setPosition(QPointF(0, height));
    height += line.ascent() + line.descent();
    // Checked after the line is placed, so one that crosses the bottom edge is kept and cut by the
    // clip in draw.
    if (height >= size_.height()) break;
  }
  layout_->endLayout();
  for (int i = 0; i < layout_->lineCount(); ++i) {
    const QTextLine line = layout_->lineAt(i);
    // Only the shift across, since the line holds its own height: width 153 and advance 101 give
    // 26. A line wider than the label gets a negative shift.
    places_.emplace_back(centred_ ? (size_.width() - line.horizontalAdvance()) / 2 : 0.0, 0.0);
  }
}

void LabelText::draw(QPainter& painter, const Label& label, QPoint origin) {
  if (label.Caption.empty()) return;
  const QRect rect = labelRect(label).translated(origin);
  // ForeColor is not compared: the pen is set at every draw, so a new colour needs no new layout.
  if (label.Caption != caption_ || label.font != font_ || label.centred != centred_ || rect.size() != size_) {
    layOut(label, rect.size());
  }
  painter.save();
  // Intersecting keeps the clip the painter already has, such as a partial repaint's region.
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setPen(toQColor(label.ForeColor));
  if (layout_ == nullptr) {
    painter.setFont(fontFor(label.font));
    painter.drawText(rect, alignment(label), QString::fromStdString(label.Caption));
  } else {
    for (int i = 0; i < layout_->lineCount(); ++i) layout_->lineAt(i).draw(&painter, rect.topLeft() + places_[static_cast<std::size_t>(i)]);
  }
  painter.restore();
}

}  // namespace platebreak::frontend

// A label's text drawn from its kept layout paints exactly what
// QPainter::drawText paints for the label's rectangle and flags, for every
// font and alignment, for captions that wrap, break, overflow or carry
// control characters, and again after the caption or size changes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "drawing.h"
#include "fonts.h"

namespace platebreak::testing {
namespace {

using frontend::LabelText;

constexpr int kWidth = 420;
constexpr int kHeight = 120;
constexpr QPoint kOrigin(4, 6);  // a container's place, as a panel gives

Label label(Font font, bool centred, float widthTwips, float heightTwips, std::string caption) {
  Label l;
  l.Left = 150;
  l.Top = 45;
  l.Width = widthTwips;
  l.Height = heightTwips;
  l.font = font;
  l.centred = centred;
  l.ForeColor = 0x000040C0;
  l.Caption = std::move(caption);
  return l;
}

QImage blank() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// The label as the painter draws it itself, laying the text out anew.
QImage byDrawText(const Label& l) {
  QImage image = blank();
  if (l.Caption.empty()) return image;
  QPainter painter(&image);
  const QRect rect = frontend::labelRect(l).translated(kOrigin);
  painter.setClipRect(rect);
  painter.setFont(frontend::fontFor(l.font));
  painter.setPen(frontend::toQColor(l.ForeColor));
  painter.drawText(rect, (l.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromStdString(l.Caption));
  return image;
}

QImage byLabelText(LabelText& text, const Label& l) {
  QImage image = blank();
  QPainter painter(&image);
  text.draw(painter, l, kOrigin);
  return image;
}

struct Case {
  const char* name;
  Label label;
};

class LabelTextPaints : public ::testing::TestWithParam<Case> {};

TEST_P(LabelTextPaints, AsDrawTextDoesTwiceOver) {
  const Label& l = GetParam().label;
  const QImage expected = byDrawText(l);
  LabelText text;
  EXPECT_TRUE(byLabelText(text, l) == expected) << "laid out";
  EXPECT_TRUE(byLabelText(text, l) == expected) << "from the kept layout";
}

// Widths and heights in twips: 2295 x 615 is "残り枚数:"'s label, 5535 x 495
// a ranking row's, 375 x 495 the chain's.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelTextPaints,
    ::testing::Values(
        Case{"Caption", label(Font::F5, false, 2295, 615, "残り枚数:")},
        Case{"Score", label(Font::F5, false, 2655, 615, "37889")},
        Case{"RankRow", label(Font::F3, false, 5535, 495, "1位  HORONEMU      10000")},
        Case{"ChainCentred", label(Font::F4, true, 375, 495, "7")},
        Case{"CentredWiderThanItsLabel", label(Font::F4, true, 375, 495, "12345")},
        Case{"Monospace", label(Font::F1, false, 3000, 615, "ABC abc 123")},
        Case{"MonospaceLarger", label(Font::F2, true, 3000, 900, "ABC abc 123")},
        Case{"DefaultFont", label(Font::None, false, 3000, 615, "START END")},
        Case{"WrapsAtWords", label(Font::F3, false, 2400, 1500, "one two three four five six seven")},
        Case{"CentredWrap", label(Font::F3, true, 2400, 1500, "one two three four five six seven")},
        Case{"WrapsCutAtTheBottom", label(Font::F5, false, 1800, 700, "得点 得点 得点 得点 得点 得点")},
        Case{"OneLongWord", label(Font::F3, false, 1500, 1200, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")},
        Case{"LineBreak", label(Font::F3, false, 4000, 1500, "first\nsecond")},
        Case{"CarriageReturnAndTab", label(Font::F3, false, 4000, 1500, "a\rb\tc")},
        Case{"Ampersand", label(Font::F3, false, 4000, 615, "A&B && C")},
        Case{"LeadingAndTrailingBlanks", label(Font::F3, true, 4000, 615, "   middle   ")},
        Case{"OnlyBlanks", label(Font::F3, true, 4000, 615, "     ")},
        Case{"LengthVariants", label(Font::F3, false, 1500, 615, "a long first variant\xC2\x9Cshort")},
        Case{"NotInTheFont", label(Font::F3, false, 4000, 615, "\xF0\x9F\x98\x80 \xC3\xAB\xC3\x9F")},
        Case{"Empty", label(Font::F5, false, 2295, 615, "")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelTextTest, ANewCaptionOrSizeIsLaidOutAgain) {
  LabelText text;
  Label l = label(Font::F5, false, 2655, 615, "123");
  byLabelText(text, l);
  l.Caption = "45";
  EXPECT_TRUE(byLabelText(text, l) == byDrawText(l)) << "caption";
  l.Width = 600;  // now too narrow for one line of two digits
  l.Caption = "4 5";
  l.Height = 1500;
  EXPECT_TRUE(byLabelText(text, l) == byDrawText(l)) << "size";
  l.font = Font::F3;
  EXPECT_TRUE(byLabelText(text, l) == byDrawText(l)) << "font";
  l.centred = true;
  EXPECT_TRUE(byLabelText(text, l) == byDrawText(l)) << "alignment";
  l.ForeColor = 0x00FF0000;
  EXPECT_TRUE(byLabelText(text, l) == byDrawText(l)) << "colour";
}

}  // namespace
}  // namespace platebreak::testing

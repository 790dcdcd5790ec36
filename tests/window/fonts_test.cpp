// The five fonts: bold, at their pixel sizes, in the installed face that
// stands in for each original face.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QStringList>

#include "fonts.h"

namespace platebreak::testing {
namespace {

using frontend::fontFor;

TEST(FontsTest, EachFontIsBoldAtItsPixelSizeInItsStandInFace) {
  struct Case {
    Font font;
    const char* original;
    const char* standIn;  // Debian's fonts-ipafont-gothic, -mincho and fonts-ipaexfont
    int pixelSize;
  };
  const Case cases[] = {
      {Font::F1, "ＭＳ ゴシック", "IPAGothic", 24},
      {Font::F2, "ＭＳ ゴシック", "IPAGothic", 29},
      {Font::F3, "ＤＦPOP体", "IPAPGothic", 29},
      {Font::F4, "ＤＦ特太ゴシック体", "IPAexGothic", 29},
      {Font::F5, "ＭＳ Ｐ明朝", "IPAPMincho", 37},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standIn);
    const QFont font = fontFor(c.font);
    EXPECT_EQ(font.families().value(0), QString::fromUtf8(c.original));
    EXPECT_EQ(font.pixelSize(), c.pixelSize);
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(QFontInfo(font).family(), c.standIn) << "the face a player sees here";
  }
}

}  // namespace
}  // namespace platebreak::testing

#include "fonts.h"

#include <QStringList>

namespace platebreak::frontend {

namespace {

struct FontSpec {
  QStringList families;  // the original face first, then installed stand-ins
  QFont::StyleHint hint;
  int pixelSize;         // points * 96 / 72, rounded to the nearest pixel
};

FontSpec specFor(Font font) {
  // 18 pt = 24 px, 21.75 pt = 29 px, 27.75 pt = 37 px at 96 dpi.
  switch (font) {
    case Font::F1:
      return {{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), QStringLiteral("monospace")},
              QFont::Monospace, 24};
    case Font::F2:
      return {{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), QStringLiteral("monospace")},
              QFont::Monospace, 29};
    case Font::F3:
      return {{QStringLiteral("ＤＦPOP体"), QStringLiteral("IPAPGothic"), QStringLiteral("sans-serif")},
              QFont::SansSerif, 29};
    case Font::F4:
      return {{QStringLiteral("ＤＦ特太ゴシック体"), QStringLiteral("IPAexGothic"), QStringLiteral("sans-serif")},
              QFont::SansSerif, 29};
    case Font::F5:
      return {{QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"), QStringLiteral("serif")},
              QFont::Serif, 37};
    case Font::None:
      break;
  }
  return {{}, QFont::AnyStyle, 0};
}

}  // namespace

QFont fontFor(Font font) {
  const FontSpec spec = specFor(font);
  QFont result;
  if (spec.pixelSize == 0) return result;  // a control without a font of its own
  result.setFamilies(spec.families);
  result.setStyleHint(spec.hint);
  result.setPixelSize(spec.pixelSize);
  result.setBold(true);
  result.setItalic(false);
  result.setUnderline(false);
  result.setStrikeOut(false);
  return result;
}

}  // namespace platebreak::frontend

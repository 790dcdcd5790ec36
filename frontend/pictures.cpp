#include "pictures.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

#include "platform.h"

namespace platebreak::frontend {

namespace {

// None is left out, so its slot keeps an empty pixmap. A picture missing from this list would stay
// empty too, without an error.
constexpr Picture kAllPictures[] = {Picture::Plate,  Picture::Stone,     Picture::Crack1,   Picture::Crack2,
                                    Picture::Crack3, Picture::NamePanel, Picture::RankPanel};

[[noreturn]] void fail(const QString& message) { throw FatalError(message.toStdString()); }

QImage readPicture(const QString& directory, const QString& name, QSize expected) {
  const QString path = QDir(directory).filePath(name);
  // Every picture is a PNG: naming the format spares loading each of Qt's
  // image plugins to ask whether it reads the file (and the JPEG library).
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  if (image.isNull()) {
    fail(QStringLiteral("Cannot load the picture %1: %2. The game's pictures must lie beside the program.")
             .arg(QDir::toNativeSeparators(path), reader.errorString()));
  }
  if (image.size() != expected) {
    fail(QStringLiteral("The picture %1 is %2 x %3 pixels; the window needs it at %4 x %5.")
             .arg(QDir::toNativeSeparators(path))
             .arg(image.width())
             .arg(image.height())
             .arg(expected.width())
             .arg(expected.height()));
  }
  return image;
}

// The panels' pixels in a byte each, with a palette, where the picture has
// 256 colours or fewer (they have a handful): a quarter of the memory. Only
// the panels, which are large and drawn when shown: an indexed picture is
// converted each time it is drawn, and the plates, the stone and the cracks
// are small and drawn tick after tick.
QImage compact(Picture picture, const QImage& image) {
  if (picture != Picture::NamePanel && picture != Picture::RankPanel) return image;
  QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  return indexed.convertToFormat(image.format()) == image ? indexed : image;
}

}  // namespace

QString Pictures::fileName(Picture picture) {
  switch (picture) {
    case Picture::Plate: return QStringLiteral("plate.png");
    case Picture::Stone: return QStringLiteral("stone.png");
    case Picture::Crack1: return QStringLiteral("crack1.png");
    case Picture::Crack2: return QStringLiteral("crack2.png");
    case Picture::Crack3: return QStringLiteral("crack3.png");
    case Picture::NamePanel: return QStringLiteral("namepanel.png");
    case Picture::RankPanel: return QStringLiteral("rankpanel.png");
    case Picture::None: break;
  }
  return {};
}

Pictures Pictures::load(const QString& directory) {
  Pictures pictures;
  for (const Picture picture : kAllPictures) {
    const PixelSize size = pictureSize(picture);
    pictures.images_[static_cast<std::size_t>(picture)] =
        compact(picture, readPicture(directory, fileName(picture), QSize(size.width, size.height)));
  }
  pictures.icon_.addPixmap(QPixmap::fromImage(readPicture(directory, QStringLiteral("icon32.png"), QSize(32, 32))));
  pictures.icon_.addPixmap(QPixmap::fromImage(readPicture(directory, QStringLiteral("icon16.png"), QSize(16, 16))));
  return pictures;
}

const QImage& Pictures::image(Picture picture) const { return images_[static_cast<std::size_t>(picture)]; }

}  // namespace platebreak::frontend

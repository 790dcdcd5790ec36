// The window's pictures, loaded once from the program's own directory.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <array>

#include "controls.h"

namespace platebreak::frontend {

class Pictures {
 public:
  // Loads every picture and the icon from `directory`. A missing or unreadable
  // file, or one whose size differs from the size the layout needs, throws
  // platebreak::FatalError naming the file: the window cannot be drawn
  // without it.
  static Pictures load(const QString& directory);

  // A picture at its own size; an empty image for None.
  const QImage& image(Picture picture) const;
  const QIcon& icon() const { return icon_; }

  // The file each picture is loaded from, e.g. "plate.png"; empty for None.
  static QString fileName(Picture picture);

 private:
  static constexpr std::size_t kPictures = static_cast<std::size_t>(Picture::RankPanel) + 1;
  std::array<QImage, kPictures> images_;
  QIcon icon_;
};

}  // namespace platebreak::frontend

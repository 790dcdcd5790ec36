// The pictures load from the folder given, and a missing or misdrawn one
// stops the program with a message naming it.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "pictures.h"
#include "platform.h"
#include "window_fixture.h"

namespace platebreak::testing {
namespace {

// An empty result means the load succeeded. The callers search the text for a file name, so a load
// that wrongly succeeds fails their checks too. Only FatalError is caught; another exception goes
// on to GoogleTest and fails the test.
std::string loadError(const QString& folder) {
  try {
    Pictures::load(folder);
  } catch (const FatalError& error) {
    return error.what();
  }
  return {};
}

TEST(PicturesTest, EveryPictureLoadsAtItsOwnSize) {
  QTemporaryDir folder;
  writeTestPictures(folder.path());
  const Pictures pictures = Pictures::load(folder.path());
  for (const Picture picture : kTestPictures) {
    const PixelSize size = pictureSize(picture);
    EXPECT_EQ(pictures.image(picture).size(), QSize(size.width, size.height))
        << Pictures::fileName(picture).toStdString();
  }
  const QList<QSize> iconSizes = pictures.icon().availableSizes();
  EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));
  EXPECT_TRUE(iconSizes.contains(QSize(16, 16)));
}

// Pictures of few colours are held with a palette: the pixels must stay
// exactly those of the file, with few colours or many.
TEST(PicturesTest, EveryPictureKeepsItsPixelsExactly) {
  QTemporaryDir folder;
  writeTestPictures(folder.path());
  // Overwrites one picture's file with a pattern of the given number of colours and returns the
  // same pixels for comparison.
  const auto drawn = [&](Picture picture, int colours) {
    const PixelSize size = pictureSize(picture);
    QImage image(size.width, size.height, QImage::Format_RGB32);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const int c = (x + y * size.width) % colours;
        // Blue rises by 40 for every 256 colours, which keeps colours past the first 256 distinct:
        // 0 gives (0, 0, 0) and 256 gives (0, 0, 40).
        image.setPixel(x, y, qRgb(c % 256, (c * 7) % 256, c / 256 * 40));
      }
    }
    image.save(folder.filePath(Pictures::fileName(picture)));
    return image;
  };
  // An 8-bit palette holds at most 256 colours, so 256 and 257 test both sides of that limit.
  const struct {
    Picture picture;
    int colours;
  } cases[] = {{Picture::RankPanel, 6}, {Picture::NamePanel, 256}, {Picture::Crack3, 257}, {Picture::Plate, 1000}};
  std::vector<QImage> expected;
  // All files must be redrawn before the load below reads them.
  for (const auto& c : cases) expected.push_back(drawn(c.picture, c.colours));
  const Pictures pictures = Pictures::load(folder.path());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(Pictures::fileName(cases[i].picture).toStdString());
    // QImage's comparison fails for differing formats even when the pixels agree, so a picture
    // held with a palette is converted first.
    EXPECT_EQ(pictures.image(cases[i].picture).convertToFormat(QImage::Format_RGB32), expected[i]);
  }
}

TEST(PicturesTest, AMissingPictureIsAFatalErrorNamingTheFile) {
  for (const QString name : {"plate.png", "rankpanel.png", "icon16.png"}) {
    SCOPED_TRACE(name.toStdString());
    QTemporaryDir folder;
    writeTestPictures(folder.path(), name);
    const std::string message = loadError(folder.path());
    // The message must hold the full path, not just the name, so that it shows which folder was
    // searched.
    EXPECT_NE(message.find((folder.path() + "/" + name).toStdString()), std::string::npos) << message;
  }
}

TEST(PicturesTest, APictureOfTheWrongSizeIsAFatalErrorGivingBothSizes) {
  QTemporaryDir folder;
  writeTestPictures(folder.path());
  // Both sides differ from the stone's 36 x 29, and the file is otherwise a valid picture, so only
  // the size check can refuse it.
  QImage wrong(60, 20, QImage::Format_RGB32);
  wrong.fill(Qt::gray);
  wrong.save(folder.filePath("stone.png"));
  const std::string message = loadError(folder.path());
  EXPECT_NE(message.find("stone.png"), std::string::npos) << message;
  EXPECT_NE(message.find("60 x 20"), std::string::npos) << message;
  EXPECT_NE(message.find("36 x 29"), std::string::npos) << message;
}

TEST(PicturesTest, AFileThatIsNoPictureIsAFatalError) {
  QTemporaryDir folder;
  writeTestPictures(folder.path());
  QFile file(folder.filePath("crack2.png"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  // Closing writes out the buffered bytes, so the load finds the bad content and not an empty
  // file.
  file.close();
  EXPECT_NE(loadError(folder.path()).find("crack2.png"), std::string::npos);
}

}  // namespace
}  // namespace platebreak::testing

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

// Gives the text of the FatalError, or an empty string when the load succeeds. Searching an empty
// string for a file name finds nothing, so a load that wrongly succeeds fails the calling test.
// Any other kind of exception passes through.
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
    EXPECT_EQ(pictures.pixmap(picture).size(), QSize(size.width, size.height))
        << Pictures::fileName(picture).toStdString();
  }
  const QList<QSize> iconSizes = pictures.icon().availableSizes();
  // One icon has to carry both sizes, which the fixture writes as two separate files.
  EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));
  EXPECT_TRUE(iconSizes.contains(QSize(16, 16)));
}

TEST(PicturesTest, AMissingPictureIsAFatalErrorNamingTheFile) {
  for (const QString name : {"plate.png", "rankpanel.png", "icon16.png"}) {
    SCOPED_TRACE(name.toStdString());
    // Each pass needs a folder of its own: in a shared one, the first pass would already have
    // written rankpanel.png and the second would find nothing missing.
    QTemporaryDir folder;
    writeTestPictures(folder.path(), name);
    const std::string message = loadError(folder.path());
    EXPECT_NE(message.find((folder.path() + "/" + name).toStdString()), std::string::npos) << message;
  }
}

TEST(PicturesTest, APictureOfTheWrongSizeIsAFatalErrorGivingBothSizes) {
  QTemporaryDir folder;
  writeTestPictures(folder.path());
  // Overwrites the valid stone.png, so the stone is the only picture with a wrong size and the
  // message must give both 60 x 20 and the expected 36 x 29.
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
  // WriteOnly truncates the valid picture written just before, so only the text below remains in
  // the file.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  // Closing flushes the buffered bytes; without it the load could read the file while it is still
  // empty.
  file.close();
  EXPECT_NE(loadError(folder.path()).find("crack2.png"), std::string::npos);
}

}  // namespace
}  // namespace platebreak::testing

// Which control lies in front where two overlap, read from a grabbed image of
// the window: every test picture is one flat colour.
#include "drawing.h"
#include "window_fixture.h"

namespace platebreak::testing {
namespace {

using frontend::imageRect;
using frontend::labelRect;
using frontend::toQColor;

class StackingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Holds both timers, so the controls stay where a test puts them until the image is grabbed.
    start();
  }
  // Paints and grabs the whole window on each call, so it shows the latest change; tests that
  // count many pixels grab once and reuse the image.
  QColor at(int x, int y) const { return grab().pixelColor(x, y); }
};

TEST_F(StackingTest, TheStonePassesInFrontOfPlates0To4AndBehindPlates5To7) {
  for (int column = 0; column < kPlates; ++column) {
    SCOPED_TRACE(column);
    change([&] {
      // Clears the plate of the previous pass, so only the column under test stands at the stone.
      // Positions are in units of 15 to the pixel: 1500 is y 100 and 1575 is y 105.
      for (auto& plate : form.Image1) plate.Top = kParkedTop;
      form.Image1[column].Top = 1500;
      form.Image2.Left = form.Image1[column].Left + 150;
      form.Image2.Top = 1575;
    });
    // Plate at x 40 + 72 column, y 100; the stone 10 pixels right, 5 down.
    const QColor front = column <= 4 ? testColour(Picture::Stone) : testColour(Picture::Plate);
    // This point lies in both pictures: the stone spans 10 to 45 pixels from the plate's left edge
    // and starts at y 105, and the plate ends at y 120.
    EXPECT_EQ(at(imageRect(form.Image1[column]).left() + 20, 110), front);
    // Beyond the plate the stone shows in any case.
    EXPECT_EQ(at(imageRect(form.Image2).left() + 10, 125), testColour(Picture::Stone));
  }
}

TEST_F(StackingTest, AGrownPlateLiesBehindItsRightNeighbourButPlate6InFrontOf7) {
  // The last plate has no right neighbour, so the loop stops one short of it.
  for (int column = 0; column < kPlates - 1; ++column) {
    SCOPED_TRACE(column);
    change([&] {
      for (int i = 0; i < kPlates; ++i) {
        form.Image1[i].Top = 1500;
        // Gives every plate its whole picture back; otherwise the crack set in the previous pass
        // would stay and cover the wrong places.
        form.Image1[i].setPictureFrom(form.Image1[8]);
      }
      form.Image1[column].setPictureFrom(form.Image5);
    });
    // The crack picture spans 98 pixels from x 40 + 72 column and reaches
    // 8 pixels into its neighbour, which begins 72 pixels further right.
    const int overlapX = imageRect(form.Image1[column + 1]).left() + 8;
    const QColor front = column == 6 ? testColour(Picture::Crack3) : testColour(Picture::Plate);
    EXPECT_EQ(at(overlapX, 105), front);
    // The neighbour ends at y 120, so at y 130 only the crack picture can show, which proves that
    // it really reaches this column.
    EXPECT_EQ(at(overlapX, 130), testColour(Picture::Crack3)) << "below the neighbour the crack shows";
  }
}

TEST_F(StackingTest, AHeadingOverAPlateShowsThePlateAroundItsLetters) {
  change([&] { form.Image1[4].Top = 225; });  // x 328 to 394, y 15 to 35, under "残り枚数:"
  const QImage image = grab();
  const QRect overlap = imageRect(form.Image1[4]).intersected(labelRect(form.Label2));
  // With an empty overlap every count would be 0, and the check for white would pass without
  // testing anything.
  ASSERT_FALSE(overlap.isEmpty());
  const int plate = countPixels(image, overlap, testColour(Picture::Plate));
  const int letters = countPixels(image, overlap, QColor(Qt::black));
  EXPECT_GT(plate, overlap.width() * overlap.height() / 3) << "the label is transparent";
  EXPECT_GT(letters, 0) << "the letters lie in front of the plate";
  // The plate picture fills its rectangle with one colour, so white in the overlap could come only
  // from a ground painted by the label.
  EXPECT_EQ(countPixels(image, overlap, QColor(Qt::white)), 0) << "no ground of the label's own";
}

TEST_F(StackingTest, TheChainLabelLiesInFrontOfThePlateInItsColour) {
  change([&] {
    form.Image1[7].Top = 1500;
    form.Label6.Left = form.Image1[7].Left;
    form.Label6.Top = form.Image1[7].Top;
    // GCC 12 at -O3 warns falsely (-Wrestrict) when a literal is assigned
    // here; a string built first is moved in.
    form.Label6.Caption = std::string("8");
    form.Label6.ForeColor = 0x000000FF;
    form.Label6.Visible = true;
  });
  const QImage image = grab();
  const QRect overlap = imageRect(form.Image1[7]).intersected(labelRect(form.Label6));
  EXPECT_GT(countPixels(image, overlap, QColor(255, 0, 0)), 0);
  EXPECT_GT(countPixels(image, overlap, testColour(Picture::Plate)), 0);

  change([&] { form.Label6.Visible = false; });
  EXPECT_EQ(countPixels(grab(), overlap, QColor(255, 0, 0)), 0) << "a hidden label draws nothing";
}

TEST_F(StackingTest, ACaptionWiderThanItsLabelIsCutAtItsEdges) {
  // Thirteen digits need more than the label's 64 pixels, so an uncut caption would run past its
  // edge.
  change([&] { form.Label3.Caption = "1234567890123"; });
  const QImage image = grab();
  const QRect label = labelRect(form.Label3);  // 448 to 512, 8 to 48
  // Makes sure digits were drawn at all; an empty label would pass the two checks below.
  EXPECT_GT(countPixels(image, label, QColor(Qt::black)), 0);
  // QRect::right() is the last column inside the label, so the area starts one further and runs to
  // the window's edge over its full height.
  const QRect beyond(label.right() + 1, 0, image.width() - label.right() - 1, image.height());
  EXPECT_EQ(countPixels(image, beyond, QColor(Qt::white)), beyond.width() * beyond.height());
  // Catches a caption that wraps onto a second line instead of being cut.
  const QRect below(label.left(), label.bottom() + 1, label.width(), 60);
  EXPECT_EQ(countPixels(image, below, QColor(Qt::white)), below.width() * below.height());
}

TEST_F(StackingTest, PanelsCoverThePlayfieldAndTheRankingPanelCoversTheNameEntryPanel) {
  change([&] {
    form.Image1[3].Top = 1500;  // x 256, y 100: under both panels
    form.Picture1.Visible = true;
  });
  EXPECT_EQ(at(260, 105), testColour(Picture::NamePanel));

  // The name entry panel stays visible here, so the stacking order alone has to hide it.
  change([&] { form.Picture2.Visible = true; });
  EXPECT_EQ(at(260, 105), testColour(Picture::RankPanel));
  const QImage image = grab();
  // Counts over the whole window because the name picture reaches x 460 while the ranking picture
  // ends at x 421; the ranking panel's own ground must cover the rest.
  EXPECT_EQ(countPixels(image, image.rect(), testColour(Picture::NamePanel)), 0)
      << "the ranking panel hides all of the name entry panel";
}

TEST_F(StackingTest, APanelShowsItsPictureAtTheTopLeftOfItsInnerAreaOnItsGround) {
  change([&] {
    form.Picture1.Visible = true;
  });
  // Picture1 at 176, 80: a sunken 2-pixel border, then the 283 x 200 picture,
  // cut at the inner area's bottom; the grey ground right of it.
  EXPECT_EQ(at(176, 150), QColor(128, 128, 128));
  EXPECT_EQ(at(177, 150), QColor(64, 64, 64));
  EXPECT_EQ(at(178, 82), testColour(Picture::NamePanel));
  // 282 is the last column of the 283-pixel picture, and the next check reads the first column
  // beyond it. The two together pin the picture's width and place.
  EXPECT_EQ(at(178 + 282, 82 + 196), testColour(Picture::NamePanel));
  EXPECT_EQ(at(178 + 283, 100), QColor(192, 192, 192));
  EXPECT_EQ(at(464, 150), QColor(255, 255, 255)) << "the border's lit edge";

  change([&] {
    form.Picture1.Visible = false;
    form.Picture2.Visible = true;
  });
  // Picture2 at 112, 16: the 308 x 373 picture from 114, 18; white beyond it.
  EXPECT_EQ(at(114, 18), testColour(Picture::RankPanel));
  // Row 372 is the last of the 373 rows; the final check reads the first row below the picture.
  EXPECT_EQ(at(120, 18 + 372), testColour(Picture::RankPanel)) << "left of the buttons, below the rows";
  EXPECT_EQ(at(114 + 308, 50), QColor(Qt::white));
  EXPECT_EQ(at(200, 18 + 373), QColor(Qt::white));
}

TEST_F(StackingTest, TheRankingRowsShowInTheirOwnColours) {
  change([&] {
    for (auto& row : form.Label5) row.Caption = "MMMM";
    form.Picture2.Visible = true;
  });
  const QImage image = grab();
  // The row labels are placed relative to the panel's inner area, so the panel's corner plus its
  // 2-pixel border, 114, 18 in the window, is added before reading the window image.
  const QPoint inner = window->picture2()->geometry().topLeft() + QPoint(2, 2);
  for (int i = 0; i < kRankRows; ++i) {
    SCOPED_TRACE(i);
    const QRect row = labelRect(form.Label5[i]).translated(inner);
    // Only pixels of exactly the row's colour count; blended edges of the letters do not.
    EXPECT_GT(countPixels(image, row, toQColor(kRankRowColours[i])), 0);
    EXPECT_GT(countPixels(image, row, testColour(Picture::RankPanel)), 0) << "rows are transparent";
  }
}

}  // namespace
}  // namespace platebreak::testing

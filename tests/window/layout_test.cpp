// The window's size and frame, the place and size in pixels of every control,
// and what shows when the window opens.
#include <QPushButton>

#include "drawing.h"
#include "name_box.h"
#include "panel_widget.h"
#include "window_fixture.h"

namespace platebreak::testing {
namespace {

using frontend::imageRect;
using frontend::labelRect;
using frontend::toPixels;

// Fifteen twips make a pixel, so the window's 9465 twips give 631 and the parked plates' -1000
// give -66.7, which rounds to -67.
TEST(TwipsToPixels, RoundsToTheNearestPixelWithHalvesUp) {
  struct Case {
    float twips;
    int pixels;
  };
  // The negative halves tell rounding up from rounding away from zero: -22.5 twips are -1.5 pixels
  // and must become -1, not -2. The values just beside a half, 7.4 and -7.6, pin the step from the
  // other side.
  const Case cases[] = {
      {0, 0},     {15, 1},    {7.4f, 0},  {7.5f, 1},    {-7.5f, 0},   {-7.6f, -1}, {22.5f, 2},
      {-22.5f, -1}, {-100, -7}, {-240, -16}, {-1000, -67}, {9465, 631}, {6435, 429},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toPixels(c.twips), c.pixels) << c.twips << " twips";
  }
}

// A control must move evenly as it crosses the playfield's top or left edge. A conversion that
// added a half and then cut toward zero would give 0 for both -20 and -5 twips, where these must
// come out one pixel apart, as -1 and 0.
TEST(TwipsToPixels, FifteenTwipsAreOnePixelOnBothSidesOfTheOrigin) {
  for (int twips = -3000; twips <= 3000; ++twips) {
    const float t = static_cast<float>(twips);
    // ASSERT ends the test at the first bad value, so a wrong rounding does not report thousands
    // of failures.
    ASSERT_EQ(toPixels(t + 15), toPixels(t) + 1) << twips << " twips";
  }
}

class LayoutTest : public WindowTest {};

TEST_F(LayoutTest, TheWindowIsAFixedFrameAroundA631By429Playfield) {
  start();
  EXPECT_EQ(window->size(), QSize(631, 429));
  // Equal minimum and maximum sizes are what fix a Qt window's size; the flags below only settle
  // its title bar buttons.
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the window cannot be resized";
  EXPECT_EQ(window->windowTitle(), "Form1");
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(window->windowState(), Qt::WindowNoState);
  // Offscreen there is no frame: where the frame lands is seen under a real
  // window manager, in the end-to-end test window_manager.sh.
  EXPECT_FALSE(window->windowIcon().isNull());
}

// QWidget::geometry() counts from the parent's corner, so these rectangles hold only together with
// the parent checks further down: a button moved to another parent could keep its numbers and
// still land elsewhere on the window.
TEST_F(LayoutTest, EveryWidgetStandsAtItsPixelPlace) {
  struct Case {
    const char* name;
    QWidget* widget;
    QRect inParent;  // pixels, within the window or within the panel
  };
  // Inside a panel a control's place counts from within the panel's 2-pixel
  // border: Text1 at 480, 720 twips is at 2 + 32, 2 + 48.
  const Case cases[] = {
      {"Picture1", window->picture1(), {176, 80, 289, 201}},
      {"Picture2", window->picture2(), {112, 16, 401, 401}},
      {"Text1", window->text1(), {34, 50, 201, 41}},
      {"Command1", window->command1(), {170, 122, 73, 25}},
      {"Command2", window->command2(), {194, 362, 89, 25}},
      {"Command3", window->command3(), {298, 362, 89, 25}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.widget->geometry(), c.inParent) << c.name;
  }
  EXPECT_EQ(window->text1()->parentWidget(), window->picture1());
  EXPECT_EQ(window->command1()->parentWidget(), window->picture1());
  EXPECT_EQ(window->command2()->parentWidget(), window->picture2());
  EXPECT_EQ(window->command3()->parentWidget(), window->picture2());
  // The border takes 2 pixels on each side, so the inner area is 4 less both ways: 289 x 201
  // leaves 285 x 197.
  EXPECT_EQ(window->picture1()->innerRect(), QRect(2, 2, 285, 197));
  EXPECT_EQ(window->picture2()->innerRect(), QRect(2, 2, 397, 397));
}

TEST_F(LayoutTest, ButtonsAndTheNameBoxTakeTheirCaptionsAndFonts) {
  EXPECT_EQ(window->command1()->text(), "OK");
  EXPECT_EQ(window->command2()->text(), "START");
  EXPECT_EQ(window->command3()->text(), "END");
  for (QPushButton* button : {window->command1(), window->command2(), window->command3()}) {
    // pixelSize() gives -1 for a font whose size was set in points, so this also requires the size
    // to be set in pixels, which keeps it independent of the screen's resolution.
    EXPECT_EQ(button->font().pixelSize(), 24) << button->text().toStdString();
    EXPECT_TRUE(button->font().bold());
    EXPECT_TRUE(button->autoDefault()) << "Enter on a focused button clicks it";
    EXPECT_FALSE(button->isDefault()) << "no button is the window's default button";
  }
  EXPECT_EQ(window->text1()->font().pixelSize(), 29);
  EXPECT_TRUE(window->text1()->font().bold());
  // Base is the palette role Qt uses for the ground behind text being entered.
  EXPECT_EQ(window->text1()->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_TRUE(window->text1()->text().isEmpty());
}

TEST_F(LayoutTest, PaintedControlsTakeTheirPixelRectangles) {
  start();
  struct Case {
    const char* name;
    QRect rect;
    QRect expected;
  };
  // Plates stand 72 pixels apart, so column 3 is at 40 + 3 * 72 = 256. Ranking rows stand 32 apart
  // but are 33 high, so neighbours share one pixel line. The Label5 places count from within the
  // ranking panel's border, the others from the window.
  const Case cases[] = {
      // Parked by the Load, 1000 twips above the playfield: -66.7 pixels.
      {"Image1(0)", imageRect(form.Image1[0]), {40, -67, 67, 21}},
      {"Image1(3)", imageRect(form.Image1[3]), {256, -67, 67, 21}},
      {"Image1(7)", imageRect(form.Image1[7]), {544, -67, 67, 21}},
      {"Image1(8)", imageRect(form.Image1[8]), {8, 88, 67, 21}},
      {"Image2", imageRect(form.Image2), {-16, 200, 36, 29}},
      {"Image3", imageRect(form.Image3), {8, 40, 79, 44}},
      {"Image4", imageRect(form.Image4), {88, 32, 82, 57}},
      {"Image5", imageRect(form.Image5), {176, 32, 98, 67}},
      {"Label1", labelRect(form.Label1), {96, 8, 177, 41}},
      {"Label2", labelRect(form.Label2), {296, 8, 153, 41}},
      {"Label3", labelRect(form.Label3), {448, 8, 65, 41}},
      {"Label4", labelRect(form.Label4), {8, 8, 97, 41}},
      {"Label6", labelRect(form.Label6), {536, 176, 25, 33}},
      {"Label5(0)", labelRect(form.Label5[0]), {16, 40, 369, 33}},
      {"Label5(9)", labelRect(form.Label5[9]), {16, 328, 369, 33}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rect, c.expected) << c.name;
  }
}

TEST_F(LayoutTest, ACrackedPlateGrowsRightAndDownFromItsCorner) {
  form.Image1[2].Top = 1500;
  struct Case {
    const Image* from;
    QSize size;
  };
  // The four pictures go onto the same plate in turn, and the last is the plain plate again, so
  // the size must also shrink back from 98 x 67 to 67 x 21. The corner stays at 184, 100, from 40
  // + 2 * 72 and 1500 / 15.
  const Case cases[] = {
      {&form.Image3, {79, 44}}, {&form.Image4, {82, 57}}, {&form.Image5, {98, 67}}, {&form.Image1[8], {67, 21}}};
  for (const auto& c : cases) {
    form.Image1[2].setPictureFrom(*c.from);
    EXPECT_EQ(imageRect(form.Image1[2]), QRect(QPoint(184, 100), c.size));
  }
}

TEST_F(LayoutTest, WhenTheWindowOpensOnlyTheHeadingsAndPartOfTheStoneShow) {
  start();
  const QImage image = grab();
  // Zero over the whole image covers both the parked plates, whose 21 rows from -67 end above the
  // window, and Image1(8), which has a place inside it and must be hidden.
  EXPECT_EQ(countPixels(image, image.rect(), testColour(Picture::Plate)), 0) << "no plate shows";
  EXPECT_FALSE(window->picture1()->isVisible());
  EXPECT_FALSE(window->picture2()->isVisible());
  EXPECT_EQ(countPixels(image, image.rect(), testColour(Picture::NamePanel)), 0);
  EXPECT_EQ(countPixels(image, image.rect(), testColour(Picture::RankPanel)), 0);

  // The stone's left 16 pixels lie beyond the left edge: 20 of its 36 show.
  const QColor stone = testColour(Picture::Stone);
  // The strip runs the full width of the window, so an exact count also rules out stone pixels
  // anywhere else in those rows.
  EXPECT_EQ(countPixels(image, QRect(0, 200, 631, 29), stone), 20 * 29);
  EXPECT_EQ(image.pixelColor(19, 210), stone);
  EXPECT_EQ(image.pixelColor(20, 210), QColor(Qt::white));

  // The headings show; the score and plates-left labels are empty until the
  // first tick, and the hidden pictures never show.
  const QColor black(Qt::black);
  // How many pixels the letters cover depends on the font, so only their presence is checked.
  EXPECT_GT(countPixels(image, labelRect(form.Label4), black), 0);
  EXPECT_GT(countPixels(image, labelRect(form.Label2), black), 0);
  // Label4 reaches x 104, over the left end of Label1, so the counted area starts at 106 and runs
  // to Label1's right edge at 272.
  EXPECT_EQ(countPixels(image, QRect(106, 8, 167, 41), QColor(Qt::white)), 167 * 41) << "Label1 beside the heading";
  EXPECT_EQ(countPixels(image, QRect(450, 8, 63, 41), QColor(Qt::white)), 63 * 41) << "Label3 beside the heading";
  // Rows 50 to 199 lie between the headings, which end at row 48, and the stone, which starts at
  // row 200, so nothing visible may fall in them.
  EXPECT_EQ(countPixels(image, QRect(0, 50, 631, 150), QColor(Qt::white)), 631 * 150)
      << "Image1(8), Image3, Image4 and Image5 stay hidden";
}

}  // namespace
}  // namespace platebreak::testing

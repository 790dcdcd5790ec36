// The design-time values of every control: what the window holds when it is
// created, before the Load handler runs.
#include "form1.h"

namespace platebreak {

namespace {

// Alignment, colour and visibility keep the struct's defaults: left-aligned, black, shown.
Label label(float left, float top, float width, float height, std::string caption, Font font) {
  Label l;
  l.Left = left;
  l.Top = top;
  l.Width = width;
  l.Height = height;
  l.Caption = std::move(caption);
  l.font = font;
  return l;
}

// Takes no size, because an image's width and height follow from its picture.
Image image(float left, float top, Picture picture, bool visible) {
  Image i;
  i.Left = left;
  i.Top = top;
  i.picture = picture;
  i.Visible = visible;
  return i;
}

CommandButton button(float left, float top, float width, float height, std::string caption) {
  CommandButton b;
  b.Left = left;
  b.Top = top;
  b.Width = width;
  b.Height = height;
  b.Caption = std::move(caption);
  b.font = Font::F1;
  return b;
}

// Panels start hidden, and so does everything they hold.
PictureBox panel(float left, float top, float width, float height, Picture picture) {
  PictureBox p;
  p.Left = left;
  p.Top = top;
  p.Width = width;
  p.Height = height;
  p.picture = picture;
  p.Visible = false;
  return p;
}

}  // namespace

// Only the reference is kept, so the platform must outlive the form.
Form1::Form1(Platform& platform) : platform_(platform) {
  for (int i = 0; i < kPlates; ++i) {
    // Lefts run from 600 for column 0 to 600 + 1080 * 7 = 8160 for column 7.
    Image1[i] = image(kPlateColumnLeft + kPlateColumnStep * static_cast<float>(i), 0, Picture::Plate, true);
  }
  // Index 8 lies past the kPlates columns, so per-column arrays such as speed have no entry for
  // it.
  Image1[8] = image(120, 1320, Picture::Plate, false);
  // The stone is 540 twips wide, so at -240 its left 16 pixels lie outside the window and 20 show.
  Image2 = image(-240, 3000, Picture::Stone, true);
  Image3 = image(120, 600, Picture::Crack1, false);
  Image4 = image(1320, 480, Picture::Crack2, false);
  Image5 = image(2640, 480, Picture::Crack3, false);

  Label1 = label(1440, 120, 2655, 615, "", Font::F5);
  Label2 = label(4440, 120, 2295, 615, "残り枚数:", Font::F5);
  Label3 = label(6720, 120, 975, 615, "", Font::F5);
  Label4 = label(120, 120, 1455, 615, "得点:", Font::F5);
  Label6 = label(8040, 2640, 375, 495, "1", Font::F4);
  Label6.ForeColor = 0x000040C0;
  Label6.centred = true;
  Label6.Visible = false;

  for (int i = 0; i < kRankRows; ++i) {
    // Rows are 480 apart but 495 high, so neighbours overlap by one pixel; row 9 starts at 4920.
    Label5[i] = label(240, 600 + 480 * static_cast<float>(i), 5535, 495, "Label5", Font::F3);
    Label5[i].ForeColor = kRankRowColours[i];
  }

  Picture1 = panel(2640, 1200, 4335, 3015, Picture::NamePanel);
  Picture2 = panel(1680, 240, 6015, 6015, Picture::RankPanel);

  // Places of controls inside a panel count from the panel's inner corner, not the window's: this
  // box is 480 twips into Picture1, which itself starts at 2640.
  Text1.Left = 480;
  Text1.Top = 720;
  Text1.Width = 3015;
  Text1.Height = 615;
  Text1.font = Font::F2;

  Command1 = button(2520, 1800, 1095, 375, "OK");
  Command2 = button(2880, 5400, 1335, 375, "START");
  Command3 = button(4440, 5400, 1335, 375, "END");

  MMControl1.Left = 120;
  MMControl1.Top = 3600;
  MMControl1.Width = 3540;
  MMControl1.Height = 330;
  MMControl1.Visible = false;

  // Timer2 ticks ten times for each tick of Timer1.
  Timer1.Interval = 500;
  Timer2.Interval = 50;
}

}  // namespace platebreak

// The controls of the window as plain data. The front end draws them; the
// rules read and set them. Places and sizes are twips (15 to a pixel), held in
// single precision exactly as the rules compute them; a view divides by 15.
#pragma once

#include <cstdint>
#include <string>

namespace platebreak {

inline constexpr float kTwipsPerPixel = 15.0f;

// Colours are 0x00BBGGRR.
using Colour = std::uint32_t;
// The toolkit's default text colour (the classic scheme's black).
inline constexpr Colour kDefaultTextColour = 0x00000000;

// The pictures that image controls and panels show. Each has a fixed size in
// pixels; an image control takes the size of the picture it shows.
enum class Picture : std::uint8_t {
  None,
  Plate,      // 67 x 21, the whole plate
  Stone,      // 36 x 29
  Crack1,     // 79 x 44
  Crack2,     // 82 x 57
  Crack3,     // 98 x 67
  NamePanel,  // 283 x 200
  RankPanel,  // 308 x 373
};

struct PixelSize {
  int width = 0;
  int height = 0;
};

constexpr PixelSize pictureSize(Picture picture) {
  switch (picture) {
    case Picture::Plate: return {67, 21};
    case Picture::Stone: return {36, 29};
    case Picture::Crack1: return {79, 44};
    case Picture::Crack2: return {82, 57};
    case Picture::Crack3: return {98, 67};
    case Picture::NamePanel: return {283, 200};
    case Picture::RankPanel: return {308, 373};
    case Picture::None: break;
  }
  return {0, 0};
}

// The five fonts of the window, all bold. Sizes are points at 96 dpi.
enum class Font : std::uint8_t { None = 0, F1 = 1, F2 = 2, F3 = 3, F4 = 4, F5 = 5 };

// An image control: shows its picture at the picture's own size.
struct Image {
  float Left = 0;  // twips, single precision
  float Top = 0;   // twips, single precision
  Picture picture = Picture::None;
  bool Visible = true;

  // Copying a picture keeps the top-left corner where it is.
  void setPictureFrom(const Image& other) { picture = other.picture; }
  float Width() const { return static_cast<float>(pictureSize(picture).width) * kTwipsPerPixel; }
  float Height() const { return static_cast<float>(pictureSize(picture).height) * kTwipsPerPixel; }
};

// A transparent label: draws only its text, left-aligned unless centred.
struct Label {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  std::string Caption;  // UTF-8
  Colour ForeColor = kDefaultTextColour;
  Font font = Font::None;
  bool centred = false;
  bool Visible = true;
};

// A picture box used as a panel: holds other controls, shows a picture at the
// top-left of its inner area and hides all it holds while hidden.
struct PictureBox {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  Picture picture = Picture::None;
  bool Visible = false;
};

struct TextBox {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  std::string Text;  // UTF-8, one line
  Font font = Font::None;
  bool Visible = true;
};

struct CommandButton {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  std::string Caption;
  Font font = Font::None;
  bool Visible = true;
};

// The multimedia control's settings; a Command is sent through the platform.
struct MMControl {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  std::string DeviceType;
  std::string FileName;
  bool Visible = false;
};

struct Timer {
  int Interval = 0;  // milliseconds
};

// The controls that can hold the keyboard focus; None is the window itself.
enum class Focus : std::uint8_t { None, Picture1, Text1, Command1, Picture2, Command2, Command3 };

}  // namespace platebreak

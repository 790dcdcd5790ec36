// Reads what a player sees on a screenshot. Places and sizes are screen
// pixels; a rectangle is clipped to the screenshot. A colour is RRGGBB in hex
// (exact match, as Xvfb's 24-bit screen keeps colours exactly) or "dark", any
// pixel whose channels are all at most 0x50 (anti-aliased black text).
//
//   e2e_pixels pixel SHOT X Y                  -> "RRGGBB"
//   e2e_pixels count SHOT X Y W H COLOUR       -> number of such pixels
//   e2e_pixels bbox  SHOT X Y W H COLOUR       -> "X0 Y0 X1 Y1" (inclusive) or "none"
//   e2e_pixels find  SHOT PICTURE[,PICTURE...] X Y W H [PERCENT]
//                                              -> "X Y MATCHED COMPARED INDEX" or "none"
//   e2e_pixels columns SHOT PICTURE[,PICTURE...] Y H PERCENT X...
//                                              -> per X: "X Y INDEX" or "X none"
//   e2e_pixels match SHOT PICTURE X Y          -> "MATCHED COMPARED"
//   e2e_pixels diff  SHOT OTHER X Y W H        -> number of pixels that differ
//
// find looks for the picture with its top-left corner anywhere in the
// rectangle, comparing only the picture's pixels that are not white and that
// fall on the screenshot, so a picture that sticks out over an edge is still
// found by its visible part. It answers the best place at which at least
// PERCENT (default 90) of the compared pixels match and at least a third of the picture's
// non-white pixels are compared; "none" when there is no such place. Given
// several pictures, it answers the best place of any of them, and INDEX tells
// which (from 0), so that one call tells which of a plate's pictures shows.
// columns does the same in several columns at once, each X the one left edge
// that a picture may have there, its top anywhere from Y for H pixels.
// match compares every pixel of the picture, white ones included, at one place.
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "e2e_pixels: %s\n", why.c_str());
  std::exit(2);
}

QImage load(const char* path) {
  QImage image(QString::fromLocal8Bit(path));
  if (image.isNull()) fail(std::string("cannot read the picture ") + path);
  return image.convertToFormat(QImage::Format_RGB32);
}

int number(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0') fail(std::string("not a whole number: ") + text);
  return static_cast<int>(value);
}

using ColourTest = std::function<bool(QRgb)>;

ColourTest colourTest(std::string_view spec) {
  if (spec == "dark") {
    return [](QRgb p) { return qRed(p) <= 0x50 && qGreen(p) <= 0x50 && qBlue(p) <= 0x50; };
  }
  bool ok = false;
  const unsigned value = QString::fromLatin1(spec.data(), static_cast<int>(spec.size())).toUInt(&ok, 16);
  if (!ok || spec.size() != 6) fail("a colour is RRGGBB in hex or \"dark\"");
  const QRgb want = qRgb(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF),
                         static_cast<int>(value & 0xFF));
  return [want](QRgb p) { return (p & 0xFFFFFF) == (want & 0xFFFFFF); };
}

QRect clipped(const QImage& image, char** args) {
  const QRect wanted(number(args[0]), number(args[1]), number(args[2]), number(args[3]));
  return wanted.intersected(image.rect());
}

void forEachPixel(const QImage& image, const QRect& rect, const std::function<void(int, int, QRgb)>& visit) {
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = rect.left(); x <= rect.right(); ++x) visit(x, y, line[x]);
  }
}

bool isWhite(QRgb p) { return (p & 0xFFFFFF) == 0xFFFFFF; }

struct Comparison {
  int matched = 0;
  int compared = 0;
};

struct PicturePixel {
  int x;
  int y;
  QRgb colour;
};

// The pixels of a picture that take part in a comparison: all of them, or
// only those that are not white.
std::vector<PicturePixel> pixelsOf(const QImage& picture, bool withWhite) {
  std::vector<PicturePixel> pixels;
  forEachPixel(picture, picture.rect(), [&](int x, int y, QRgb p) {
    if (withWhite || !isWhite(p)) pixels.push_back({x, y, p & 0xFFFFFF});
  });
  return pixels;
}

// The picture's pixels against the screenshot with the picture's top-left
// corner at (x, y); those off the screenshot are left out. Gives up, with
// what it has, once more than `mismatchLimit` pixels differ.
Comparison compareAt(const QImage& shot, const std::vector<PicturePixel>& pixels, int x, int y,
                     int mismatchLimit = -1) {
  const auto* bits = reinterpret_cast<const QRgb*>(shot.constBits());
  const int stride = static_cast<int>(shot.bytesPerLine() / sizeof(QRgb));
  Comparison result;
  for (const PicturePixel& p : pixels) {
    const int sx = x + p.x;
    const int sy = y + p.y;
    if (sx < 0 || sy < 0 || sx >= shot.width() || sy >= shot.height()) continue;
    ++result.compared;
    if ((bits[sy * stride + sx] & 0xFFFFFF) == p.colour) {
      ++result.matched;
    } else if (mismatchLimit >= 0 && result.compared - result.matched > mismatchLimit) {
      break;
    }
  }
  return result;
}

int percentOf(const char* text) {
  const int percent = number(text);
  if (percent < 1 || percent > 100) fail("PERCENT lies from 1 to 100");
  return percent;
}

// The non-white pixels of each of a comma-separated list of pictures.
std::vector<std::vector<PicturePixel>> loadAll(const char* list) {
  std::vector<std::vector<PicturePixel>> pictures;
  for (const QString& path : QString::fromLocal8Bit(list).split(QLatin1Char(','))) {
    pictures.push_back(pixelsOf(load(path.toLocal8Bit().constData()), false));
  }
  return pictures;
}

struct Found {
  QPoint place;
  Comparison comparison;
  int index = -1;  // which picture; -1 when none is found
};

// The best place, with its top-left corner within `places`, of any of the
// pictures, by the rule that find describes.
Found findBest(const QImage& shot, const std::vector<std::vector<PicturePixel>>& pictures, const QRect& places,
               int percent) {
  Found best;
  for (int index = 0; index < static_cast<int>(pictures.size()); ++index) {
    const std::vector<PicturePixel>& pixels = pictures[static_cast<std::size_t>(index)];
    const int total = static_cast<int>(pixels.size());
    const int enough = (total + 2) / 3;
    // Past this many differing pixels no place can reach the percentage.
    const int mismatchLimit = total * (100 - percent) / 100;
    for (int y = places.top(); y <= places.bottom(); ++y) {
      for (int x = places.left(); x <= places.right(); ++x) {
        const Comparison here = compareAt(shot, pixels, x, y, mismatchLimit);
        if (here.compared < enough || here.matched * 100 < here.compared * percent) continue;
        // More matching pixels wins: a place that shows more of the picture
        // beats one where only a sliver lies on screen.
        if (here.matched > best.comparison.matched) best = {QPoint(x, y), here, index};
      }
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) fail("usage: e2e_pixels pixel|count|bbox|find|match|diff SHOT ...");
  const std::string_view command = argv[1];
  const QImage shot = load(argv[2]);
  char** args = argv + 3;
  const int argsLeft = argc - 3;
  auto need = [&](int count) {
    if (argsLeft != count) fail(std::string(command) + ": wrong number of arguments");
  };

  if (command == "pixel") {
    need(2);
    const QPoint at(number(args[0]), number(args[1]));
    if (!shot.rect().contains(at)) fail("the pixel lies outside the screenshot");
    std::printf("%06X\n", shot.pixel(at) & 0xFFFFFF);
  } else if (command == "count" || command == "bbox") {
    need(5);
    const ColourTest test = colourTest(args[4]);
    int count = 0;
    QRect box;
    forEachPixel(shot, clipped(shot, args), [&](int x, int y, QRgb p) {
      if (!test(p)) return;
      ++count;
      box |= QRect(x, y, 1, 1);
    });
    if (command == "count") {
      std::printf("%d\n", count);
    } else if (count == 0) {
      std::printf("none\n");
    } else {
      std::printf("%d %d %d %d\n", box.left(), box.top(), box.right(), box.bottom());
    }
  } else if (command == "find") {
    if (argsLeft != 6) need(5);
    const QRect places(number(args[1]), number(args[2]), number(args[3]), number(args[4]));
    const Found found = findBest(shot, loadAll(args[0]), places, argsLeft == 6 ? percentOf(args[5]) : 90);
    if (found.index < 0) {
      std::printf("none\n");
    } else {
      std::printf("%d %d %d %d %d\n", found.place.x(), found.place.y(), found.comparison.matched,
                  found.comparison.compared, found.index);
    }
  } else if (command == "columns") {
    if (argsLeft < 5) fail("columns: SHOT PICTURES Y H PERCENT X...");
    const std::vector<std::vector<PicturePixel>> pictures = loadAll(args[0]);
    const int top = number(args[1]);
    const int height = number(args[2]);
    const int percent = percentOf(args[3]);
    for (int i = 4; i < argsLeft; ++i) {
      const int left = number(args[i]);
      const Found found = findBest(shot, pictures, QRect(left, top, 1, height), percent);
      if (found.index < 0) {
        std::printf("%d none\n", left);
      } else {
        std::printf("%d %d %d\n", left, found.place.y(), found.index);
      }
    }
  } else if (command == "match") {
    need(3);
    const Comparison here = compareAt(shot, pixelsOf(load(args[0]), true), number(args[1]), number(args[2]));
    std::printf("%d %d\n", here.matched, here.compared);
  } else if (command == "diff") {
    need(5);
    const QImage other = load(args[0]);
    if (other.size() != shot.size()) fail("the two screenshots differ in size");
    int count = 0;
    forEachPixel(shot, clipped(shot, args + 1), [&](int x, int y, QRgb p) {
      count += (p & 0xFFFFFF) == (other.pixel(x, y) & 0xFFFFFF) ? 0 : 1;
    });
    std::printf("%d\n", count);
  } else {
    fail("unknown command " + std::string(command));
  }
  return 0;
}

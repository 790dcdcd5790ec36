// Draws every picture of the game window to its exact size and writes them as
// PNG files into the folder named on the command line.
//
// The pictures are pixel art in the classic 16-colour palette: nothing is
// antialiased, so every pixel is one of the named colours and the files are
// byte-identical on every run (speck clouds come from a fixed-seed generator
// of our own, not from the standard library's distributions, whose output is
// not fixed across library versions).

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// Colours are written 0x00BBGGRR, the way the window's colour values are.
constexpr QRgb fromBgr(std::uint32_t bgr) {
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

constexpr QRgb kBlack = fromBgr(0x00000000);
constexpr QRgb kWhite = fromBgr(0x00FFFFFF);
constexpr QRgb kGrey = fromBgr(0x00C0C0C0);
constexpr QRgb kDarkGrey = fromBgr(0x00808080);
constexpr QRgb kDarkRed = fromBgr(0x00000080);
constexpr QRgb kYellow = fromBgr(0x0000FFFF);
constexpr QRgb kRed = fromBgr(0x000000FF);
constexpr QRgb kOrange = fromBgr(0x004080FF);

constexpr double kPi = std::numbers::pi;

// xorshift32: small, fixed, and the same on every platform.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 8) / 16777216.0; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(unit() * n); }
    // Approximately normal, mean 0 and deviation 1 (sum of four uniforms).
    double bell() { return (unit() + unit() + unit() + unit() - 2.0) * std::sqrt(3.0); }

private:
    std::uint32_t state_;
};

QImage whiteCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

// A painter for pixel art: no antialiasing, one-pixel black outline.
void pixelPainter(QPainter& painter, QPoint origin) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(origin);
    painter.setPen(QPen(QColor(kBlack), 1));
}

void fillOutlined(QPainter& painter, const QPolygonF& shape, QRgb fill) {
    painter.setBrush(QColor(fill));
    painter.drawPolygon(shape);
}

// ---------------------------------------------------------------- the plate

constexpr QSize kPlateSize(67, 21);

void drawPlate(QImage& image, QPoint origin) {
    QPainter painter(&image);
    pixelPainter(painter, origin);
    painter.setBrush(QColor(kGrey));
    // The outer rim fills the picture; the foot ring is half as wide and tall.
    painter.drawEllipse(QRect(0, 0, kPlateSize.width() - 1, kPlateSize.height() - 1));
    painter.drawEllipse(QRect(17, 5, 32, 10));
}

// ---------------------------------------------------------------- the stone

constexpr QSize kStoneSize(36, 29);

void drawStone(QImage& image, QPoint origin) {
    QPainter painter(&image);
    pixelPainter(painter, origin);
    const QPolygonF lump({{3, 11},  {7, 5},   {12, 4},  {15, 1},  {22, 2},  {27, 5},
                          {31, 4},  {34, 9},  {33, 14}, {35, 19}, {31, 24}, {25, 27},
                          {19, 25}, {13, 27}, {7, 24},  {4, 20},  {1, 16}});
    fillOutlined(painter, lump, kDarkRed);
    // Short cracks and dents across the surface.
    painter.drawLine(QPoint(9, 10), QPoint(13, 8));
    painter.drawLine(QPoint(20, 6), QPoint(24, 8));
    painter.drawLine(QPoint(15, 16), QPoint(19, 18));
    painter.drawLine(QPoint(26, 14), QPoint(27, 18));
    painter.drawLine(QPoint(9, 19), QPoint(11, 22));
    painter.drawLine(QPoint(21, 22), QPoint(24, 21));
}

// ---------------------------------------------------------- specks and shards

// Puts `count` specks at points drawn by `where` (picture coordinates),
// keeping only points inside the ellipse that fits the box inset by `margin`.
// A speck lands only on white and never touches what was drawn before the
// scattering began (the shards); specks may touch one another, so a cloud
// thickens where the points crowd.
void scatterSpecks(QImage& image, QPoint origin, QSize box, int margin, int count,
                   const std::vector<QRgb>& colours, int maxSize, Dice& dice,
                   const std::function<QPointF(Dice&)>& where) {
    const QImage before = image.copy();
    const double cx = box.width() / 2.0;
    const double cy = box.height() / 2.0;
    const double rx = cx - margin;
    const double ry = cy - margin;
    const auto isWhite = [](const QImage& in, int x, int y) {
        return x < 0 || y < 0 || x >= in.width() || y >= in.height() || in.pixel(x, y) == kWhite;
    };
    for (int placed = 0, tries = 0; placed < count && tries < count * 50; ++tries) {
        const QPointF p = where(dice);
        const int size = 1 + dice.below(maxSize);
        const QRgb colour = colours[static_cast<std::size_t>(dice.below(static_cast<int>(colours.size())))];
        const double nx = (p.x() + size / 2.0 - cx) / rx;
        const double ny = (p.y() + size / 2.0 - cy) / ry;
        if (nx * nx + ny * ny > 1.0) continue;
        const int x0 = origin.x() + static_cast<int>(std::floor(p.x()));
        const int y0 = origin.y() + static_cast<int>(std::floor(p.y()));
        bool clear = true;
        for (int y = y0 - 1; y <= y0 + size && clear; ++y)
            for (int x = x0 - 1; x <= x0 + size && clear; ++x) {
                const bool own = x >= x0 && x < x0 + size && y >= y0 && y < y0 + size;
                clear = isWhite(before, x, y) && (!own || isWhite(image, x, y));
            }
        if (!clear) continue;
        for (int y = y0; y < y0 + size; ++y)
            for (int x = x0; x < x0 + size; ++x) image.setPixel(x, y, colour);
        ++placed;
    }
}

QPointF cloudPoint(Dice& dice, QSize box, double spreadX, double spreadY) {
    return {box.width() / 2.0 + dice.bell() * spreadX, box.height() / 2.0 + dice.bell() * spreadY};
}

// One piece of a broken dish: the sector from angle a0 to a1 of the ellipse
// (rx, ry) round `centre`, with jagged broken edges, pushed outward by `push`.
QPolygonF sectorShard(QPointF centre, double rx, double ry, double a0, double a1, double push,
                      Dice& dice) {
    const double mid = (a0 + a1) / 2.0;
    const QPointF shift(std::cos(mid) * push, std::sin(mid) * push * ry / rx);
    const auto rim = [&](double a, double r) {
        return centre + shift + QPointF(std::cos(a) * rx * r, std::sin(a) * ry * r);
    };
    QPolygonF shard;
    shard << rim(mid, dice.between(0.04, 0.12));
    // The broken edge out to the rim, with a kink half way.
    shard << rim(a0 + dice.between(0.0, 0.15), dice.between(0.45, 0.6));
    const int steps = std::max(2, static_cast<int>((a1 - a0) / 0.3));
    for (int i = 0; i <= steps; ++i) shard << rim(a0 + (a1 - a0) * i / steps, 1.0);
    shard << rim(a1 - dice.between(0.0, 0.15), dice.between(0.45, 0.6));
    return shard;
}

// A small irregular chip of three to five corners round `centre`.
QPolygonF chip(QPointF centre, double size, Dice& dice) {
    const int corners = 3 + dice.below(3);
    const double start = dice.between(0.0, 2.0 * kPi);
    QPolygonF shape;
    for (int i = 0; i < corners; ++i) {
        const double a = start + 2.0 * kPi * (i + dice.between(-0.2, 0.2)) / corners;
        const double r = size * dice.between(0.6, 1.0);
        shape << centre + QPointF(std::cos(a) * r, std::sin(a) * r * 0.7);
    }
    return shape;
}

// ----------------------------------------------------------- crack stage 1

constexpr QSize kCrack1Size(79, 44);

void drawCrack1(QImage& image, QPoint origin) {
    Dice dice(0xC0FFEE01u);
    const QPointF centre(kCrack1Size.width() / 2.0, kCrack1Size.height() / 2.0);
    // Five large pieces, cut at uneven angles so no two are alike.
    const double cuts[] = {0.35, 1.55, 2.55, 3.75, 5.0, 0.35 + 2.0 * kPi};
    {
        QPainter painter(&image);
        pixelPainter(painter, origin);
        for (int i = 0; i < 5; ++i)
            fillOutlined(painter, sectorShard(centre, 32, 16, cuts[i] + 0.06, cuts[i + 1] - 0.06, 4.0, dice),
                         kGrey);
    }
    scatterSpecks(image, origin, kCrack1Size, 2, 45, {kBlack}, 2, dice,
                  [](Dice& d) { return QPointF(d.between(0, kCrack1Size.width()), d.between(0, kCrack1Size.height())); });
}

// ----------------------------------------------------------- crack stage 2

constexpr QSize kCrack2Size(82, 57);

void drawCrack2(QImage& image, QPoint origin) {
    Dice dice(0xC0FFEE02u);
    {
        QPainter painter(&image);
        pixelPainter(painter, origin);
        const QPointF chips[] = {{27, 22}, {50, 19}, {39, 36}, {58, 37}};
        for (const QPointF& at : chips) fillOutlined(painter, chip(at, dice.between(4.5, 6.5), dice), kGrey);
    }
    scatterSpecks(image, origin, kCrack2Size, 2, 300, {kBlack, kDarkGrey, kGrey}, 2, dice,
                  [](Dice& d) { return cloudPoint(d, kCrack2Size, 15.0, 10.5); });
}

// ----------------------------------------------------------- crack stage 3

constexpr QSize kCrack3Size(98, 67);

void drawCrack3(QImage& image, QPoint origin) {
    Dice dice(0xC0FFEE03u);
    scatterSpecks(image, origin, kCrack3Size, 2, 600, {kBlack, kDarkGrey, kGrey}, 1, dice,
                  [](Dice& d) { return cloudPoint(d, kCrack3Size, 17.0, 11.5); });
}

// ------------------------------------------------------- the name panel

constexpr QSize kNamePanelSize(283, 200);

// A limb of two segments, drawn as a thick yellow stroke with a black rim.
// The rim is left out inside `attachedTo`, so a limb grows out of the body
// with no seam.
void drawLimb(QPainter& painter, QPointF from, QPointF joint, QPointF to,
              const QPainterPath& attachedTo = QPainterPath()) {
    const QPolygonF path({from, joint, to});
    painter.save();
    painter.setBrush(Qt::NoBrush);
    if (!attachedTo.isEmpty()) {
        QPainterPath outside;
        outside.addRect(QRectF(-4096, -4096, 8192, 8192));
        painter.setClipPath(outside.subtracted(attachedTo));
    }
    painter.setPen(QPen(QColor(kBlack), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(path);
    painter.setClipping(false);
    painter.setPen(QPen(QColor(kYellow), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(path);
    painter.restore();
}

void drawOutlinedEllipse(QPainter& painter, QPointF centre, double rx, double ry, QRgb fill) {
    painter.setBrush(QColor(fill));
    painter.drawEllipse(centre, rx, ry);
}

struct Pose {
    double x;           // centre of the figure, pixels
    QPointF backArm[2]; // elbow and hand, relative to the shoulder
    QPointF frontArm[2];
    QPointF backLeg[2]; // knee and foot, relative to the hip
    QPointF frontLeg[2];
};

// A cartoon figure facing left, standing on a black oval shadow whose middle
// is at (pose.x, ground).
void drawFigure(QPainter& painter, const Pose& pose, double ground) {
    const QPointF shoulder(pose.x + 1, ground - 58);
    const QPointF hip(pose.x + 2, ground - 30);
    const QPointF head(pose.x - 2, ground - 80);

    drawOutlinedEllipse(painter, QPointF(pose.x, ground + 1), 26, 5, kBlack);

    const auto foot = [&](QPointF at) { drawOutlinedEllipse(painter, at + QPointF(-3, 0), 6, 3.5, kYellow); };
    drawLimb(painter, shoulder, shoulder + pose.backArm[0], shoulder + pose.backArm[1]);
    drawLimb(painter, hip, hip + pose.backLeg[0], hip + pose.backLeg[1]);
    foot(hip + pose.backLeg[1]);

    const QPointF belly(pose.x + 2, ground - 44);
    drawOutlinedEllipse(painter, belly, 13, 18, kYellow);
    QPainterPath body;
    body.addEllipse(belly, 12, 17);

    drawLimb(painter, hip, hip + pose.frontLeg[0], hip + pose.frontLeg[1], body);
    foot(hip + pose.frontLeg[1]);
    drawLimb(painter, shoulder, shoulder + pose.frontArm[0], shoulder + pose.frontArm[1], body);
    drawOutlinedEllipse(painter, shoulder + pose.frontArm[1], 3.5, 3.5, kYellow);

    drawOutlinedEllipse(painter, head, 21, 21, kYellow);
    drawOutlinedEllipse(painter, head + QPointF(-9, -5), 2, 2, kBlack);  // the eye
    drawOutlinedEllipse(painter, head + QPointF(-21, 3), 3.5, 3, kRed);  // the nose
}

void drawNamePanel(QImage& image, QPoint origin) {
    QPainter painter(&image);
    pixelPainter(painter, origin);
    constexpr double ground = 186;
    // Walking to the left: legs apart, arms swinging against them.
    const Pose walking{70,
                       {{12, 8}, {22, 14}},
                       {{-10, 10}, {-18, 16}},
                       {{10, 13}, {16, 28}},
                       {{-11, 12}, {-17, 28}}};
    // Standing, calling after the walker with one arm stretched forward.
    const Pose pointing{150,
                        {{2, 14}, {4, 27}},
                        {{-16, -2}, {-32, -4}},
                        {{2, 14}, {3, 28}},
                        {{-4, 14}, {-5, 28}}};
    drawFigure(painter, walking, ground);
    drawFigure(painter, pointing, ground);
}

// ------------------------------------------------------- the ranking panel

constexpr QSize kRankPanelSize(308, 373);

void drawRankPanel(QImage& image, QPoint origin) {
    drawStone(image, origin + QPoint(136, 10));
    drawPlate(image, origin + QPoint(120, 62));
    drawCrack1(image, origin + QPoint(204, 50));
    {
        QPainter painter(&image);
        pixelPainter(painter, origin);
        // A dark red bar of 81 x 20 pixels in a two-pixel orange frame.
        painter.fillRect(QRect(105, 120, 85, 24), QColor(kOrange));
        painter.fillRect(QRect(107, 122, 81, 20), QColor(kDarkRed));
        // A black ball 22 pixels across with a white highlight.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kBlack));
        painter.drawEllipse(QRect(20, 220, 22, 22));
        painter.setBrush(QColor(kWhite));
        painter.drawEllipse(QRect(25, 225, 6, 5));
    }
    drawCrack2(image, origin + QPoint(204, 104));
    drawCrack3(image, origin + QPoint(200, 296));
}

// ---------------------------------------------------------------- the icon

// The classic 16-colour palette, then one fully transparent entry for what
// lies outside the picture (what an icon's mask does).
QList<QRgb> iconPalette() {
    QList<QRgb> palette;
    for (std::uint32_t bgr : {0x000000u, 0x000080u, 0x008000u, 0x008080u, 0x800000u, 0x800080u,
                              0x808000u, 0xC0C0C0u, 0x808080u, 0x0000FFu, 0x00FF00u, 0x00FFFFu,
                              0xFF0000u, 0xFF00FFu, 0xFFFF00u, 0xFFFFFFu})
        palette << fromBgr(bgr);
    palette << qRgba(0, 0, 0, 0);
    return palette;
}

QImage drawIcon(int size, int cardHeight, int disc) {
    const QList<QRgb> palette = iconPalette();
    const auto index = [&](QRgb colour) { return static_cast<uint>(palette.indexOf(colour)); };
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable(palette);
    image.fill(static_cast<uint>(palette.size() - 1));
    const int top = (size - cardHeight) / 2;
    const int bottom = top + cardHeight - 1;
    const int discLeft = (size - disc) / 2;
    const int discTop = top + (cardHeight - disc) / 2;
    const double r = disc / 2.0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool rim = y == top || y == bottom || x == 0 || x == size - 1;
            const double dx = x + 0.5 - (discLeft + r);
            const double dy = y + 0.5 - (discTop + r);
            const QRgb colour = rim ? kBlack : dx * dx + dy * dy <= r * r ? kRed : kWhite;
            image.setPixel(x, y, index(colour));
        }
    }
    return image;
}

// ------------------------------------------------------------------ output

bool save(const QImage& image, const QDir& folder, const char* name) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage drawn(QSize size, void (*draw)(QImage&, QPoint)) {
    QImage image = whiteCanvas(size.width(), size.height());
    draw(image, QPoint(0, 0));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures FOLDER\n"
                             "Draws the game's pictures and writes them as PNG files into FOLDER.\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(target)) {
        std::fprintf(stderr, "draw_pictures: cannot create folder %s\n", argv[1]);
        return 1;
    }
    const QDir folder(target);
    struct Output {
        const char* name;
        QImage image;
    };
    const Output outputs[] = {
        {"plate.png", drawn(kPlateSize, drawPlate)},
        {"stone.png", drawn(kStoneSize, drawStone)},
        {"crack1.png", drawn(kCrack1Size, drawCrack1)},
        {"crack2.png", drawn(kCrack2Size, drawCrack2)},
        {"crack3.png", drawn(kCrack3Size, drawCrack3)},
        {"namepanel.png", drawn(kNamePanelSize, drawNamePanel)},
        {"rankpanel.png", drawn(kRankPanelSize, drawRankPanel)},
        {"icon32.png", drawIcon(32, 20, 12)},
        {"icon16.png", drawIcon(16, 11, 6)},
    };
    for (const Output& output : outputs)
        if (!save(output.image, folder, output.name)) return 1;
    return 0;
}

// The committed assets against their descriptions, and against a fresh run of
// the generators, so the two can never drift apart.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// qRgb sets alpha to 255, so a pixel equal to one of these colours is also fully opaque.
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kGrey = qRgb(192, 192, 192);
constexpr QRgb kDarkGrey = qRgb(128, 128, 128);
constexpr QRgb kDarkRed = qRgb(128, 0, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kOrange = qRgb(255, 128, 64);

const QString kCommitted = QStringLiteral(ASSETS_SOURCE_DIR);

// Returns the program's exit code, or -1 when it did not start, ran longer than 60 seconds or
// crashed. A crash can therefore not pass for one of the expected codes 0, 1 and 2. The child's
// output is forwarded, so its messages show up in the test log.
int run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}

// Both generators run once, into a folder of their own.
struct Generated {
    // Must stay the first member: members are initialised in the order of declaration, and both
    // runs below need the path.
    QTemporaryDir dir;
    int drawExit = run(QStringLiteral(DRAW_PICTURES), {dir.path()});
    int glassExit = run(QStringLiteral(MAKE_GLASS), {dir.path()});
};

const Generated& generated() {
    // Built on the first call and shared by later ones in the same process. The temporary folder
    // is removed when the static is destroyed at exit, so the fresh files outlive the single
    // tests.
    static const Generated once;
    return once;
}

// Asking for a fresh path is enough to run the generators, since it goes through generated().
QString freshPath(const char* file) { return QDir(generated().dir.path()).filePath(QString::fromLatin1(file)); }
QString committedPath(const char* file) { return QDir(kCommitted).filePath(QString::fromLatin1(file)); }

QByteArray readAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened and an empty one both give an empty array, so callers have to
    // rule that out themselves.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage loadCommitted(const char* file) {
    QImage image(committedPath(file));
    // One pixel format whatever the PNG stores. A picture that failed to load stays null through
    // the conversion, which the callers detect by isNull or by its size and contents.
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(Generators, RunWithoutError) {
    // Fatal, because without a folder the two exit codes below would say nothing about the
    // generators.
    ASSERT_TRUE(generated().dir.isValid());
    EXPECT_EQ(generated().drawExit, 0);
    EXPECT_EQ(generated().glassExit, 0);
}

struct BadCall {
    const char* name;
    const char* program;
    bool blockedFolder; // else: no argument at all
    // In the table below, 2 goes with a missing argument and 1 with an output folder that cannot
    // be made.
    int exitCode;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const BadCall& c, std::ostream* os) { *os << c.name; }

class GeneratorRefuses : public testing::TestWithParam<BadCall> {};

TEST_P(GeneratorRefuses, WithAnErrorCodeAndNoCrash) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList arguments;
    if (GetParam().blockedFolder) {
        // A regular file where the output folder's parent should be.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        // Opening for writing creates the file. A path below a regular file cannot be made into a
        // folder whatever the user's rights are, so the case also holds when the tests run as
        // root.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        arguments << dir.filePath(QStringLiteral("file/out"));
    }
    // Without a blocked folder the argument list is still empty here, which is the
    // missing-argument case.
    EXPECT_EQ(run(QString::fromLatin1(GetParam().program), arguments), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    BadCalls, GeneratorRefuses,
    testing::Values(BadCall{"draw_pictures_without_folder", DRAW_PICTURES, false, 2},
                    BadCall{"draw_pictures_into_a_file", DRAW_PICTURES, true, 1},
                    BadCall{"make_glass_without_folder", MAKE_GLASS, false, 2},
                    BadCall{"make_glass_into_a_file", MAKE_GLASS, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ committed == fresh

class CommittedAsset : public testing::TestWithParam<const char*> {};

TEST_P(CommittedAsset, IsByteIdenticalToAFreshlyGeneratedOne) {
    ASSERT_EQ(generated().drawExit, 0);
    ASSERT_EQ(generated().glassExit, 0);
    const QByteArray committed = readAll(committedPath(GetParam()));
    // Stops before the comparison: if the committed and the fresh file were both absent, two empty
    // arrays would compare equal.
    ASSERT_FALSE(committed.isEmpty()) << "missing " << GetParam();
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the binary contents
    // of both files.
    EXPECT_TRUE(committed == readAll(freshPath(GetParam())))
        << GetParam() << " differs from the generator's output: run the target regenerate-assets";
}

INSTANTIATE_TEST_SUITE_P(All, CommittedAsset,
                         testing::Values("plate.png", "stone.png", "crack1.png", "crack2.png", "crack3.png",
                                         "namepanel.png", "rankpanel.png", "icon32.png", "icon16.png",
                                         "glass.wav"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter name: "crack1.png" becomes "crack1_png".
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// ------------------------------------------------------- opaque pictures

struct Picture {
    const char* name;
    const char* file;
    int width;
    int height;
    std::set<QRgb> colours; // exactly the colours its description names
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

class OpaquePicture : public testing::TestWithParam<Picture> {};

TEST_P(OpaquePicture, HasItsExactSize) {
    const QImage image = loadCommitted(GetParam().file);
    ASSERT_FALSE(image.isNull()) << GetParam().file;
    EXPECT_EQ(image.width(), GetParam().width);
    EXPECT_EQ(image.height(), GetParam().height);
}

TEST_P(OpaquePicture, IsOpaqueWithWhiteCorners) {
    const QImage image = loadCommitted(GetParam().file);
    ASSERT_FALSE(image.isNull());
    // Counted over the whole picture, so a transparent area gives one failure with its size and
    // not one per pixel.
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) transparent += qAlpha(image.pixel(x, y)) != 255;
    EXPECT_EQ(transparent, 0);
    // The last valid column, 66 for the plate's width of 67.
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        EXPECT_EQ(image.pixel(corner), kWhite) << "corner " << corner.x() << "," << corner.y();
}

TEST_P(OpaquePicture, UsesExactlyTheColoursItIsDescribedWith) {
    const QImage image = loadCommitted(GetParam().file);
    ASSERT_FALSE(image.isNull());
    // The two loops at the end compare this set with the description in both directions: a
    // described colour that is absent fails, and so does a single pixel of an undescribed shade,
    // such as one left by anti-aliasing.
    std::set<QRgb> used;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) used.insert(image.pixel(x, y));
    for (QRgb c : GetParam().colours) EXPECT_TRUE(used.count(c)) << "missing colour " << std::hex << c;
    for (QRgb c : used) EXPECT_TRUE(GetParam().colours.count(c)) << "stray colour " << std::hex << c;
}

INSTANTIATE_TEST_SUITE_P(
    All, OpaquePicture,
    testing::Values(Picture{"plate", "plate.png", 67, 21, {kWhite, kBlack, kGrey}},
                    Picture{"stone", "stone.png", 36, 29, {kWhite, kBlack, kDarkRed}},
                    Picture{"crack1", "crack1.png", 79, 44, {kWhite, kBlack, kGrey}},
                    Picture{"crack2", "crack2.png", 82, 57, {kWhite, kBlack, kDarkGrey, kGrey}},
                    Picture{"crack3", "crack3.png", 98, 67, {kWhite, kBlack, kDarkGrey, kGrey}},
                    Picture{"namepanel", "namepanel.png", 283, 200, {kWhite, kBlack, kYellow, kRed}},
                    Picture{"rankpanel", "rankpanel.png", 308, 373,
                            {kWhite, kBlack, kGrey, kDarkGrey, kDarkRed, kOrange}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------- shapes in them

struct Region {
    int pixels = 0;
    // Starts as a null rectangle; united with a null rectangle returns the other one, so the first
    // pixel sets the box.
    QRect box;
};

// The 4-connected regions of one colour.
std::vector<Region> regions(const QImage& image, QRgb colour) {
    std::vector<Region> found;
    // One flag per pixel, row by row. A flag is set when its pixel goes on the stack, so no pixel
    // is stacked or counted twice.
    std::vector<bool> seen(static_cast<std::size_t>(image.width() * image.height()), false);
    // In a picture 67 wide, (33, 10) has the index 10 * 67 + 33 = 703.
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y * image.width() + x); };
    for (int y0 = 0; y0 < image.height(); ++y0) {
        for (int x0 = 0; x0 < image.width(); ++x0) {
            if (seen[index(x0, y0)] || image.pixel(x0, y0) != colour) continue;
            Region region;
            // An explicit stack in place of recursion, so a region covering a whole panel cannot
            // exhaust the call stack.
            std::vector<QPoint> stack{{x0, y0}};
            seen[index(x0, y0)] = true;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++region.pixels;
                region.box = region.box.united(QRect(p, QSize(1, 1)));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    // The bounds come first: a negative coordinate would give a wrong index into
                    // seen.
                    if (q.x() < 0 || q.y() < 0 || q.x() >= image.width() || q.y() >= image.height()) continue;
                    if (seen[index(q.x(), q.y())] || image.pixel(q) != colour) continue;
                    seen[index(q.x(), q.y())] = true;
                    stack.push_back(q);
                }
            }
            // Regions come out in the order in which the row-by-row scan meets their first pixel.
            found.push_back(region);
        }
    }
    return found;
}

// Drops the small regions, so that callers can count shards or bars without the specks around
// them.
std::vector<Region> regionsOfAtLeast(const QImage& image, QRgb colour, int pixels) {
    std::vector<Region> all = regions(image, colour);
    std::erase_if(all, [&](const Region& r) { return r.pixels < pixels; });
    return all;
}

TEST(PlatePicture, IsAnOuterEllipseFillingThePictureAroundAHalfSizeInnerOne) {
    const QImage plate = loadCommitted("plate.png");
    // Fatal, as the fixed coordinates below are valid for this size; it also stops on a picture
    // that did not load.
    ASSERT_EQ(plate.size(), QSize(67, 21));
    // The outer outline touches all four sides at their middles.
    EXPECT_EQ(plate.pixel(0, 10), kBlack);
    EXPECT_EQ(plate.pixel(66, 10), kBlack);
    EXPECT_EQ(plate.pixel(33, 0), kBlack);
    EXPECT_EQ(plate.pixel(33, 20), kBlack);
    // Across the middle: outer rim, inner rim, inner rim, outer rim.
    std::vector<int> blackRuns;
    for (int x = 0; x < plate.width(); ++x)
        if (plate.pixel(x, 10) == kBlack && (x == 0 || plate.pixel(x - 1, 10) != kBlack)) blackRuns.push_back(x);
    // Two ellipses crossed through the middle give four separate black runs. The lines below index
    // the list, hence the fatal check.
    ASSERT_EQ(blackRuns.size(), 4u);
    // Measured from the start of the left inner rim to the start of the right one. 67 / 2 is 33 in
    // whole numbers, so 29 to 37 pass.
    const int innerWidth = blackRuns[2] - blackRuns[1];
    EXPECT_NEAR(innerWidth, 67 / 2, 4);
    EXPECT_EQ(plate.pixel(33, 10), kGrey);
    // Grey between the two outlines, white outside the outer one.
    EXPECT_EQ(plate.pixel(8, 10), kGrey);
    EXPECT_EQ(plate.pixel(3, 2), kWhite);
}

TEST(CrackPictures, StageOneHasFourOrFiveLargeShards) {
    // A picture that failed to load has no regions and fails the lower bound below.
    const auto shards = regionsOfAtLeast(loadCommitted("crack1.png"), kGrey, 60);
    EXPECT_GE(shards.size(), 4u);
    EXPECT_LE(shards.size(), 5u);
}

TEST(CrackPictures, StageTwoHasAFewSmallShardsInItsCloud) {
    const QImage crack2 = loadCommitted("crack2.png");
    // The floor is 12 pixels against 60 for stage one: the shards are smaller here, and smaller
    // grey specks are left out of the count.
    const auto shards = regionsOfAtLeast(crack2, kGrey, 12);
    EXPECT_GE(shards.size(), 2u);
    EXPECT_LE(shards.size(), 6u);
    for (const Region& shard : shards) EXPECT_LT(shard.pixels, 150) << "a shard too large for stage two";
    // These count separate regions, not pixels, so one big blot would fail where many scattered
    // specks pass.
    EXPECT_GT(regions(crack2, kBlack).size(), 50u);
    EXPECT_GT(regions(crack2, kDarkGrey).size(), 20u);
}

TEST(CrackPictures, StageThreeIsDustWithoutShardsDensestInTheMiddle) {
    const QImage crack3 = loadCommitted("crack3.png");
    // Lumps of up to 9 pixels are allowed. Pixels that touch only at a corner belong to different
    // regions, so a diagonal chain of dust does not count as a lump.
    for (QRgb colour : {kGrey, kDarkGrey, kBlack})
        EXPECT_TRUE(regionsOfAtLeast(crack3, colour, 10).empty()) << "a shard-sized lump of " << std::hex << colour;
    // The middle third both ways: for 98 by 67 pixels a rectangle of 32 by 22 starting at (32,
    // 22).
    const QRect middle(crack3.width() / 3, crack3.height() / 3, crack3.width() / 3, crack3.height() / 3);
    int inside = 0, outside = 0;
    for (int y = 0; y < crack3.height(); ++y)
        for (int x = 0; x < crack3.width(); ++x)
            if (crack3.pixel(x, y) != kWhite) ++(middle.contains(x, y) ? inside : outside);
    // Densities and not counts, because the areas differ widely: 704 pixels inside against 6566 -
    // 704 = 5862 outside.
    const double insideDensity = double(inside) / (middle.width() * middle.height());
    const double outsideDensity = double(outside) / (crack3.width() * crack3.height() - middle.width() * middle.height());
    EXPECT_GT(insideDensity, 2.0 * outsideDensity);
}

TEST(NamePanelPicture, ShowsTwoFiguresFacingLeftOnTheirShadows) {
    const QImage panel = loadCommitted("namepanel.png");
    // Red must form exactly two regions in the whole panel, so a stray red pixel elsewhere fails
    // the count too.
    const auto noses = regions(panel, kRed);
    ASSERT_EQ(noses.size(), 2u);
    for (const Region& nose : noses) {
        EXPECT_LT(nose.pixels, 60) << "a small nose";
        // Facing left: the head lies to the right of the nose, nothing to its left.
        const int y = nose.box.center().y();
        // Both probes lie on the nose's middle row, a few pixels clear of its box; a figure facing
        // right would have the yellow on the other side.
        EXPECT_EQ(panel.pixel(nose.box.right() + 4, y), kYellow);
        EXPECT_EQ(panel.pixel(nose.box.left() - 3, y), kWhite);
    }
    // Below the lowest yellow pixel (the feet) lie only the two black shadows.
    int lowestYellow = -1;
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x)
            if (panel.pixel(x, y) == kYellow) lowestYellow = y;
    ASSERT_GE(lowestYellow, 0);
    const int y = lowestYellow + 2;
    // Keeps the probed row inside the picture in case the feet reach its bottom edge.
    ASSERT_LT(y, panel.height());
    std::vector<int> runs;
    for (int x = 0; x < panel.width(); ++x) {
        const bool black = panel.pixel(x, y) == kBlack;
        // A run opens with length 0 at its first black pixel, and the next line counts that same
        // pixel. This order also guarantees that runs.back() has an element to refer to.
        if (black && (x == 0 || panel.pixel(x - 1, y) != kBlack)) runs.push_back(0);
        if (black) ++runs.back();
    }
    ASSERT_EQ(runs.size(), 2u) << "two shadows in row " << y;
    for (int width : runs) EXPECT_GE(width, 20);
}

TEST(RankPanelPicture, HasTheDarkRedBarInAnOrangeFrame) {
    const QImage panel = loadCommitted("rankpanel.png");
    // A bar of 81 by 20 has 1620 pixels, so a floor of 1000 keeps it and drops smaller dark red
    // shapes.
    const auto bars = regionsOfAtLeast(panel, kDarkRed, 1000);
    ASSERT_EQ(bars.size(), 1u);
    const QRect bar = bars.front().box;
    EXPECT_NEAR(bar.width(), 81, 3);
    EXPECT_NEAR(bar.height(), 20, 3);
    // The region fills its bounding box exactly, which a bar with a hole, a notch or a rounded
    // corner would not.
    EXPECT_EQ(bars.front().pixels, bar.width() * bar.height()) << "a solid bar";
    // The diagonal neighbours of two opposite corners: both must already belong to the frame.
    for (const QPoint outside : {bar.topLeft() - QPoint(1, 1), bar.bottomRight() + QPoint(1, 1)})
        EXPECT_EQ(panel.pixel(outside), kOrange);
    // And the stone's lump, smaller, above it.
    const auto lumps = regionsOfAtLeast(panel, kDarkRed, 300);
    // With the floor lowered to 300 the bar is found again, together with exactly one other lump.
    ASSERT_EQ(lumps.size(), 2u);
}

// --------------------------------------------------------------- the icons

struct Icon {
    const char* name;
    const char* file;
    int size;
    // Rows of the card including its black outline; the rows above and below it must be
    // transparent.
    int cardHeight;
    // The disc's diameter in pixels.
    int disc;
};

void PrintTo(const Icon& i, std::ostream* os) { *os << i.name; }

class IconPicture : public testing::TestWithParam<Icon> {};

TEST_P(IconPicture, IsAWhiteCardWithARedDiscInTheSixteenColourPalette) {
    const Icon& icon = GetParam();
    // Loaded directly and not through loadCommitted, whose conversion to ARGB32 would lose the
    // palette that is checked here.
    const QImage raw(committedPath(icon.file));
    ASSERT_FALSE(raw.isNull());
    ASSERT_EQ(raw.size(), QSize(icon.size, icon.size));
    ASSERT_EQ(raw.format(), QImage::Format_Indexed8) << "an indexed picture";
    const std::set<QRgb> classic{0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
                                 0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
                                 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    for (QRgb entry : raw.colorTable())
        if (qAlpha(entry) != 0) {
            EXPECT_TRUE(classic.count(entry)) << "not a classic colour: " << std::hex << entry;
        }

    const QImage image = raw.convertToFormat(QImage::Format_ARGB32);
    // icon32: (32 - 20) / 2 = 6, so the card spans rows 6 to 25. icon16: (16 - 11) / 2 = 2, rows 2
    // to 12.
    const int top = (icon.size - icon.cardHeight) / 2;
    const int bottom = top + icon.cardHeight - 1;
    // The odd card height of icon16 leaves 2 rows above and 3 below, hence the allowance of one.
    EXPECT_LE(std::abs(top - (icon.size - 1 - bottom)), 1) << "centred from top to bottom";
    int red = 0;
    QRect redBox;
    for (int y = 0; y < icon.size; ++y) {
        for (int x = 0; x < icon.size; ++x) {
            const QRgb p = image.pixel(x, y);
            // The order of the branches matters: rows outside the card go first, or their pixels
            // in the first and last column would be expected to be black.
            if (y < top || y > bottom) {
                EXPECT_EQ(qAlpha(p), 0) << "outside the card at " << x << "," << y;
            } else if (y == top || y == bottom || x == 0 || x == icon.size - 1) {
                EXPECT_EQ(p, kBlack) << "outline at " << x << "," << y;
            } else {
                EXPECT_TRUE(p == kWhite || p == kRed) << "inside at " << x << "," << y;
                if (p == kRed) {
                    ++red;
                    redBox = redBox.united(QRect(x, y, 1, 1));
                }
            }
        }
    }
    // The card's inner corner stays white, so the disc does not reach it.
    EXPECT_EQ(image.pixel(1, top + 1), kWhite);
    EXPECT_EQ(image.pixel(icon.size / 2, top + icon.cardHeight / 2), kRed);
    EXPECT_EQ(redBox.width(), icon.disc);
    EXPECT_EQ(redBox.height(), icon.disc);
    // Centred from side to side: (32 - 12) / 2 = 10 for icon32 and (16 - 6) / 2 = 5 for icon16.
    EXPECT_EQ(redBox.left(), (icon.size - icon.disc) / 2);
    const double area = 3.14159265 * icon.disc * icon.disc / 4.0;
    // For a diameter of 12 the area is about 113, so roughly 91 to 135 red pixels pass while a
    // full square of 144 fails. For 6 it is about 28, and the square of 36 fails as well.
    EXPECT_NEAR(red, area, area * 0.2) << "a disc, not a square";
}

INSTANTIATE_TEST_SUITE_P(Both, IconPicture,
                         testing::Values(Icon{"icon32", "icon32.png", 32, 20, 12},
                                         Icon{"icon16", "icon16.png", 16, 11, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// --------------------------------------------------------------- the sound

struct Wav {
    // The header fields stay 0 when the file has no "fmt " chunk; SetUp then stops at the channel
    // count.
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples; // interleaved
};

std::uint32_t le(const QByteArray& b, qsizetype at, int bytes) {
    std::uint32_t v = 0;
    // Little-endian, so the highest byte is taken first and shifted up: 44 AC 00 00 reads as
    // 0xAC44 = 44100. The cast to an unsigned byte keeps values from 0x80 on from being
    // sign-extended. The caller makes sure that the bytes exist.
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// Reads the chunks of a RIFF WAVE file; fails the test on a malformed one.
void parseWav(const QByteArray& bytes, Wav& wav) {
    ASSERT_GE(bytes.size(), 12);
    ASSERT_EQ(bytes.left(4), "RIFF");
    ASSERT_EQ(bytes.mid(8, 4), "WAVE");
    // The size field of a RIFF file leaves out its own four bytes and the four of "RIFF".
    ASSERT_EQ(le(bytes, 4, 4), static_cast<std::uint32_t>(bytes.size() - 8));
    bool haveData = false;
    // Goes on while a full chunk header of 8 bytes, id and size, is left.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le(bytes, at + 4, 4);
        // Checked before the contents are touched, so the reads below stay inside the array.
        ASSERT_LE(at + 8 + size, bytes.size()) << "chunk " << id.constData() << " runs past the end";
        if (id == "fmt ") {
            ASSERT_GE(size, 16);
            wav.format = static_cast<int>(le(bytes, at + 8, 2));
            wav.channels = static_cast<int>(le(bytes, at + 10, 2));
            wav.rate = static_cast<int>(le(bytes, at + 12, 4));
            // Offsets count from the chunk's start: 8 bytes of header, then the bit depth at byte
            // 14 of the format data.
            wav.bits = static_cast<int>(le(bytes, at + 22, 2));
        } else if (id == "data") {
            // Takes the data as 16-bit samples; an odd byte at the end is left out.
            for (qsizetype i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(le(bytes, at + 8 + i, 2)));
            haveData = true;
        }
        // Chunks are padded to an even length and the padding is not part of the size: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    ASSERT_TRUE(haveData);
}

class GlassSound : public testing::Test {
protected:
    void SetUp() override {
        parseWav(readAll(committedPath("glass.wav")), wav);
        // A failed ASSERT in parseWav returns from parseWav alone, so SetUp has to look for it and
        // stop here.
        ASSERT_FALSE(HasFatalFailure());
        // frames() divides by the channel count.
        ASSERT_GE(wav.channels, 1);
    }
    // One frame holds a sample for each channel, so frames divided by the rate give the length in
    // seconds.
    int frames() const { return static_cast<int>(wav.samples.size()) / wav.channels; }
    // RMS of 10 ms window `w`, all channels, as a fraction of full scale.
    double windowRms(int w) const {
        // 441 frames at 44100 Hz.
        const int length = wav.rate / 100;
        double sum = 0.0;
        int n = 0;
        // The last window may be cut short by the end of the sound; one wholly past the end has no
        // samples and returns 0.
        for (int f = w * length; f < std::min(frames(), (w + 1) * length); ++f)
            for (int c = 0; c < wav.channels; ++c, ++n) {
                // Scales a 16-bit sample to the range from -1 up to just below 1.
                const double s = wav.samples[static_cast<std::size_t>(f * wav.channels + c)] / 32768.0;
                sum += s * s;
            }
        return n ? std::sqrt(sum / n) : 0.0;
    }
    Wav wav;
};

TEST_F(GlassSound, Is16BitPcmAt44100HzAndUnderASecond) {
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_LE(wav.channels, 2);
    // Fewer frames than the rate means less than one second, for mono and stereo alike.
    EXPECT_LT(frames(), wav.rate);
}

TEST_F(GlassSound, HasALoudAttackWithinTheFirst20Milliseconds) {
    ASSERT_EQ(wav.rate, 44100);
    // Whole windows only; a remainder shorter than 10 ms is not searched.
    const int windows = frames() / (wav.rate / 100);
    int loudest = 0;
    for (int w = 1; w < windows; ++w)
        if (windowRms(w) > windowRms(loudest)) loudest = w;
    // Windows 0 and 1 cover the first 20 ms. Of equally loud windows the search keeps the
    // earliest.
    EXPECT_LT(loudest, 2) << "the loudest 10 ms lie at " << loudest * 10 << " ms";
    EXPECT_GT(windowRms(loudest), 0.1) << "loud enough to be heard and detected";
    // It rings on and dies away: still audible at 150 ms, far quieter by then.
    EXPECT_GT(windowRms(15), 0.005);
    EXPECT_LT(windowRms(15), windowRms(loudest) / 4);
}

TEST_F(GlassSound, EndsInAtLeast300MillisecondsOfExactSilence) {
    ASSERT_EQ(wav.rate, 44100);
    // Searching from the end makes the distance from rbegin the number of zero samples at the
    // tail.
    const auto lastSound = std::find_if(wav.samples.rbegin(), wav.samples.rend(), [](std::int16_t s) { return s != 0; });
    const auto silentFrames = static_cast<int>(lastSound - wav.samples.rbegin()) / wav.channels;
    // 0.3 seconds are 44100 * 3 / 10 = 13230 frames.
    EXPECT_GE(silentFrames, wav.rate * 3 / 10);
    // With nothing but zeros the search ends at rend and the silence would be as long as the
    // sound, which fails here.
    EXPECT_LT(silentFrames, frames()) << "a sound, not only silence";
}

// ----------------------------------------------------------- the first ranking

TEST(ShippedRanking, IsTenQuotedNamesWithFallingScoresInCrLfLines) {
    const QByteArray text = readAll(committedPath("rank.txt"));
    ASSERT_TRUE(text.endsWith("\r\n"));
    QList<QByteArray> lines = text.split('\n');
    // The text ends in a line feed, so the split gives an empty piece after the tenth line.
    lines.removeLast(); // after the last line break
    ASSERT_EQ(lines.size(), 10);
    long previous = 0;
    for (const QByteArray& line : lines) {
        ASSERT_TRUE(line.endsWith('\r')) << line.constData();
        const QByteArray row = line.chopped(1);
        // The last comma, so one inside the quoted name does not cut the row in the wrong place.
        const qsizetype comma = row.lastIndexOf(',');
        // With the comma at index 2 or later, the opening and closing quotes checked below are two
        // different characters.
        ASSERT_GT(comma, 1) << row.constData();
        EXPECT_TRUE(row.startsWith('"') && row[comma - 1] == '"') << row.constData();
        bool ok = false;
        const long score = row.mid(comma + 1).toLong(&ok);
        ASSERT_TRUE(ok) << row.constData();
        // 0 stands for "no row before this one", so the first score is compared with nothing;
        // after that, equal scores fail too.
        if (previous) {
            EXPECT_LT(score, previous) << "best first";
        }
        previous = score;
    }
}

} // namespace

/*
 * Checks the grid and guides of the label view: their stored bytes, snapping, drawing and hit
 * testing. Storage tests build the expected bytes by hand and pass them through an fw::Archive
 * over a memory buffer, in one direction or both. Drawing tests paint on a white image and then
 * look at single pixels. The fixture sets the mapping to 96 dpi before each test, and the expected
 * pixel positions depend on it: a distance in twips divided by 15 gives pixels at zoom 1.
 */
#include "app/helpers/Units.h"
#include "framework/core/archive.h"
#include "framework/core/exceptions.h"
#include "view/guides/TGrid.h"
#include "view/guides/TGuide.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Writes each value as four bytes, lowest first: 720 is 0x2D0 and becomes D0 02 00 00. The cast to
// unsigned keeps the two's complement pattern of negative values, so -5 becomes FB FF FF FF.
QByteArray Dwords(std::initializer_list<qint32> values) {
    QByteArray bytes;
    for (qint32 v : values)
        for (int i = 0; i < 4; ++i)
            bytes.append(char((quint32(v) >> (8 * i)) & 0xFF));
    return bytes;
}

// A new-class tag as the archive writes it: 0xFFFF, schema, name length, name.
QByteArray ClassTag(const char* name, quint16 schema) {
    // Schema and length are 16-bit values with the low byte first, and the name has no terminating
    // zero. TGuide with schema 103 gives FF FF 67 00 06 00 and then the six letters.
    QByteArray bytes("\xFF\xFF", 2);
    bytes.append(char(schema & 0xFF)).append(char(schema >> 8));
    const quint16 length = quint16(qstrlen(name));
    bytes.append(char(length & 0xFF)).append(char(length >> 8));
    bytes.append(name);
    return bytes;
}

// An exception from Serialize passes through to the caller, which the test of short blocks needs.
// The buffer is declared before the archive so that it outlives it.
TGrid LoadGrid(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    fw::Archive ar(buffer, fw::Archive::load);
    TGrid grid;
    grid.Serialize(ar);
    return grid;
}

// Unlike the grid, a guide is read as an object, so the bytes must begin with a class tag. The
// caller owns the result.
std::unique_ptr<TGuide> LoadGuide(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    fw::Archive ar(buffer, fw::Archive::load);
    return ar.ReadObjectAs<TGuide>();
}

class GuideGridTest : public ::testing::Test {
protected:
    void SetUp() override { SetMappingDC(96, 96); } // 15 twips a pixel
};

TEST_F(GuideGridTest, GridWritesTwentyEightBytesInFieldOrder) {
    TGrid grid;
    grid.display = true;
    grid.snap = false;
    grid.style = TGrid::kCrossHairs;
    grid.SetSpacing(QSize(720, 1440));
    grid.SetFrequency(QSize(2, 3));
    grid.colour = 0x00112233;
    grid.SetOrigin(QPoint(50, 60)); // not stored
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The archive is closed and destroyed before the buffer is compared, so nothing is still
        // waiting to be written.
        fw::Archive ar(buffer, fw::Archive::store);
        grid.Serialize(ar);
        ar.Close();
    }
    // Eight values of four bytes, 32 in all: display, snap, style, spacing across and down,
    // frequency across and down, colour.
    EXPECT_EQ(buffer.data(), Dwords({1, 0, 2, 720, 1440, 2, 3, 0x00112233}));
    const TGrid back = LoadGrid(buffer.data());
    EXPECT_TRUE(back.display);
    EXPECT_EQ(back.style, TGrid::kCrossHairs);
    EXPECT_EQ(back.GetSpacing(), QSize(720, 1440));
    EXPECT_EQ(back.GetFrequency(), QSize(2, 3));
    EXPECT_EQ(back.colour, 0x00112233u);
    // The origin set above is not among the stored values, so a loaded grid has the default one.
    EXPECT_EQ(back.GetOrigin(), QPoint());
}

TEST_F(GuideGridTest, GridCorrectsOutOfRangeValuesPerAxis) {
    struct Case {
        QSize storedSpacing, storedFrequency, spacing, frequency;
    };
    // A bad value is replaced on its own axis only: spacing falls back to 360 and frequency to 1.
    // The upper spacing limits differ: 144000 is accepted across but replaced down, where 140000
    // still passes. Frequency keeps 100 and refuses both 0 and 101.
    const Case cases[] = {
        {{0, 360}, {1, 1}, {360, 360}, {1, 1}},
        {{144000, 144000}, {1, 1}, {144000, 360}, {1, 1}},
        {{144001, 140000}, {1, 1}, {360, 140000}, {1, 1}},
        {{-5, 1}, {0, 101}, {360, 1}, {1, 1}},
        {{1, 2}, {100, 100}, {1, 2}, {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedSpacing.width() << "x" << c.storedSpacing.height());
        const TGrid grid = LoadGrid(Dwords({0, 1, 1, c.storedSpacing.width(), c.storedSpacing.height(),
                                            c.storedFrequency.width(), c.storedFrequency.height(), 0x808000}));
        EXPECT_EQ(grid.GetSpacing(), c.spacing);
        EXPECT_EQ(grid.GetFrequency(), c.frequency);
    }
}

TEST_F(GuideGridTest, ShortGridBlockRaisesEndOfFile) {
    // Spacing takes bytes 12 to 19 and frequency bytes 20 to 27. Lengths 16 and 24 therefore cut
    // between the two halves of a pair, while 19 and 27 lack just the last byte of the second
    // half.
    const QByteArray full = Dwords({1, 1, 0, 360, 360, 1, 1, 0});
    // Inside the spacing pair and inside the frequency pair.
    for (int length : {16, 19, 24, 27}) {
        SCOPED_TRACE(length);
        // The exception is caught by hand so that its cause can be checked as well as its type.
        try {
            LoadGrid(full.left(length));
            FAIL() << "no exception";
        } catch (const fw::ArchiveException& e) {
            EXPECT_EQ(e.cause, fw::ArchiveException::endOfFile);
        }
    }
}

TEST_F(GuideGridTest, GuidesOfOlderSchemasMoveByOneInch) {
    struct Case {
        quint16 schema;
        qint32 stored;
        int loaded;
    };
    // With schema 102 a positive position loses 1440 twips and zero or a negative one gains 1440,
    // so 1 becomes -1439 and 0 becomes 1440. Schema 103 is read unchanged.
    const Case cases[] = {
        {102, 2880, 1440}, {102, -2880, -1440}, {102, 0, 1440}, {102, 1, -1439},
        {103, 2880, 2880}, {103, -1, -1},       {103, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.schema << " " << c.stored);
        const auto guide = LoadGuide(ClassTag("TGuide", c.schema) + Dwords({1, c.stored}));
        ASSERT_TRUE(guide);
        EXPECT_TRUE(guide->vertical);
        EXPECT_EQ(guide->position, c.loaded);
    }
}

TEST_F(GuideGridTest, GuideRoundTripsAsTaggedObject) {
    TGuide guide(false, -2160);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        fw::Archive ar(buffer, fw::Archive::store);
        ar.WriteObject(&guide);
        ar.Close();
    }
    // Guides are written with schema 103, so reading one back does not shift it. The flag for
    // vertical comes before the position.
    EXPECT_EQ(buffer.data(), ClassTag("TGuide", 103) + Dwords({0, -2160}));
    const auto back = LoadGuide(buffer.data());
    EXPECT_FALSE(back->vertical);
    EXPECT_EQ(back->position, -2160);
}

TEST_F(GuideGridTest, DeviceSnapRoundsToNearestStepAndStopsAtOrigin) {
    TGrid grid; // 360 twips = 24 pixels
    grid.SetOrigin(QPoint(10, 20));
    struct Case {
        QPoint in, out;
    };
    // Offsets from the origin are rounded to whole steps of 24: 36 is one and a half steps and
    // goes to 48, 35 goes back to 24. In the third case y lies 17 pixels above the origin, nearer
    // to the step before it, so only the stop at the origin gives 20.
    const Case cases[] = {
        {{10 + 11, 20 + 12}, {10, 20 + 24}}, // below half a step, exactly half (away from zero)
        {{10 + 36, 20 + 35}, {10 + 48, 20 + 24}},
        {{5, 3}, {10, 20}}, // left of and above the origin: the origin's column and row
        {{10, 20}, {10, 20}},
    };
    for (const Case& c : cases) {
        QPoint p = c.in;
        grid.SnapPoint(p);
        EXPECT_EQ(p, c.out) << c.in.x() << "," << c.in.y();
    }
}

TEST_F(GuideGridTest, LabelSnapWorksInTwipsWithYGrowingUp) {
    TGrid grid;
    grid.SetSpacing(QSize(100, 200));
    // A snap step is spacing times frequency, here 200 twips on both axes although the two
    // settings differ.
    grid.SetFrequency(QSize(2, 1));
    const QPoint origin(1000, -500);
    struct Case {
        QPoint in, out;
    };
    // Offsets of 99 go back to the origin, 100 is half a step and goes on to 200, and 450 goes to
    // 400. Down the label y decreases, so a point above the origin has the larger y and is brought
    // back to it.
    const Case cases[] = {
        {{1000 + 99, -500 - 99}, {1000, -500}},
        {{1000 + 100, -500 - 100}, {1000 + 200, -500 - 200}},
        {{1000 + 450, -500 - 450}, {1000 + 400, -500 - 400}},
        {{900, -400}, {1000, -500}}, // left of and above the label origin
    };
    for (const Case& c : cases) {
        QPoint p = c.in;
        grid.SnapLabelPoint(p, origin);
        EXPECT_EQ(p, c.out) << c.in.x() << "," << c.in.y();
    }
}

QImage Canvas() {
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool Marked(const QImage& image, int x, int y) {
    return image.pixel(x, y) != qRgb(255, 255, 255);
}

TEST_F(GuideGridTest, NarrowGridStepsAreWidenedToAMultiple) {
    struct Case {
        int spacing, drawnStep;
    };
    // Spacings of 1, 3, 2, 6 and 24 pixels. Steps that would be too dense are multiplied until
    // they reach at least 5 pixels: 1 becomes 5, and 2 and 3 both become 6. Wider steps stay.
    const Case cases[] = {{15, 5}, {45, 6}, {30, 6}, {90, 6}, {360, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        TGrid grid;
        grid.style = TGrid::kLines;
        grid.SetSpacing(QSize(c.spacing, c.spacing));
        EXPECT_EQ(grid.DrawnStepX(), c.drawnStep);
        QImage image = Canvas();
        QPainter painter(&image);
        grid.Draw(painter, 1.0f, image.rect(), QSize(100, 50));
        painter.end();
        // Vertical lines exactly every drawn step along a row away from the horizontal lines.
        const int row = c.drawnStep / 2 + 1;
        // The row lies between two horizontal lines, for example row 3 for a step of 5, so a
        // marked pixel belongs to a vertical line. The loop ends at the width of 100 given to
        // Draw.
        for (int x = 0; x <= 100; ++x)
            EXPECT_EQ(Marked(image, x, row), x % c.drawnStep == 0) << "x " << x;
    }
}

TEST_F(GuideGridTest, PointStyleFollowsTheZoom) {
    struct Case {
        float zoom;
        bool armOne, armTwo; // pixels 1 and 2 to the right of a grid point
    };
    const Case cases[] = {{0.5f, false, false}, {1.0f, true, false}, {3.0f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        TGrid grid; // points, 24 pixels
        grid.SetOrigin(QPoint(10, 10));
        QImage image = Canvas();
        QPainter painter(&image);
        grid.Draw(painter, c.zoom, image.rect(), QSize(100, 40));
        painter.end();
        // The grid origin is in unzoomed pixels, so its point appears at 10 times the zoom, such
        // as 5 at zoom 0.5. The pixel 5 further right must stay white, which bounds the length of
        // the arm.
        const int x = RoundToInt(10 * c.zoom);
        const int y = RoundToInt(10 * c.zoom);
        EXPECT_TRUE(Marked(image, x, y));
        EXPECT_EQ(Marked(image, x + 1, y), c.armOne);
        EXPECT_EQ(Marked(image, x + 2, y), c.armTwo);
        EXPECT_FALSE(Marked(image, x + 5, y));
    }
}

TEST_F(GuideGridTest, GuidesDrawAtTheirPositionButNotAtMinusOne) {
    TGuide vertical(true, 300); // 20 pixels right of the label origin
    TGuide unplaced(true, -1);
    QImage image = Canvas();
    QPainter painter(&image);
    // The label origin of 150 twips is 10 pixels and the position of 300 is 20, which puts the
    // line at x 30. The loop below checks every column, so a line drawn for the unplaced guide
    // would show up too.
    vertical.Draw(painter, 1.0f, image.rect(), QPoint(150, 0));
    unplaced.Draw(painter, 1.0f, image.rect(), QPoint(0, 0));
    painter.end();
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(Marked(image, x, 30), x == 30) << x;
    EXPECT_EQ(image.pixel(30, 0), fw::ToQColor(TGuide::kGuideColour).rgb());
}

TEST_F(GuideGridTest, DrawingAGuideInvertedTwiceErasesIt) {
    TGuide scratch;
    QImage image = Canvas();
    // A pixel that is not white lies on the line's path, so the test also shows that existing
    // content comes back and not just the background.
    image.setPixel(40, 10, qRgb(1, 2, 3));
    const QImage before = image;
    QPainter painter(&image);
    scratch.DrawAt(painter, 1.0f, image.rect(), -150, QPoint(0, 0)); // a horizontal line at y 10
    // DrawAt takes the position as an argument and leaves the guide's own one untouched.
    EXPECT_EQ(scratch.position, -1);
    painter.end();
    EXPECT_NE(image, before);
    painter.begin(&image);
    scratch.DrawAt(painter, 1.0f, image.rect(), -150, QPoint(0, 0));
    painter.end();
    EXPECT_EQ(image, before);
}

TEST_F(GuideGridTest, HitBandIsFourPixelsEitherSide) {
    SetMappingDC(96, 96);
    // 600 twips are 40 pixels, and the scroll of 20 brings the line to y 20, so rows 16 to 24 hit.
    const TGuide horizontal(false, -600); // y 40 at zoom 1, 20 after scrolling 20
    for (int y = 10; y <= 30; ++y)
        EXPECT_EQ(horizontal.HitTest(QPoint(0, y), QPoint(0, 20), 1.0f, QPoint(0, 0)), y >= 16 && y <= 24) << y;
    // The rectangle starts with other values to show that a horizontal guide sets its top and
    // bottom but keeps the left edge it was given.
    QRect rect(1, 2, 50, 60);
    horizontal.GetLineRect(rect, QPoint(0, 20), 1.0f, QPoint(0, 0));
    EXPECT_EQ(rect.top(), 16);
    EXPECT_EQ(rect.bottom(), 24);
    EXPECT_EQ(rect.left(), 1);
    // The band is measured in screen pixels and does not shrink with the zoom: around x 48, 52
    // still hits and 53 does not.
    const TGuide vertical(true, 1440); // x 96 at zoom 1, 48 at zoom 0.5
    EXPECT_TRUE(vertical.HitTest(QPoint(52, 0), QPoint(0, 0), 0.5f, QPoint(0, 0)));
    EXPECT_FALSE(vertical.HitTest(QPoint(53, 0), QPoint(0, 0), 0.5f, QPoint(0, 0)));
}

} // namespace

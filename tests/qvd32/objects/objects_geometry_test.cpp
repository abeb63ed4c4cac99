// Geometry per kind: fitting to a rectangle, the rotation pivot, rotated outlines and bounding boxes,
// and hit tests.

#include "qvd32/objects/CAztec.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CGeom.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CPDF.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Gives each kind of label object a shape through a rectangle, an outline, line ends or a
// position, then compares its bounding box, origin, pivot and hit results with numbers worked out
// by hand. In label coordinates y grows upward, so a rectangle's top is greater than its bottom,
// and positive rotation is counter-clockwise. The helpers build objects whose settings must be in
// place before the rectangle is applied. CGeom, which does the rounding and turning that the
// expected values rely on, is tested by itself at the end. PrintTo lets gtest show a TwRect as
// four readable numbers when a comparison fails.
static void PrintTo(const TwRect& r, std::ostream* os) {
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

// One row of the table of kinds. It holds a factory instead of an object, so the table can be
// built from a const initializer list and every row starts with a fresh object.
struct FitCase {
    const char* name;
    std::function<std::unique_ptr<CLabelObj>()> make;
    QPoint expectedOrigin; // for r = {1000, -500, 3880, -2000}
};

// 2880 wide and 1500 high, with its centre at (2440, -1250). No edge lies at zero, so an origin
// that was never moved cannot pass for a correct one.
constexpr TwRect kRect{1000, -500, 3880, -2000};

// The anchor is set before any rectangle, because it decides which point of the rectangle becomes
// the image's origin.
std::unique_ptr<CLabelObj> ImageWithAnchor(int anchor) {
    auto image = std::make_unique<CImage>();
    image->SetAnchorPoint(anchor);
    return image;
}

// With wrapping off, the justification decides where the origin sits on the text's width: 0 at the
// left, 1 and 3 in the middle, 2 at the right.
std::unique_ptr<CLabelObj> UnwrappedText(quint8 justification) {
    auto text = std::make_unique<CText>();
    text->SetWordWrapDisabled(true);
    text->SetJustification(justification);
    return text;
}

TEST(ObjectGeometry, SetRectThenBoundingBoxPerKind) {
    const std::vector<FitCase> cases = {
        {"rectangle", [] { return std::make_unique<CRectangle>(); }, {1000, -500}},
        {"rounded", [] { return std::make_unique<CRoundedRect>(); }, {1000, -500}},
        {"oval", [] { return std::make_unique<COval>(); }, {1000, -500}},
        {"line", [] { return std::make_unique<CLine>(); }, {1000, -500}},
        {"rich text", [] { return std::make_unique<CRichText>(); }, {1000, -500}},
        {"image centre", [] { return ImageWithAnchor(CImage::kCentre); }, {2440, -1250}},
        {"image left-bottom", [] { return ImageWithAnchor(CImage::kLeftBottom); }, {1000, -2000}},
        {"image left-top", [] { return ImageWithAnchor(CImage::kLeftTop); }, {1000, -500}},
        {"image right-bottom", [] { return ImageWithAnchor(CImage::kRightBottom); }, {3880, -2000}},
        {"image right-top", [] { return ImageWithAnchor(CImage::kRightTop); }, {3880, -500}},
    };
    for (const auto& c : cases) {
        auto obj = c.make();
        obj->SetRect(kRect);
        // The box must come back unchanged for every row; the anchor may only alter the origin.
        // For the centred image that is ((1000 + 3880) / 2, (-500 - 2000) / 2) = (2440, -1250).
        EXPECT_EQ(obj->GetBoundingBox(), kRect) << c.name;
        EXPECT_EQ(obj->GetPosition(), c.expectedOrigin) << c.name;
    }
}

TEST(ObjectGeometry, TextWidthFollowsTheRectAndTheOriginTheJustification) {
    struct Case {
        bool wrapDisabled;
        quint8 justification;
        int originX;
    };
    // The first row is wrapped and right-justified, yet its origin stays at the left edge:
    // justification moves the origin only when wrapping is off.
    for (const Case c :
         {Case{false, 2, 1000}, Case{true, 0, 1000}, Case{true, 1, 2440}, Case{true, 3, 2440}, Case{true, 2, 3880}}) {
        auto text = c.wrapDisabled ? UnwrappedText(c.justification) : std::make_unique<CText>();
        if (!c.wrapDisabled) static_cast<CText*>(text.get())->SetJustification(c.justification);
        text->SetRect(kRect);
        auto* t = static_cast<CText*>(text.get());
        EXPECT_EQ(t->GetWordWrapWidth(), 2880);
        EXPECT_EQ(t->GetPosition(), QPoint(c.originX, -500)) << int(c.justification);
        const TwRect box = t->GetBoundingBox();
        // Left and right are the same for all rows, although the origin ranges from 1000 to 3880,
        // so the box has to be worked back from the anchor.
        EXPECT_EQ(box.left, 1000);
        EXPECT_EQ(box.right, 3880);
        EXPECT_EQ(box.top, -500);
        EXPECT_LT(box.bottom, box.top); // one line's height from the layout estimate
    }
}

TEST(ObjectGeometry, JustificationAndWrapChangesKeepTheTextBoxInPlace) {
    CText text;
    text.SetRect(kRect);
    const TwRect before = text.GetBoundingBox();
    text.SetWordWrapDisabled(true);
    // The rectangle is not set again between steps, so an error in moving the origin would carry
    // over into the next comparison. The list ends on 2, which leaves the origin at the right
    // edge.
    for (quint8 j : {1, 2, 3, 0, 2}) {
        text.SetJustification(j);
        EXPECT_EQ(text.GetBoundingBox(), before) << int(j);
    }
    // Turning wrapping back on has to bring the origin from x = 3880 back to the left edge at
    // 1000.
    text.SetWordWrapDisabled(false);
    EXPECT_EQ(text.GetPosition(), QPoint(1000, -500));
}

TEST(ObjectGeometry, RotatedUnwrappedTextMovesItsAnchorAlongTheBaseline) {
    CText text;
    text.SetWordWrapDisabled(true);
    text.SetWordWrapWidth(1000);
    text.SetPosition(0, 0);
    // The rotation comes before the justification, since the anchor moves along the baseline as it
    // is turned at that moment. Unturned, the move would be (1000, 0); a quarter turn makes it (0,
    // 1000).
    text.SetRotation(90);
    text.SetJustification(2); // the anchor moves 1000 along the turned baseline (upward)
    EXPECT_EQ(text.GetPosition(), QPoint(0, 1000));
}

TEST(ObjectGeometry, TextMadeByClickKeepsItsWrapWidth) {
    CText text;
    text.SetWordWrapWidth(5000);
    // With this switch off, Create takes the position but ignores the 1500-wide outline, so the
    // width of 5000 stays.
    text.SetSizeFromOutline(false);
    const QPoint corners[4] = {{0, 0}, {0, -1500}, {1500, -1500}, {1500, 0}};
    ASSERT_TRUE(text.Create(corners, 4, QPoint(100, -100)));
    EXPECT_EQ(text.GetWordWrapWidth(), 5000);
    EXPECT_EQ(text.GetPosition(), QPoint(100, -100));
    // With the switch on, the same corners do set the width: 1500 - 0 = 1500.
    text.SetSizeFromOutline(true);
    text.SetOutline(corners, 4);
    EXPECT_EQ(text.GetWordWrapWidth(), 1500);
}

TEST(ObjectGeometry, CreateTakesCornersRelativeToTheOrigin) {
    const QPoint corners[4] = {{1440, -1440}, {1440, -2880}, {2880, -2880}, {2880, -1440}};
    CRectangle rect;
    ASSERT_TRUE(rect.Create(corners, 4, QPoint(10, 20)));
    // The origin is added to each corner: 1440 + 10 = 1450, -1440 + 20 = -1420, 2880 + 10 = 2890,
    // -2880 + 20 = -2860.
    EXPECT_EQ(rect.GetBoundingBox(), (TwRect{1450, -1420, 2890, -2860}));
    CLine line;
    ASSERT_TRUE(line.Create(corners, 4, QPoint()));
    QPoint p1, p2;
    line.GetLineEnds(p1, p2);
    EXPECT_EQ(p1, QPoint(1440, -1440)); // a line takes the first two points: a vertical inch
    EXPECT_EQ(p2, QPoint(1440, -2880));
    // A rectangle needs all four corners; three are refused through the return value.
    EXPECT_FALSE(rect.Create(corners, 3, QPoint()));
}

TEST(ObjectGeometry, TwoDimensionalCodesFitWholeModulesInsideTheRect) {
    CDataMatrix dm;
    dm.Layout(nullptr);
    dm.SetRect(kRect);
    const TwRect box = dm.GetBoundingBox();
    EXPECT_EQ(box.left, kRect.left);
    EXPECT_EQ(box.top, kRect.top);
    // Whole modules seldom fill the rectangle exactly, so the size is only bounded from above
    // while the left-top corner stays fixed.
    EXPECT_LE(box.Width(), kRect.Width());
    EXPECT_LE(box.Height(), kRect.Height());
    // One module more would no longer fit.
    CDataMatrix bigger = dm;
    bigger.SetModuleSize(dm.moduleSize + 1);
    // Overflowing in one direction is enough, because the tighter side limits the module size and
    // the other may have room left.
    EXPECT_TRUE(bigger.GetBoundingBox().Height() > kRect.Height() || bigger.GetBoundingBox().Width() > kRect.Width());

    CMaxiCode maxi;
    EXPECT_FALSE(maxi.CanResize());
    EXPECT_FALSE(maxi.CanRotate());
    maxi.SetRect(kRect);
    // The symbol has a fixed size, so SetRect only places its left-top corner. The box is 1518
    // high although the rectangle offers just 1500.
    EXPECT_EQ(maxi.GetBoundingBox(), (TwRect{1000, -500, 1000 + 1598, -500 - 1518}));
}

TEST(ObjectGeometry, LinearBarCodeFitsHeightAndWidthByDensity) {
    CCode39 code;
    code.printHR = 0;
    const QString data = QStringLiteral("ABC123");
    code.Layout(&data);
    code.SetRect(kRect);
    // The bars take the whole height of the rectangle: -500 - (-2000) = 1500.
    EXPECT_EQ(code.height, 1500);
    const TwRect box = code.GetBoundingBox();
    EXPECT_EQ(box.top, kRect.top);
    EXPECT_EQ(box.bottom, kRect.bottom);
    // The width comes from a density, so the edges may be off by one unit of rounding.
    EXPECT_NEAR(box.left, kRect.left, 1);
    EXPECT_NEAR(box.right, kRect.right, 1);
    // Anchored right: the origin is the symbol's top-right corner.
    code.anchor = 2;
    // The anchor is assigned directly to the field, so the rectangle is applied again to place the
    // origin by it.
    code.SetRect(kRect);
    EXPECT_NEAR(code.GetPosition().x(), kRect.right, 1);
}

TEST(ObjectGeometry, PivotPerKind) {
    CRectangle rect;
    rect.SetRect(kRect);
    EXPECT_EQ(rect.GetCenter(), QPoint(2440, -1250));
    CLine line;
    line.SetLineEnds(0, 0, 1001, -2001);
    // The middle is (500.5, -1000.5). Truncation would give (500, -1000) instead.
    EXPECT_EQ(line.GetCenter(), QPoint(501, -1001)); // half away from zero
    CText text;
    text.SetRect(kRect);
    // Text turns about its origin, here the left-top corner, and not about the centre of its box.
    EXPECT_EQ(text.GetCenter(), QPoint(1000, -500));
    auto image = ImageWithAnchor(CImage::kRightBottom);
    image->SetRect(kRect);
    // An image turns about its anchor point, so the pivot moves with the anchor setting.
    EXPECT_EQ(image->GetCenter(), QPoint(3880, -2000));
}

TEST(ObjectGeometry, RotationKeepsThePivotAndTurnsTheOutline) {
    CRectangle rect;
    rect.SetRect(TwRect{0, 0, 2000, -1000});
    rect.SetRotation(90);
    EXPECT_EQ(rect.GetCenter(), QPoint(1000, -500));
    // Null buffers with a count of 0 only ask for the number of points, which tells the caller how
    // large the arrays must be.
    ASSERT_EQ(rect.GetOutline(nullptr, nullptr, 0), 4);
    QPoint pts[4];
    quint8 types[4];
    rect.GetOutline(pts, types, 4);
    // Corners (left,top), (left,bottom), (right,bottom), (right,top) turned a quarter counter-clockwise.
    EXPECT_EQ(pts[0], QPoint(500, -1500));
    // Worked for this corner: (0, -1000) lies (-1000, -500) from the pivot (1000, -500). A quarter
    // turn maps (x, y) to (-y, x), giving (500, -1000), which added to the pivot is (1500, -1500).
    EXPECT_EQ(pts[1], QPoint(1500, -1500));
    EXPECT_EQ(pts[2], QPoint(1500, 500));
    EXPECT_EQ(pts[3], QPoint(500, 500));
    EXPECT_EQ(types[0], CGeom::PT_MOVETO);
    // The last point carries the close flag, so the edge back to the first point needs no fifth
    // point.
    EXPECT_EQ(types[3], CGeom::PT_LINETO | CGeom::PT_CLOSEFIGURE);
    EXPECT_EQ(rect.GetBoundingBox(), (TwRect{500, 500, 1500, -1500}));

    rect.SetRotation(45);
    // Half the extent of a turned box is halfWidth * cos + halfHeight * sin, here about 1060.66.
    // The expected left edge is then 1000 - 1060.66, rounded to -61, and the right edge 2061.
    const double half = (1000 + 500) * std::sqrt(0.5);
    const TwRect box = rect.GetBoundingBox();
    EXPECT_EQ(box.left, CGeom::RoundToInt(1000 - half));
    EXPECT_EQ(box.right, CGeom::RoundToInt(1000 + half));
    EXPECT_EQ(box.top, CGeom::RoundToInt(-500 + half));
}

TEST(ObjectGeometry, RotatedEllipseBoundingBoxIsTheCurvesExtent) {
    COval oval;
    oval.SetRect(TwRect{-2000, 1000, 2000, -1000}); // a = 2000, b = 1000 about (0,0)
    oval.SetRotation(30);
    const double c = std::cos(CGeom::PI / 6), s = std::sin(CGeom::PI / 6);
    // The extent of a turned ellipse, about 1803 by 1323 in halves. The box around its turned
    // rectangle would be wider, 2000 * 0.866 + 1000 * 0.5 = 2232, so this tells the two apart.
    const double halfW = std::sqrt(2000.0 * 2000 * c * c + 1000.0 * 1000 * s * s);
    const double halfH = std::sqrt(2000.0 * 2000 * s * s + 1000.0 * 1000 * c * c);
    const TwRect box = oval.GetBoundingBox();
    // The cubic arcs deviate from the true ellipse by less than 0.03 %.
    EXPECT_NEAR(box.right, halfW, 2);
    EXPECT_NEAR(box.left, -halfW, 2);
    EXPECT_NEAR(box.top, halfH, 2);
    EXPECT_NEAR(box.bottom, -halfH, 2);
    // One starting point plus three points for each of four cubic arcs.
    EXPECT_EQ(oval.GetOutline(nullptr, nullptr, 0), 13);
}

TEST(ObjectGeometry, LineHitTestUsesToleranceAndHalfThePen) {
    CLine line;
    // Half the pen, 20, is added to the tolerance on either side of the line.
    line.penWidth = 40;
    line.SetLineEnds(0, 0, 1000, 0);
    // Hit points are given with the cell's offset included, so every test point below is shifted
    // by it and HitTest has to take it off again.
    const QPoint cell(5000, -5000);
    struct Case {
        QPoint pt;
        int tolerance;
        bool hit;
    };
    // The limit itself counts as a hit: 20 passes and 21 fails at tolerance 0, and 60 = 40 + 20
    // passes. The reach also extends past the ends, so 1030 = 1000 + 20 + 10 is a hit and 1031 is
    // not.
    for (const Case c : {Case{{500, 0}, 0, true}, Case{{500, 20}, 0, true}, Case{{500, 21}, 0, false},
                         Case{{500, 60}, 40, true}, Case{{500, -61}, 40, false}, Case{{1030, 0}, 10, true},
                         Case{{1031, 0}, 10, false}, Case{{-20, 10}, 10, true}}) {
        EXPECT_EQ(line.HitTest(c.pt + cell, cell, c.tolerance), c.hit) << c.pt.x() << "," << c.pt.y();
    }
    line.SetRotation(90); // now vertical through (500, -500)..(500, 500)
    EXPECT_TRUE(line.HitTest(QPoint(500, 450) + cell, cell, 0));
    // This point was on the line before the turn, so a test against the unturned ends would
    // wrongly hit.
    EXPECT_FALSE(line.HitTest(QPoint(100, 0) + cell, cell, 0));
    line.SetVisible(false);
    // The point is the line's own middle, so only the visibility switch can cause the miss.
    EXPECT_FALSE(line.HitTest(QPoint(500, 0) + cell, cell, 0));
}

TEST(ObjectGeometry, RotatedRectangleHitTest) {
    CRectangle rect;
    rect.SetRect(TwRect{0, 0, 2000, -200});
    rect.SetRotation(90); // turned about (1000, -100): x 900..1100, y -1100..900
    EXPECT_TRUE(rect.HitTest(QPoint(1000, 800), QPoint(), 0));
    // Inside the unturned rectangle but far outside the turned one.
    EXPECT_FALSE(rect.HitTest(QPoint(1800, -100), QPoint(), 0));
    // The right edge is at 1100, so a tolerance of 10 reaches 1110 inclusive.
    EXPECT_TRUE(rect.HitTest(QPoint(1110, 0), QPoint(), 10));
    EXPECT_FALSE(rect.HitTest(QPoint(1111, 0), QPoint(), 10));
}

TEST(ObjectGeometry, ImageAnchorChangeKeepsThePicture) {
    CImage image;
    image.SetRect(kRect);
    // Each change must move the origin to the new anchor. The rectangle is set only once, so
    // errors would add up over the five steps.
    for (int anchor : {1, 2, 3, 4, 0}) {
        image.SetAnchorPoint(anchor);
        EXPECT_EQ(image.GetBoundingBox(), kRect) << anchor;
    }
}

TEST(ObjectGeometry, ImageCropAndUncrop) {
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setDotsPerMeterX(3780); // 96 dpi: 15 twips per pixel
    picture.setDotsPerMeterY(3780);
    CImage image;
    image.SetAnchorPoint(CImage::kLeftTop);
    ASSERT_TRUE(image.Create(picture));
    EXPECT_TRUE(image.IsCroppable());
    image.SetPosition(0, 0);
    EXPECT_EQ(image.GetBoundingBox(), (TwRect{0, 0, 1500, -750}));

    // A refused crop reports false; the crop rectangle is in the same coordinates as the bounding
    // box.
    EXPECT_FALSE(image.SetCropRect(TwRect{2000, 0, 3000, -100}));  // misses the picture
    EXPECT_FALSE(image.SetCropRect(TwRect{100, -100, 100, -500})); // degenerate
    // The rectangle sticks out above and to the right, and is cut to the picture: top 100 becomes
    // 0 and right 2000 becomes 1500.
    ASSERT_TRUE(image.SetCropRect(TwRect{750, 100, 2000, -375}));  // right half, top half
    EXPECT_TRUE(image.IsCropped());
    EXPECT_EQ(image.GetBoundingBox(), (TwRect{750, 0, 1500, -375}));
    // Fractions of the full picture, measured from its left-top corner downward: 750 / 1500 = 0.5
    // across, 375 / 750 = 0.5 in height.
    EXPECT_EQ(image.GetCropFractions(), QRectF(0.5, 0, 0.5, 0.5));

    image.SetCropped(false);
    EXPECT_EQ(image.GetBoundingBox(), (TwRect{0, 0, 1500, -750}));
    // Switching the crop off keeps its rectangle, so switching it on again needs no new
    // SetCropRect.
    image.SetCropped(true);
    EXPECT_EQ(image.GetBoundingBox(), (TwRect{750, 0, 1500, -375}));
}

TEST(ObjectGeometry, DefaultsPathWritesTheStatics) {
    // The defaults are statics shared by every test in the process, so they are saved here and put
    // back below. The EXPECT checks do not leave the function on failure, so the restore is still
    // reached.
    const QSize savedSize = CLabelObj::DEFAULT_SIZE;
    const float savedRotation = CLabelObj::DEFAULT_ROTATION;
    CRectangle rect;
    // With true as the last argument the value goes to the class default and this object keeps its
    // own.
    rect.SetRotation(45, true);
    rect.SetSize(100, -200, true);
    EXPECT_EQ(rect.GetRotation(), 0.0f);
    EXPECT_EQ(CLabelObj::DEFAULT_ROTATION, 45.0f);
    // The box of the defaults starts at (0, 0) and is not turned, even though the default rotation
    // is now 45.
    EXPECT_EQ(rect.GetBoundingBox(true), (TwRect{0, 0, 100, -200}));
    CRectangle fresh;
    // New objects take the defaults when they are constructed, so only this later one sees 45.
    EXPECT_EQ(fresh.GetRotation(), 45.0f);
    EXPECT_EQ(fresh.GetSize(), QSize(100, -200));
    CLabelObj::DEFAULT_SIZE = savedSize;
    CLabelObj::DEFAULT_ROTATION = savedRotation;

    const LogFont savedFont = CText::DEFAULT_FONT;
    LogFont big = savedFont;
    big.height = -480;
    CText text;
    text.SetFont(big, true);
    EXPECT_EQ(CText::DEFAULT_FONT.height, -480);
    EXPECT_EQ(text.GetFont().height, savedFont.height);
    CText::DEFAULT_FONT = savedFont;
}

TEST(CGeomTest, RotateQuartileInflate) {
    QPoint p(10, 0);
    CGeom::Rotate(90, QPoint(0, 0), p);
    EXPECT_EQ(p, QPoint(0, 10));
    // Rotate changes the point in place, so this turns the previous result back to where it began.
    CGeom::Rotate(-90, QPoint(0, 0), p);
    EXPECT_EQ(p, QPoint(10, 0));
    QPoint q(3, 0);
    CGeom::Rotate(60, QPoint(0, 0), q); // (1.5, 2.598...)
    EXPECT_EQ(q, QPoint(2, 3));
    // Halves round away from zero on both sides, which keeps shapes symmetric about the origin.
    EXPECT_EQ(CGeom::RoundToInt(2.5), 3);
    EXPECT_EQ(CGeom::RoundToInt(-2.5), -3);
    EXPECT_EQ(CGeom::RoundToInt(-2.4), -2);

    const QPoint c(100, 100);
    // Here a smaller y counts as upper, unlike in label coordinates: quartile 1 is to the right
    // with smaller y, and the numbers run on through left to the larger y values.
    EXPECT_EQ(CGeom::GetQuartile(c, QPoint(150, 50)), 1);
    EXPECT_EQ(CGeom::GetQuartile(c, QPoint(50, 50)), 2);
    EXPECT_EQ(CGeom::GetQuartile(c, QPoint(50, 150)), 3);
    EXPECT_EQ(CGeom::GetQuartile(c, QPoint(150, 150)), 4);

    QPoint box[4] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    CGeom::InflateShape(box, 4, QSize(10, 10));
    // Every checked corner moves outward by 10 on both axes, so the 100-wide box becomes 120 wide.
    EXPECT_EQ(box[0], QPoint(-10, -10));
    EXPECT_EQ(box[2], QPoint(110, 110));

    QPoint pts[2] = {{10, 20}, {-5, 7}};
    CGeom::Scale(pts, 2, 1.5);
    EXPECT_EQ(pts[0], QPoint(15, 30));
    // -5 * 1.5 = -7.5 rounds to -8 and 7 * 1.5 = 10.5 rounds to 11.
    EXPECT_EQ(pts[1], QPoint(-8, 11));
    CGeom::Offset(pts, 2, 1, -1);
    // The offset works on the scaled points: (-8 + 1, 11 - 1).
    EXPECT_EQ(pts[1], QPoint(-7, 10));
}

} // namespace

/*
 * Checks hit testing, rubber-band selection and page rotation on a whole label, in coordinates
 * where y falls towards the bottom of the page. Box makes an object relative to its own cell and
 * SheetLayout places the cells, so expected page positions are written as cell start plus offset.
 * The rotation tests compare stored bytes before and after turning, which shows up a stored field
 * that fails to come back; the last one checks the direction of the turn by position.
 */
#include "LabelTestSupport.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CText.h"

#include <gtest/gtest.h>

namespace {

// A rectangle from (left, top) to (right, bottom) in label coordinates.
std::unique_ptr<CRectangle> Box(int left, int top, int right, int bottom, QPoint cell = {0, 0}) {
    auto r = std::make_unique<CRectangle>();
    r->SetPosition(left, top);
    r->SetEndPoint(QPoint(right, bottom));
    r->SetLabel(cell);
    return r;
}

// A 2 x 3 sheet with the page at the drawing origin.
void SheetLayout(CQVDLabel& label) {
    CLabelLayout l;
    l.SetPageSize({12000, 15000});
    l.SetMargins(600, 900);
    l.SetLabelSize(5000, 4000);
    l.SetNumAcrossDown(2, 3);
    l.SetRepeatSize(5200, 4300);
    label.SetLayout(&l);
    // SetLayout keeps the label's own screen position and ignores the one in l, so the origin is
    // set on the label itself.
    label.SetScreenPos({0, 0});
}

TEST(LabelSelect, TopmostHitInItsOwnCellWithFilters) {
    CQVDLabel label;
    SheetLayout(label);
    // The -1 adds a box without a data source. The later box gets the higher z, so high is on top
    // where the two overlap, from (1000, -1000) to (2000, -2000).
    const int low = label.AddObject(Box(0, 0, 2000, -2000), -1);
    const int high = label.AddObject(Box(1000, -1000, 3000, -3000), -1);
    const int other = label.AddObject(Box(0, 0, 2000, -2000, {1, 0}), -1);
    // Cell (0,0) starts at (600, -900); cell (1,0) at (5800, -900).
    EXPECT_EQ(label.Select(QPoint(600 + 1500, -900 - 1500), 0), label.GetObject(high));
    EXPECT_EQ(label.Select(QPoint(600 + 500, -900 - 500), 0), label.GetObject(low));
    EXPECT_EQ(label.Select(QPoint(5800 + 500, -900 - 500), 0), label.GetObject(other));
    EXPECT_EQ(label.Select(QPoint(600 + 4000, -900 - 3500), 0), nullptr);
    // Cycling through what lies under the point, topmost first, wrapping.
    const QPoint both(600 + 1500, -900 - 1500);
    EXPECT_EQ(label.SelectNext(label.GetObject(high), both, 0), label.GetObject(low));
    EXPECT_EQ(label.SelectNext(label.GetObject(low), both, 0), label.GetObject(high));
    EXPECT_EQ(label.SelectNext(nullptr, both, 0), label.GetObject(high));

    struct Filter {
        const char* name;
        std::function<void(CLabelObj&)> apply;
    } filters[] = {
        {"invisible", [](CLabelObj& o) { o.SetVisible(false); }},
        {"annotation", [](CLabelObj& o) { o.SetAnnotation(true); }},
        {"inactive layer",
         [&label](CLabelObj& o) {
             const int layer = label.GetLayers().AddLayer();
             label.GetLayers().ActivateLayer(layer, false);
             o.SetLayerID(layer);
         }},
        {"other page", [](CLabelObj& o) { o.SetPage(1); }},
    };
    // The page has to exist before the copies are made, since one filter moves its object to page
    // 1.
    label.AddPage();
    for (const Filter& f : filters) {
        // Copies keep object ids, so high and low still find the right boxes, and a change to one
        // copy's object does not carry over to the next case.
        CQVDLabel copy(label);
        f.apply(*copy.GetObject(high));
        EXPECT_EQ(copy.Select(both, 0), copy.GetObject(low)) << f.name;
    }
}

TEST(LabelSelect, RubberBandInsideOrTouching) {
    CQVDLabel label;
    SheetLayout(label);
    const int a = label.AddObject(Box(0, 0, 1000, -1000), -1);
    const int b = label.AddObject(Box(2000, -2000, 3000, -3000), -1);
    // In page coordinates a ends at (1600, -1900), well inside the band's far corner (3100,
    // -3400), while b runs from (2600, -2900) to (3600, -3900) and sticks out.
    const TwRect band{600 - 10, -900 + 10, 600 + 2500, -900 - 2500}; // all of a, part of b
    EXPECT_EQ(label.Select(band, false), std::vector<CLabelObj*>{label.GetObject(a)});
    EXPECT_EQ(label.Select(band, true), (std::vector<CLabelObj*>{label.GetObject(a), label.GetObject(b)}));
    const TwRect box = label.GetLayout().GetObjScrCoord({label.GetObject(a), label.GetObject(b)});
    EXPECT_EQ(box, (TwRect{600, -900, 600 + 3000, -900 - 3000}));
}

TEST(LabelRotate, QuarterTurnsAreExactlyInvertible) {
    CQVDLabel label;
    SheetLayout(label);
    // The sides are 1201 and 777 long; odd lengths show up a turn that halves sizes and loses the
    // remainder.
    label.AddObject(Box(100, -200, 1301, -977, {1, 2}), -1);
    auto text = std::make_unique<CText>();
    text->SetPosition(333, -444);
    text->SetRotation(45.5f);
    text->SetLabel({0, 1});
    label.AddObject(std::move(text), -1);
    std::vector<std::unique_ptr<CLabelObj>> members;
    members.push_back(Box(10, -10, 500, -700));
    members.push_back(Box(700, -100, 900, -300));
    auto group = std::make_unique<CGroupedObject>();
    group->Create(std::move(members), &label.GetLayout());
    label.AddObject(std::move(group), 0);

    const QByteArray before = labeltest::Store(&label);
    const QSize page = label.GetPageSize();
    label.Rotate(true);
    EXPECT_EQ(label.GetPageSize(), page.transposed());
    EXPECT_EQ(label.GetLayout().GetNumAcrossDown(), QSize(3, 2));
    EXPECT_NE(labeltest::Store(&label), before);
    label.Rotate(false);
    EXPECT_EQ(labeltest::Store(&label), before);

    // Four turns the same way make a full circle, so the stored bytes must match in either
    // direction.
    for (bool clockwise : {true, false}) {
        for (int i = 0; i < 4; ++i)
            label.Rotate(clockwise);
        EXPECT_EQ(labeltest::Store(&label), before) << clockwise;
    }
}

TEST(LabelRotate, ObjectsFollowThePage) {
    CQVDLabel label;
    CLabelLayout l;
    l.SetPageSize({10000, 6000});
    l.SetMargins(0, 0);
    l.SetLabelSize(10000, 6000);
    l.SetRepeatSize(10000, 6000);
    label.SetLayout(&l);
    // A box in the top-left corner ends up in the top-right corner after a clockwise turn.
    const int id = label.AddObject(Box(0, 0, 1000, -2000), -1);
    // Depth below the top becomes distance from the right edge of the new 6000-wide page: depths 0
    // to 2000 give x from 6000 down to 4000, and the old x range 0 to 1000 becomes the new depth.
    label.Rotate(true);
    const TwRect box = label.GetLayout().GetObjScrCoord({label.GetObject(id)});
    EXPECT_EQ(box, (TwRect{6000 - 2000, 0, 6000, -1000}));
}

} // namespace

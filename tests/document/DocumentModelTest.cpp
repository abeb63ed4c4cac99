/*
 * Drives a CQuorviID32Doc built in memory through its prototypes, rotation, observers, guides,
 * snapping and data source lists. Each test starts from its own document, so the defaults set by
 * the constructor are the starting point of the checks. Lengths are twips, 1440 to the inch, with
 * y growing upwards in label space, while device points are pixels with y growing downwards. The
 * screen resolution and the current tool come from outside the document, through SetMappingDC and
 * InstallAppServices, and have to be set before the snapping and hit calls that depend on them.
 */
#include "app/AppAccessors.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "document/ITDocObserver.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CLine.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"
#include "view/guides/TGuide.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace {

// Notes the active label document at the moment of each call, since that answer can be different
// once the notifying call has returned. Both lists grow together, so equal indexes belong to the
// same notification.
class Recorder : public ITDocObserver {
public:
    void OnDocumentChanged(CQuorviID32Doc* document) override {
        calls.push_back(document);
        activeDuringCall.push_back(GetActiveLabelDoc());
    }
    std::vector<CQuorviID32Doc*> calls;
    std::vector<CQuorviID32Doc*> activeDuringCall;
};

TEST(DocumentModel, PrototypesAnswerByKindFamily) {
    CQuorviID32Doc doc;
    struct Case {
        int kind;
        const std::type_info* type; // null: no prototype
    };
    // The high byte selects the family. For bar codes the low byte is ignored, so 0x0301, 0x0305
    // and 0x030F share one prototype, while for shapes it selects the slot, and 0x0400 or 0x0405
    // finds none.
    const Case cases[] = {
        {0x0100, &typeid(CText)},
        {0x0200, &typeid(CRichText)},
        {0x0301, &typeid(CCode39)},
        {0x030F, &typeid(CCode39)},
        {0x0305, &typeid(CCode39)},
        {0x0400, nullptr},
        {0x0401, &typeid(CLine)},
        {0x0402, &typeid(COval)},
        {0x0403, &typeid(CRectangle)},
        {0x0404, &typeid(CRoundedRect)},
        {0x0405, nullptr},
        {0x0500, &typeid(CImage)},
        {0x0600, nullptr},
        {0x0000, nullptr},
        {0x0700, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.kind);
        CLabelObj* object = doc.GetDefaultObject(c.kind);
        if (!c.type) {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr);
        // typeid compares the exact dynamic class. A cast would also accept a rounded rectangle
        // where a plain rectangle is expected.
        EXPECT_EQ(typeid(*object), *c.type);
    }
    // One inch square, one inch in; the line is the vertical inch of the first two points.
    EXPECT_EQ(doc.GetDefaultObject(0x0403)->GetBoundingBox().NormalizedYUp(), (TwRect{1440, -1440, 2880, -2880}));
    const TwRect line = doc.GetDefaultObject(0x0401)->GetBoundingBox().NormalizedYUp();
    EXPECT_EQ(line.left, 1440);
    EXPECT_EQ(line.Height(), 1440);

    std::vector<CDataSource*> sources;
    for (int kind : {0x0100, 0x0200, 0x0300, 0x0500}) {
        // The extra low byte must not matter here: 0x0101 has to find the same family as 0x0100.
        CDataSource* source = doc.GetDefaultDataSource(kind | 0x01);
        ASSERT_NE(source, nullptr) << std::hex << kind;
        EXPECT_EQ(source->GetKind(), kSourceConstant);
        sources.push_back(source);
    }
    // A set drops repeated pointers, so a size of 4 proves that no two families share a source.
    EXPECT_EQ(std::set<CDataSource*>(sources.begin(), sources.end()).size(), 4u);
    EXPECT_EQ(doc.GetDefaultDataSource(0x0401), nullptr);
    EXPECT_EQ(doc.GetDefaultDataSource(0x0600), nullptr);
}

TEST(DocumentModel, SetDefaultObjectReplacesOnlyMatchingPrototypes) {
    CQuorviID32Doc doc;
    // A rounded rectangle is a rectangle too; it must land in its own slot.
    std::unique_ptr<CLabelObj> rounded = CObjectFactory::CreateLabelObj(int(kKindShape) | int(kShapeRoundedRectangle));
    // The test takes over the old prototype, because replacing it does not delete it. Until the
    // next call succeeds, both this pointer and the document refer to the same object.
    std::unique_ptr<CLabelObj> oldRounded(doc.GetDefaultObject(0x0404));
    CLabelObj* const rectangle = doc.GetDefaultObject(0x0403);
    // The kind names only the shape family; the class of the object decides the slot, so 0x0404
    // changes and 0x0403 does not.
    doc.SetDefaultObject(0x0400, rounded.get());
    // A replacement hands the new object to the document, so release() gives up the test's
    // ownership and prevents a second deletion.
    EXPECT_EQ(doc.GetDefaultObject(0x0404), rounded.release());
    EXPECT_EQ(doc.GetDefaultObject(0x0403), rectangle);

    std::unique_ptr<CLabelObj> code128 = CObjectFactory::CreateLabelObj(int(kKindBarCode) | int(kCode128));
    std::unique_ptr<CLabelObj> oldBarCode(doc.GetDefaultObject(0x0300));
    doc.SetDefaultObject(0x0300, code128.get());
    // Asking for 0x0301 now yields the Code 128 object, as the family has a single slot whatever
    // symbology it holds.
    EXPECT_EQ(doc.GetDefaultObject(0x0301), code128.release());

    // Pictures are never replaced; nor is a prototype by an object of another class.
    std::unique_ptr<CLabelObj> picture = CObjectFactory::CreateLabelObj(kKindPicture);
    CLabelObj* const oldPicture = doc.GetDefaultObject(0x0500);
    // A refused object stays with the caller, so picture is never released and can be offered
    // again for the text slot below.
    doc.SetDefaultObject(0x0500, picture.get());
    EXPECT_EQ(doc.GetDefaultObject(0x0500), oldPicture);
    CLabelObj* const text = doc.GetDefaultObject(0x0100);
    doc.SetDefaultObject(0x0100, picture.get());
    EXPECT_EQ(doc.GetDefaultObject(0x0100), text);
}

TEST(DocumentModel, RotationStaysWithinAFullTurnAndUnrotatesTheLabel) {
    struct Case {
        std::vector<bool> turns; // true clockwise
        float angle;
    };
    // The angle keeps its sign and wraps at a full turn: five clockwise turns make 450, stored as
    // 90, and four the other way make 0, not -360. Three the other way stay at -270 and do not
    // become 90.
    const Case cases[] = {
        {{true}, 90.0f},
        {{false, false, false, false}, 0.0f},
        {{true, true, true, true, true}, 90.0f},
        {{false, false, false}, -270.0f},
        {{false, true}, 0.0f},
    };
    for (const Case& c : cases) {
        CQuorviID32Doc doc;
        CLabelLayout layout = doc.GetLabel().GetLayout();
        // The sides differ so that a quarter turn shows in the page size. The layout is a copy and
        // takes effect only through SetLayout.
        layout.SetPageSize(QSize(4000, 1000));
        doc.GetLabel().SetLayout(&layout);
        for (bool clockwise : c.turns)
            doc.RotateLabel(clockwise);
        EXPECT_EQ(doc.GetRotation(), c.angle);
        // Taken before unrotating, which puts the page back to 4000 by 1000; RerotateLabel has to
        // reproduce this size.
        const QSize turned = doc.GetLabel().GetPageSize();
        // Storing turns the label back to 0 degrees, keeping the angle; re-rotating restores it.
        EXPECT_EQ(doc.UnrotateLabel(), c.angle);
        EXPECT_EQ(doc.GetRotation(), c.angle);
        EXPECT_EQ(doc.GetLabel().GetPageSize(), QSize(4000, 1000));
        doc.RerotateLabel(c.angle);
        EXPECT_EQ(doc.GetLabel().GetPageSize(), turned);
    }
}

TEST(DocumentModel, ObserversAreToldOnceOnJoiningAndOnEveryModifiedCall) {
    CQuorviID32Doc doc;
    Recorder first;
    Recorder second;
    doc.AddObserver(&first);
    doc.AddObserver(&first);
    EXPECT_EQ(first.calls.size(), 1u);
    doc.AddObserver(&second);
    EXPECT_TRUE(doc.IsObserver(&second));
    doc.SetModifiedFlag(true);
    doc.SetModifiedFlag(false);
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(doc.IsModified());
    // One call on joining plus three flag calls, the repeated false included. Adding the same
    // observer twice or adding another one does not notify it again.
    EXPECT_EQ(first.calls.size(), 4u);
    EXPECT_EQ(second.calls.size(), 4u);
    doc.RemoveObserver(&first);
    EXPECT_FALSE(doc.IsObserver(&first));
    doc.SetModifiedFlag(true);
    EXPECT_EQ(first.calls.size(), 4u);
    EXPECT_EQ(second.calls.back(), &doc);
}

TEST(DocumentModel, NewDocumentIsTheActiveLabelDocumentWhileItIsCreated) {
    CQuorviID32Doc doc;
    Recorder recorder;
    doc.AddObserver(&recorder);
    // The call made on joining came before OnNewDocument, so it is dropped and the loop sees only
    // calls made during creation.
    recorder.activeDuringCall.clear();
    ASSERT_TRUE(doc.OnNewDocument());
    // Without this check the loop below would pass even if no observer had been called.
    ASSERT_FALSE(recorder.activeDuringCall.empty());
    for (CQuorviID32Doc* active : recorder.activeDuringCall)
        EXPECT_EQ(active, &doc);
    EXPECT_EQ(GetCreatingDocument(), nullptr);
    EXPECT_EQ(GetActiveLabelDoc(), nullptr);
}

TEST(DocumentModel, AddedGuidesHoldTwipsWithHorizontalOnesNegated) {
    CQuorviID32Doc doc;
    TGuide* h = doc.AddHorizontalGuide(1.5f);
    TGuide* v = doc.AddVerticalGuide(0.25f);
    EXPECT_FALSE(h->vertical);
    // 1.5 inches are 2160 twips, negated because positions down the page are negative; the
    // vertical guide keeps 0.25 * 1440 = 360.
    EXPECT_EQ(h->position, -2160);
    EXPECT_TRUE(v->vertical);
    EXPECT_EQ(v->position, 360);
    doc.RemoveGuide(h);
    ASSERT_EQ(doc.GetGuides().size(), 1);
    EXPECT_EQ(doc.GetGuides().front(), v);
    doc.ClearGuides();
    EXPECT_TRUE(doc.GetGuides().isEmpty());
}

// Device snapping at 96 dots per inch: the default snap distance of 180 twips is 12 pixels.
class GuideSnapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // At 96 dots per inch a pixel is 15 twips. With the label at the origin, a guide's offset
        // in pixels is also its device coordinate.
        SetMappingDC(96, 96);
        doc.GetLabel().SetScreenPos(QPoint(0, 0));
    }
    // A guide at a device coordinate (pixels).
    TGuide* VerticalAt(int x) { return doc.AddVerticalGuide(float(x) / 96.0f); }
    TGuide* HorizontalAt(int y) { return doc.AddHorizontalGuide(float(y) / 96.0f); }
    CQuorviID32Doc doc;
};

TEST_F(GuideSnapTest, PointsSnapToTheNearestGuideWithinTheDistance) {
    VerticalAt(100);
    VerticalAt(110);
    HorizontalAt(50);
    HorizontalAt(70);
    struct Case {
        QPoint in, out;
        bool xSnapped, ySnapped;
    };
    // Each axis is decided alone. For x 106 the guides at 100 and 110 are 6 and 4 pixels away, so
    // 110 wins; 105 is 5 from both, so the guide added first wins. 88 is 12 from 100 and still
    // snaps, 87 is 13 away and does not.
    const Case cases[] = {
        {{99, 51}, {100, 50}, true, true},                                        // one pixel either way
        {{101, 49}, {100, 50}, true, true},   {{106, 61}, {110, 70}, true, true}, // both guides in reach: the nearer
        {{105, 60}, {100, 50}, true, true},                                       // equally near: the earlier guide
        {{88, 38}, {100, 50}, true, true},                                        // exactly the distance
        {{87, 37}, {87, 37}, false, false},                                       // one pixel beyond it
        {{123, 83}, {123, 83}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x() << "," << c.in.y());
        QPoint p = c.in;
        // Starting from true shows that a miss writes false instead of leaving the flag alone.
        bool xs = true;
        bool ys = true;
        doc.SnapPointToGuides(p, xs, ys);
        EXPECT_EQ(p, c.out);
        EXPECT_EQ(xs, c.xSnapped);
        EXPECT_EQ(ys, c.ySnapped);
    }
}

TEST_F(GuideSnapTest, GridTakesTheAxesWithoutAGuideAndSnappingCanBeOff) {
    VerticalAt(100);
    doc.GetGrid().snap = true; // 24-pixel steps from (0, 0)
    QPoint p(103, 37);
    bool xs = false;
    bool ys = false;
    doc.SnapPointToGuides(p, xs, ys);
    // x 103 is 3 pixels from the guide and takes 100. No horizontal guide exists, so y 37 goes to
    // the grid, where 48 is 11 away and 24 is 13 away. A grid snap sets the flag as a guide snap
    // does.
    EXPECT_EQ(p, QPoint(100, 48));
    EXPECT_TRUE(xs);
    EXPECT_TRUE(ys);

    doc.SetSnapToGuides(false);
    p = QPoint(103, 37);
    doc.SnapPointToGuides(p, xs, ys);
    // With guides off, x falls to the grid as well: 96 is 7 pixels away, 120 is 17.
    EXPECT_EQ(p, QPoint(96, 48));

    doc.GetGrid().snap = false;
    p = QPoint(103, 37);
    doc.SnapPointToGuides(p, xs, ys);
    EXPECT_EQ(p, QPoint(103, 37));
    EXPECT_FALSE(xs);
    EXPECT_FALSE(ys);
}

TEST_F(GuideSnapTest, LabelPointsSnapInTwips) {
    doc.GetLabel().SetScreenPos(QPoint(100, -100));
    doc.AddVerticalGuide(1.0f);   // x 100 + 1440
    doc.AddHorizontalGuide(1.0f); // y -100 - 1440
    struct Case {
        QPoint in, out;
    };
    // Guide positions are relative to the label's screen position, hence 1540 and -1540. The reach
    // of 180 twips is inclusive, so 181 leaves the point unchanged.
    const Case cases[] = {
        {{1540 + 180, -1540 - 180}, {1540, -1540}},
        {{1540 - 1, -1540 + 1}, {1540, -1540}},
        {{1540 + 181, -1540 + 181}, {1540 + 181, -1540 + 181}},
    };
    for (const Case& c : cases) {
        QPoint p = c.in;
        doc.SnapLabelPointToGuides(p);
        EXPECT_EQ(p, c.out) << c.in.x() << "," << c.in.y();
    }
}

TEST_F(GuideSnapTest, GuidesAreHitOnlyWithThePickingToolsAndWhenNotLocked) {
    int tool = ID_TOOL_POINTER;
    AppServices services;
    // The lambda holds a reference to tool, so assigning the variable in the loop changes the
    // current tool without installing the services again.
    services.currentTool = [&tool] { return tool; };
    InstallAppServices(&services);
    TGuide* guide = VerticalAt(100);
    struct Case {
        int tool;
        bool locked, force, hit;
    };
    // Force overrides the lock but not the tool: a locked guide is hit with the pointer when
    // forced, while the zoom tool misses even an unlocked one.
    const Case cases[] = {
        {ID_TOOL_POINTER, false, false, true}, {ID_TOOL_ROTATION, false, false, true},
        {ID_TOOL_POINTER, true, false, false}, {ID_TOOL_POINTER, true, true, true},
        {ID_TOOL_ZOOM, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tool << c.locked << c.force);
        tool = c.tool;
        doc.SetLockGuides(c.locked);
        EXPECT_EQ(doc.HitTestGuides(QPoint(103, 5), QPoint(0, 0), 1.0f, c.force), c.hit ? guide : nullptr);
    }
    EXPECT_EQ(doc.HitTestGuides(QPoint(105, 5), QPoint(0, 0), 1.0f, true), nullptr);
    // services is a local object, so it must be uninstalled before the test returns or later calls
    // would use a dangling pointer.
    InstallAppServices(nullptr);
}

TEST(DocumentModel, DatabaseSourcesCountEveryMention) {
    CQuorviID32Doc doc;
    CQVDLabel& label = doc.GetLabel();
    auto db = CObjectFactory::CreateDataSource(kSourceDatabase);
    // The name is set before the move below, after which db is empty and the label owns the
    // source.
    static_cast<CDBSource*>(db.get())->SetDataSourceName("Parts");
    const int dbId = label.AddDataSource(std::move(db));
    auto multi = std::make_unique<CMultiSource>();
    CMultiSource::tagFIELDINFO field;
    field.id = dbId;
    multi->SetFields({field, field});
    label.AddObject(CObjectFactory::CreateLabelObj(kKindText), std::move(multi));
    label.AddObject(CObjectFactory::CreateLabelObj(kKindText), dbId);
    label.AddObject(CObjectFactory::CreateLabelObj(int(kKindShape) | int(kShapeLine)), -1);
    QList<CDataSource*> list;
    list.append(nullptr); // emptied first
    // The two fields of the multi source count 2 and the second text object 1, making 3 entries
    // for one source. The line has source id -1 and adds nothing.
    EXPECT_EQ(doc.GetDatabaseSources(list), 3);
    ASSERT_EQ(list.size(), 3);
    for (CDataSource* source : list)
        EXPECT_EQ(source->GetID(), dbId);
    // The list still holds three entries here, so this also shows that it is emptied when nothing
    // is found.
    EXPECT_EQ(doc.GetMergeFileSources(list), 0);
    EXPECT_TRUE(list.isEmpty());
}

} // namespace

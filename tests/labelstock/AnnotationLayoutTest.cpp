// The stock's annotation records become engine objects, and copying them into a label replaces the label's
// annotations only.

#include "labelstock/files/CAnnotationLayout.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CLayers.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CText.h"

#include <gtest/gtest.h>

namespace {

tagLabelAnnotations AnnotationRecord(quint8 kind, int l, int t, int r, int b) {
    tagLabelAnnotations rec;
    rec.kind = kind;
    rec.left = l;
    rec.top = t;
    rec.right = r;
    rec.bottom = b;
    return rec;
}

int CountAnnotations(const CQVDLabel& label) {
    int n = 0;
    for (const CLabelObj* obj : label.GetAllLabelObjs())
        n += obj->IsAnnotation() ? 1 : 0;
    return n;
}

TEST(AnnotationLayoutTest, RecordsBecomeShapesOfTheirKind) {
    CAnnotationLayout layout;
    tagLabelAnnotations corner = AnnotationRecord(0, 0, 0, 1000, 500);
    corner.cornerH = 5;
    layout.AddAnnotation(&corner, {});
    const tagLabelAnnotations composite = AnnotationRecord(3, 100, 0, 110, 80);
    layout.AddAnnotation(&composite, {});
    const tagLabelAnnotations unknown = AnnotationRecord(6, 0, 0, 10, 10);
    layout.AddAnnotation(&unknown, {});
    // Edges no page reaches (a damaged file) make no object: their differences would not fit an int.
    const tagLabelAnnotations farOff = AnnotationRecord(0, -2066294569, 0, 1773315061, 10);
    layout.AddAnnotation(&farOff, {});
    const auto& shapes = layout.ShapeObjects();
    ASSERT_EQ(shapes.size(), 4u);                                           // kind 6 and the far one add nothing
    EXPECT_NE(dynamic_cast<const CRoundedRect*>(shapes[0].get()), nullptr); // a corner of 0 x 5 still rounds
    // A composite of width 10 uses thirds of 3: ends at left and left + 6, the bar from left + 3 to right - 3.
    const auto* leftEnd = dynamic_cast<const COval*>(shapes[1].get());
    const auto* rightEnd = dynamic_cast<const COval*>(shapes[2].get());
    const auto* bar = dynamic_cast<const CRectangle*>(shapes[3].get());
    ASSERT_TRUE(leftEnd && rightEnd && bar);
    EXPECT_EQ(leftEnd->GetBoundingBox().left, 100);
    EXPECT_EQ(leftEnd->GetBoundingBox().Width(), 3);
    EXPECT_EQ(rightEnd->GetBoundingBox().left, 106);
    EXPECT_EQ(bar->GetBoundingBox().left, 103);
    EXPECT_EQ(bar->GetBoundingBox().right, 107);
}

TEST(AnnotationLayoutTest, CopyingReplacesOnlyTheLabelsAnnotations) {
    CQVDLabel label;
    auto own = std::make_unique<CRectangle>();
    own->SetLayerID(CLayers::kAnnotationLayer); // the user's object on the annotation layer stays
    const int ownId = label.AddObject(std::move(own));
    {
        CAnnotationLayout layout;
        const tagLabelAnnotations outline = AnnotationRecord(0, 0, 0, 1000, 500);
        layout.AddAnnotation(&outline, {});
        const tagLabelAnnotations text = AnnotationRecord(5, 0, 0, 1000, 500);
        layout.AddAnnotation(&text, QStringLiteral("Fold"));
        layout.CopyToLabel(label);
        layout.CopyToLabel(label);
        EXPECT_EQ(CountAnnotations(label), 2); // one set
    }
    // The layout is gone; the label's copies and their sources are intact.
    EXPECT_NE(label.GetObject(ownId), nullptr);
    ASSERT_EQ(label.GetAllLabelObjs().size(), 3u);
    for (const CLabelObj* obj : label.GetAllLabelObjs()) {
        if (!obj->IsAnnotation()) continue;
        EXPECT_EQ(obj->GetLayerID(), CLayers::kAnnotationLayer);
        if (dynamic_cast<const CText*>(obj)) {
            EXPECT_EQ(label.GetDataSource(obj)->GetData(), QStringLiteral("Fold"));
        }
    }
    CAnnotationLayout::RemoveAnnotations(label);
    EXPECT_EQ(label.GetAllLabelObjs().size(), 1u);
}

} // namespace

/*
 * Exercises the CLayers list: its two fixed entries, editing, owner notification and loading. Ids
 * and positions are separate things: GetAt turns a position into an id, while calls such as
 * GetLayerName and RemoveLayer take an id, and moving a layer changes just its position. The tests
 * go from a fresh list through edits to archive data, ending with a hand-built stream that loading
 * has to repair.
 */
#include "LabelTestSupport.h"
#include "qvd32/label/CLayers.h"

#include <gtest/gtest.h>

namespace {

TEST(Layers, EveryLabelHasMasterThenAnnotation) {
    CLayers layers;
    ASSERT_EQ(layers.GetCount(), 2);
    EXPECT_EQ(layers.GetAt(0), CLayers::kMasterLayer);
    EXPECT_EQ(layers.GetAt(1), CLayers::kAnnotationLayer);
    EXPECT_EQ(layers.GetLayerName(0), QStringLiteral("Master"));
    EXPECT_EQ(layers.GetLayerName(1), QStringLiteral("Annotation"));
    EXPECT_TRUE(layers.IsActive(0));
    EXPECT_TRUE(layers.IsActive(1));
    // A position past the end yields -1 instead of an id.
    EXPECT_EQ(layers.GetAt(2), -1);
}

TEST(Layers, FixedLayersRefuseWhatWouldBreakThem) {
    CLayers layers;
    // ActivateLayer reports no result, so the refusal shows only in the unchanged state.
    layers.ActivateLayer(0, false);
    EXPECT_TRUE(layers.IsActive(0));
    EXPECT_FALSE(layers.SetLayerName(0, QStringLiteral("Other")));
    EXPECT_FALSE(layers.RemoveLayer(0));
    EXPECT_FALSE(layers.RemoveLayer(1));
    layers.ActivateLayer(1, false); // the annotation layer may be hidden
    EXPECT_FALSE(layers.IsActive(1));
    EXPECT_TRUE(layers.SetLayerName(1, QStringLiteral("Annotation Mode")));
}

TEST(Layers, AddNamesMoveAndRemove) {
    CLayers layers;
    const int a = layers.AddLayer();
    const QString named = QStringLiteral("Prices");
    const int b = layers.AddLayer(&named);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(layers.GetLayerName(a), QStringLiteral("Layer 2"));
    EXPECT_EQ(layers.GetLayerId(QStringLiteral("PRICES")), b);
    EXPECT_EQ(layers.GetLayerId(QStringLiteral("none")), -1);
    EXPECT_FALSE(layers.SetLayerName(a, QStringLiteral("prices"))); // duplicate
    EXPECT_TRUE(layers.SetLayerName(b, QStringLiteral("prices")));  // its own name, other case

    // b goes from position 3 to 2, so layer 2 is last for now.
    layers.MoveUp(b); // 0 1 3 2
    EXPECT_EQ(layers.GetAt(2), b);
    layers.MoveUp(1); // cannot pass the master
    layers.MoveUp(1);
    EXPECT_EQ(layers.GetAt(0), 0);
    layers.MoveDown(0); // the master never moves
    EXPECT_EQ(layers.GetAt(0), 0);
    layers.MoveDown(b);
    EXPECT_EQ(layers.GetAt(3), b);
    layers.MoveDown(b); // already last
    EXPECT_EQ(layers.GetAt(3), b);

    EXPECT_TRUE(layers.RemoveLayer(a));
    EXPECT_FALSE(layers.RemoveLayer(a));
    // Ids 0, 1 and 3 are left, so the next one is 3 + 1 = 4; the freed 2 is not handed out again.
    EXPECT_EQ(layers.AddLayer(), 4); // ids grow past every id in use
    const auto map = layers.GetLayers();
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(map.begin()->first, 0);
}

struct CountingOwner : ILayersOwner {
    int calls = 0;
    void OnLayersRemoved() override { ++calls; }
};

TEST(Layers, AssignmentKeepsTheOwnerAndTellsIt) {
    CountingOwner owner;
    CLayers mine;
    mine.SetOwner(&owner);
    CLayers edited(mine); // a copy has no owner
    edited.AddLayer();
    EXPECT_EQ(owner.calls, 0);
    // Assignment copies the layers but leaves the owner in place and calls it once. The later
    // RemoveLayer shows that the owner is still attached.
    mine = edited;
    EXPECT_EQ(owner.calls, 1);
    EXPECT_TRUE(mine == edited);
    mine.RemoveLayer(2);
    EXPECT_EQ(owner.calls, 2);
}

TEST(Layers, RoundTripAndRepairOfDamagedLists) {
    CLayers layers;
    layers.AddLayer();
    layers.ActivateLayer(2, false);
    auto back = labeltest::RoundTrip(layers);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == layers);
    EXPECT_FALSE(back->IsActive(2));

    // A stream with the master last and inactive, a duplicate id, a negative id and no annotation layer.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        fw::Archive ar(buffer, fw::Archive::store);
        // WriteObject is bypassed here, so the object header is written by hand; the 7 is the
        // length of the class name that follows. Then come the entry count and, per entry, id,
        // name and active flag.
        ar << quint16(0xFFFF) << quint16(300) << quint16(7);
        ar.Write("CLayers", 7);
        ar << quint32(4);
        ar << qint32(5) << QStringLiteral("Five") << quint8(1);
        ar << qint32(5) << QStringLiteral("Again") << quint8(1);
        ar << qint32(-2) << QStringLiteral("Bad") << quint8(1);
        ar << qint32(0) << QStringLiteral("Renamed") << quint8(0);
        ar.Close();
    }
    back = labeltest::Load<CLayers>(bytes);
    ASSERT_TRUE(back);
    // The second 5 and the -2 are dropped and the missing annotation layer 1 is added: 4 - 2 + 1 =
    // 3. Layer 0 moves to the front and gets its fixed name and active state back.
    ASSERT_EQ(back->GetCount(), 3);
    EXPECT_EQ(back->GetAt(0), 0);
    EXPECT_EQ(back->GetLayerName(0), QStringLiteral("Master"));
    EXPECT_TRUE(back->IsActive(0));
    EXPECT_EQ(back->GetAt(1), 1);
    EXPECT_EQ(back->GetAt(2), 5);
    EXPECT_EQ(back->GetLayerName(5), QStringLiteral("Five"));
}

} // namespace

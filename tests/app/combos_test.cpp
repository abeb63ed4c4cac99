// The fixed combos and the units menu.

#include "app/controls/FixedCombos.h"
#include "app/controls/TLayersCombo.h"
#include "qvd32/label/CLayers.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// A fresh combo has no selection, and both the getter and currentIndex report that as -1, which
// keeps "nothing chosen" apart from every direction value a caller could store.
TEST(FixedCombos, ItemsInTableOrderWithTheirValues) {
    CShadowCombo shadow;
    ASSERT_EQ(shadow.count(), 9);
    EXPECT_EQ(shadow.itemText(2), "North East");
    EXPECT_EQ(shadow.ItemValue(8), 8);
    EXPECT_EQ(shadow.GetDirection(), -1);
    EXPECT_EQ(shadow.currentIndex(), -1);
    shadow.SetDirection(5);
    EXPECT_EQ(shadow.currentText(), "South");
    shadow.SetDirection(42); // no such item: the selection stays
    EXPECT_EQ(shadow.currentText(), "South");

    // Same contract as the shadow combo: a value without an item, here 9, leaves the earlier
    // choice 3 in place.
    CShapesCombo shapes;
    EXPECT_EQ(shapes.GetCurSelData(), -1);
    shapes.SelectByData(3);
    EXPECT_EQ(shapes.currentText(), "Round Dumbbell");
    EXPECT_EQ(shapes.GetCurSelData(), 3);
    shapes.SelectByData(9);
    EXPECT_EQ(shapes.GetCurSelData(), 3);
}

TEST(FixedCombos, UnitsComboKeepsAnUnknownValueUntilTheUserPicks) {
    CUnitsCombo units;
    // The combo has no item for 8, so it shows no selection, yet GetUnits still returns 8. Loading
    // and saving a value the list cannot show must not change it.
    units.SetUnits(8);
    EXPECT_EQ(units.currentIndex(), -1);
    EXPECT_EQ(units.GetUnits(), 8);
    // Calling the signal stands in for a user's pick, because Qt does not emit activated when code
    // sets the index. Position 2 yields unit 3, so positions and unit values are not
    // interchangeable.
    units.activated(2);
    EXPECT_EQ(units.GetUnits(), 3);
    units.SetUnits(7);
    EXPECT_EQ(units.currentText(), "Picas");
}

TEST(FixedCombos, UnitsMenuChecksTheCurrentUnit) {
    CUnitsMenu menu;
    ASSERT_TRUE(menu.Create(3));
    const QList<QAction*> actions = menu.GetMenu()->actions();
    ASSERT_EQ(actions.size(), 7);
    // Comparing each action's check mark with its text proves both that Millimeters is checked and
    // that no other unit is.
    for (QAction* action : actions)
        EXPECT_EQ(action->isChecked(), action->text() == "Millimeters") << action->text().toStdString();
    EXPECT_EQ(actions[2]->data().toInt(), 3);
}

} // namespace

TEST(LayersCombo, ListsLayersInIdOrderAndSelectsById) {
    CLayers layers; // master and annotation layers, then the added ones
    const QString top = QStringLiteral("Top");
    const int first = layers.AddLayer(&top);
    const int second = layers.AddLayer();
    // Without this move the two orders could agree, and a combo filled in layer order would pass
    // the check below unnoticed.
    layers.MoveUp(second); // layer order differs from id order
    TLayersCombo combo;
    combo.LoadLayers(&layers);
    ASSERT_EQ(combo.count(), layers.GetCount());
    // Strictly less than also rules out a layer being listed twice.
    for (int i = 1; i < combo.count(); ++i)
        EXPECT_LT(combo.itemData(i - 1).toInt(), combo.itemData(i).toInt());
    EXPECT_EQ(combo.GetSelectedLayer(), -1);
    combo.SelectLayer(first);
    EXPECT_EQ(combo.GetSelectedLayer(), first);
    EXPECT_EQ(combo.currentText(), top);
    // Unlike the fixed combos, an unknown id clears the selection.
    combo.SelectLayer(9999);
    EXPECT_EQ(combo.GetSelectedLayer(), -1);
    // Selects a real layer first, so that the -1 read afterwards must come from the clearing call.
    combo.SelectLayer(second);
    combo.SelectLayer(-1);
    EXPECT_EQ(combo.GetSelectedLayer(), -1);
    combo.LoadLayers(nullptr);
    EXPECT_EQ(combo.count(), 0);
}

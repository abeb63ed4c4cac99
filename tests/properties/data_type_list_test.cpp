// The data-type list: which kinds each mode offers, in which order, and how the shown kind follows a pick
// and a SetKind.

#include "properties/data/CDataTypeList.h"

#include "framework/core/strings.h"
#include "qvd32/QvdTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> KindsOf(const CDataTypeList& list) {
    std::vector<int> kinds;
    for (int row = 0; row < list.count(); ++row)
        kinds.push_back(list.item(row)->data(Qt::UserRole).toInt());
    return kinds;
}

TEST(DataTypeList, EachModeOffersItsKindsInOrder) {
    struct Case {
        DataTypeListMode mode;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {kDataTypesAll,
         {kSourceConstant, kSourceSerialNumber, kSourceLink, kSourceDateTime, kSourceDatabase, kSourceFormula}},
        {kDataTypesPicture, {kSourceConstant, kSourceLink, kSourceDatabase, kSourceFormula}},
        {kDataTypesConstantOnly, {kSourceConstant}},
    };
    for (const Case& c : cases) {
        CDataTypeList list(c.mode);
        EXPECT_EQ(KindsOf(list), c.kinds) << c.mode;
    }
    CDataTypeList all(kDataTypesAll);
    EXPECT_EQ(all.item(0)->text(), fw::Str(57411));
    EXPECT_EQ(all.item(0)->text(), QStringLiteral("Constant"));
    EXPECT_EQ(all.item(4)->text(), QStringLiteral("Database"));
    EXPECT_EQ(all.item(5)->text(), QStringLiteral("Formula")); // the same in every language
}

TEST(DataTypeList, SetKindSelectsQuietlyAndAPickChangesTheKind) {
    CDataTypeList list(kDataTypesAll);
    int notified = 0;
    QObject::connect(&list, &QListWidget::currentRowChanged, [&](int) { ++notified; });
    list.SetKind(kSourceDateTime);
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_EQ(list.GetKind(), kSourceDateTime);
    EXPECT_EQ(notified, 0);
    // A kind the list does not offer is stored, and the selection stays as it was.
    CDataTypeList picture(kDataTypesPicture);
    picture.SetKind(kSourceDatabase);
    picture.SetKind(kSourceSerialNumber);
    EXPECT_EQ(picture.GetKind(), kSourceSerialNumber);
    EXPECT_EQ(picture.currentRow(), 2);
    // The user's pick: the kind is already the new one when the parent's handler runs.
    int kindSeen = 0;
    QObject::connect(&list, &QListWidget::currentRowChanged, [&](int) { kindSeen = list.GetKind(); });
    list.setCurrentRow(5);
    EXPECT_EQ(kindSeen, kSourceFormula);
    EXPECT_EQ(list.GetKind(), kSourceFormula);
}

} // namespace

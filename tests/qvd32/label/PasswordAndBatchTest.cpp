/*
 * Checks two unrelated pieces: turning a password into a salted stored form and comparing typed
 * text with it, and parsing XML into label records with quantities and named fields. Parsing is
 * all or nothing: refused input leaves the previous records in place, while an empty string is
 * accepted and clears them.
 */
#include "qvd32/label/LabelBatchData.h"
#include "qvd32/label/LabelPassword.h"

#include <gtest/gtest.h>

namespace {

TEST(LabelPassword, StoredFormIsSaltedAndComparedWithoutCase) {
    const QString a = LabelPassword::ToStored(QStringLiteral("Straße"));
    const QString b = LabelPassword::ToStored(QStringLiteral("Straße"));
    EXPECT_NE(a, b); // fresh salt each time
    EXPECT_FALSE(a.contains(QStringLiteral("Stra")));
    EXPECT_TRUE(LabelPassword::IsStoredForm(a));
    EXPECT_EQ(LabelPassword::ToStored(a), a); // a stored form is kept
    // Letter case is ignored but other differences count, so a trailing space is a mismatch.
    struct Case {
        QString typed;
        bool match;
    } cases[] = {{"Straße", true}, {"STRAßE", true}, {"straße", true}, {"Straße ", false}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(LabelPassword::Matches(a, c.typed), c.match) << c.typed.toStdString();
    // An empty password stays empty when stored, and that form accepts empty input but not "x".
    EXPECT_TRUE(LabelPassword::ToStored(QString()).isEmpty());
    EXPECT_TRUE(LabelPassword::Matches(QString(), QString()));
    EXPECT_FALSE(LabelPassword::Matches(QString(), QStringLiteral("x")));
    EXPECT_FALSE(LabelPassword::Matches(QStringLiteral("plain"), QStringLiteral("plain"))); // not a stored form
}

TEST(LabelBatchData, ParsesRecordsQuantitiesAndFields) {
    LabelBatchData batch;
    // The text declares UTF-16 although it arrives as an already decoded QString; parsing has to
    // accept that.
    ASSERT_TRUE(batch.Parse(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-16"?>
<LabelData>
  <Label quantity="2"><Field name="PartNo">A-100</Field><Field name="Price">1 &amp; 2</Field></Label>
  <Label><Field name="PartNo"></Field></Label>
</LabelData>)")));
    ASSERT_EQ(batch.Records().size(), 2u);
    EXPECT_EQ(batch.Records()[0].quantity, 2);
    // A Label without the attribute counts once, so the total is 2 + 1 = 3.
    EXPECT_EQ(batch.Records()[1].quantity, 1);
    EXPECT_EQ(batch.TotalQuantity(), 3);
    QString value;
    EXPECT_TRUE(batch.FindValue(0, QStringLiteral("partno"), value));
    EXPECT_EQ(value, QStringLiteral("A-100"));
    EXPECT_TRUE(batch.FindValue(0, QStringLiteral("Price"), value));
    EXPECT_EQ(value, QStringLiteral("1 & 2"));
    // An empty field is found with an empty value, whereas a missing field or a record index past
    // the end returns false.
    EXPECT_TRUE(batch.FindValue(1, QStringLiteral("PartNo"), value));
    EXPECT_EQ(value, QString());
    EXPECT_FALSE(batch.FindValue(1, QStringLiteral("Price"), value));
    EXPECT_FALSE(batch.FindValue(5, QStringLiteral("PartNo"), value));
}

TEST(LabelBatchData, RefusesBadInputAndKeepsTheOldData) {
    // The entries without a remark cover markup inside a field, stray text, an entity defined in a
    // DOCTYPE, an external DOCTYPE and an undeclared entity.
    const char* bad[] = {
        "<LabelData><Label>",                                       // not well formed
        "<Other/>",                                                 // wrong root
        "<LabelData><Item/></LabelData>",                           // wrong element
        "<LabelData><Label quantity=\"0\"/></LabelData>",           // quantity below 1
        "<LabelData><Label quantity=\"x\"/></LabelData>",           // not a number
        "<LabelData><Label quantity=\"99999999999\"/></LabelData>", // too many
        "<LabelData><Label><Field>v</Field></Label></LabelData>",   // field without name
        "<LabelData><Label><Field name=\"a\"><b/></Field></Label></LabelData>",
        "<LabelData>text</LabelData>",
        "<!DOCTYPE LabelData [<!ENTITY x \"boom\">]><LabelData><Label><Field "
        "name=\"a\">&x;</Field></Label></LabelData>",
        "<!DOCTYPE LabelData SYSTEM \"file:///etc/passwd\"><LabelData/>",
        "<LabelData><Label><Field name=\"a\">&ext;</Field></Label></LabelData>",
    };
    LabelBatchData batch;
    // The total of 4 is the known old state; a parse that cleared or partly filled the records
    // before failing would show up as another total.
    ASSERT_TRUE(batch.Parse(QStringLiteral("<LabelData><Label quantity=\"4\"/></LabelData>")));
    for (const char* xml : bad) {
        EXPECT_FALSE(batch.Parse(QString::fromUtf8(xml))) << xml;
        EXPECT_EQ(batch.TotalQuantity(), 4);
    }
    EXPECT_TRUE(batch.Parse(QString()));
    EXPECT_TRUE(batch.IsEmpty());
}

} // namespace

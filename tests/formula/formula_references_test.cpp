// A formula's references in its two written forms: the stored "{id}" shown as "{field name}" and back,
// each in one pass over the text, with string literals left alone and renamed fields shown by their new
// names.

#include "datasources/formula/FormulaReferences.h"
#include "datasources/formula/StoreFormulaExpression.h"
#include "tests/qvd32/run/RunTestSupport.h"

#include "qvd32/data/CFormulaDS.h"
#include "qvd32/formula/FormulaError.h"
#include "qvd32/label/CQVDLabel.h"

#include <gtest/gtest.h>

namespace {

using Operands = std::vector<CFormulaDS::tagOPERANDINFO>;

// A label whose data objects carry the given field names, in order; their source ids come back.
class FormulaReferenceLabel : public ::testing::Test {
protected:
    int AddField(const QString& name, const QString& value = QStringLiteral("v")) {
        return label
            .GetDataSource(label.GetObject(label.AddObject(runtest::SmallText(), runtest::Constant(value, name))))
            ->GetID();
    }
    std::vector<int> AllIds() const {
        std::vector<int> ids;
        for (const CDataSource* source : label.GetAllDataSources())
            ids.push_back(source->GetID());
        return ids;
    }

    CQVDLabel label;
};

TEST_F(FormulaReferenceLabel, ExpandingShowsCurrentNamesOfOperandsOnlyAndNeverTwice) {
    const int price = AddField("Price");
    const int qty = AddField("Qty");
    const int seven = AddField(QString()); // named below after another source's id
    label.GetDataSource(seven)->SetName(QString::number(price));
    CFormulaDS formula;
    formula.SetOperands({{price, "Price"}, {qty, "Qty"}, {seven, "old"}});
    struct Case {
        QString stored, shown;
    };
    const QString p = QString::number(price), q = QString::number(qty), s = QString::number(seven);
    const Case cases[] = {
        {"{" + p + "}+1", "{Price}+1"},
        {"{" + q + "}*{" + p + "}+{" + q + "}", "{Qty}*{Price}+{Qty}"},
        // A field named like another id is shown by its name, and that name is not expanded again.
        {"{" + s + "}+{" + p + "}", "{" + p + "}+{Price}"},
        // Text in quotes and ids that are no operands stay as written.
        {"\"{" + p + "}\"+{999}+{ " + p + "}", "\"{" + p + "}\"+{999}+{ " + p + "}"},
        {"Left({" + p + "}", "Left({Price}"},
    };
    for (const Case& c : cases) {
        QString text = c.stored;
        ExpandFieldReferences(formula, &label, text);
        EXPECT_EQ(text, c.shown) << c.stored.toStdString();
    }
    // A renamed field shows its new name, whatever the operand record remembers.
    label.GetDataSource(price)->SetName(QStringLiteral("Unit price"));
    QString text = "{" + p + "}";
    ExpandFieldReferences(formula, &label, text);
    EXPECT_EQ(text, "{Unit price}");
}

TEST_F(FormulaReferenceLabel, StoringRewritesNamesToIdsWithOneRecordEach) {
    const int qty = AddField("Qty");
    const int price = AddField("Price");
    const int other = AddField("Price"); // the same name: the formula's own operand wins
    CFormulaDS formula;
    formula.SetOperands({{price, "Price"}});
    const FormulaStoreResult result =
        StoreFormulaExpression(formula, &label, "{Qty}*{Price}+{ Qty }+\"{Qty}\"", {qty, other, price});
    ASSERT_TRUE(result.stored);
    const QString q = QString::number(qty), p = QString::number(price);
    EXPECT_EQ(formula.GetExpression(), "{" + q + "}*{" + p + "}+{" + q + "}+\"{Qty}\"");
    EXPECT_EQ(formula.GetOperands(), (Operands{{qty, "Qty"}, {price, "Price"}}));
}

TEST_F(FormulaReferenceLabel, NamesThatLookLikeIdsAndUnknownNamesStoreSafely) {
    const int five = AddField(QString());
    label.GetDataSource(five)->SetName(QString::number(five));
    const int named = AddField(QString());
    const int target = AddField("Target");
    // A field named as another source's id means that field, not the source.
    label.GetDataSource(named)->SetName(QString::number(target));
    CFormulaDS formula;
    const QString f = QString::number(five), t = QString::number(target), n = QString::number(named);
    ASSERT_TRUE(
        StoreFormulaExpression(formula, &label, "{" + f + "}+{" + t + "}+{Nobody}", {five, named, target}).stored);
    EXPECT_EQ(formula.GetExpression(), "{" + f + "}+{" + n + "}+{Nobody}")
        << "its own id stays, the look-alike name becomes its id, an unknown name stays as typed";
    EXPECT_EQ(formula.GetOperands(), (Operands{{five, f}, {named, t}}));
}

TEST_F(FormulaReferenceLabel, AnInvalidExpressionChangesNothingAndSaysWhere) {
    const int qty = AddField("Qty");
    CFormulaDS formula;
    formula.SetExpression("{" + QString::number(qty) + "}");
    formula.SetOperands({{qty, "Qty"}});
    struct Case {
        const char* text;
        int error, position;
    };
    const Case cases[] = {
        {"{Qty}*", qvd::formula::kSyntax, 6},
        {"Left({Qty})", qvd::formula::kArgumentCount, 0},
        {"Nope(1)", qvd::formula::kUnknownFunction, 0},
        {"1 + (2", qvd::formula::kMissingParenthesis, 6},
    };
    for (const Case& c : cases) {
        const FormulaStoreResult result = StoreFormulaExpression(formula, &label, c.text, AllIds());
        EXPECT_FALSE(result.stored) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_EQ(result.errorPosition, c.position) << c.text;
        EXPECT_EQ(formula.GetExpression(), "{" + QString::number(qty) + "}");
        EXPECT_EQ(formula.GetOperands(), (Operands{{qty, "Qty"}}));
    }
}

} // namespace

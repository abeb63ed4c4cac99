// The Name and Location page: position in the document's units, field names and the mixed rules of its
// controls, driven through the sheet as the user meets it.

#include "tests/support/LabelFixture.h"

#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/controls/check_box.h"
#include "properties/CNamePropPage.h"
#include "properties/CObjPropSheet.h"
#include "properties/MixedPageExchange.h"
#include "view/selection/TSelectList.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;
using testsupport::AddData;

// Holds one label with its selection, undo stack and modal script. A test adds texts, selects them
// and calls OpenSheet, whose callback acts as the user while the sheet is modal; the label is then
// checked after the sheet has closed.
class NameLocationPageTest : public ::testing::Test {
protected:
    // Registers the handler before Properties opens the sheet, because Properties returns only
    // once the handler has ended it. The result is what Properties answers, not the callback's own
    // value.
    int OpenSheet(const std::function<int(CNamePropPage&, DialogDriver& page, DialogDriver& sheet)>& user) {
        ms.On<CObjPropSheet>([&](DialogDriver& d) {
            // The text sheet's Name and Location page, shown as the user would show it.
            auto& sheet = d.Dialog<CObjPropSheet>();
            CNamePropPage* page = nullptr;
            // The page is looked up by type, so the tests don't depend on its place in the sheet.
            // The loop ends at the first match.
            for (int i = 0; i < sheet.GetPageCount() && !page; ++i)
                if ((page = dynamic_cast<CNamePropPage*>(sheet.GetPage(i)))) {
                    EXPECT_TRUE(sheet.SetActivePage(i));
                }
            EXPECT_TRUE(page);
            // Without the page the sheet still has to be ended, and the callback, which takes a
            // reference, must not run.
            if (!page) return d.Press(fw::IDCANCEL);
            DialogDriver pageDriver(*page);
            return user(*page, pageDriver, d);
        });
        return selection.Properties(label, 96, &undo, false, false, 0, 0, nullptr);
    }
    // Every text starts at 0, 0 with the data "t"; only the field name differs. The name is kept
    // by the label, not by the text, so the tests read it back through the label.
    CLabelObj* AddText(const QString& fieldName) {
        CLabelObj* text = AddData(label, kKindText, "t", 0, 0);
        label.SetFieldName(fieldName, text);
        return text;
    }
    CQVDLabel label;
    TSelectList selection;
    TUndoStack undo;
    ModalScript ms;
};

TEST_F(NameLocationPageTest, ShowsThePositionFromThePagesCornerInInches) {
    CLabelObj* text = AddText(QStringLiteral("Name"));
    const QPoint offset = label.GetLayout().GetLabelOffset(text->GetLabel());
    const QPoint raw = label.GetLayout().GetRawPosition();
    // The page shows position plus label offset minus raw position. Taking both out beforehand
    // leaves exactly 1440 and -2880, which at 1440 units to the inch are 1 and 2 inches. The
    // label's y runs negative downwards, while the page shows it positive.
    text->SetPosition(1440 + raw.x() - offset.x(), -2880 + raw.y() - offset.y());
    selection.Select(text);
    OpenSheet([](CNamePropPage& page, DialogDriver& p, DialogDriver& d) {
        EXPECT_EQ(page.x, 1.0f);
        EXPECT_EQ(page.y, 2.0f);
        EXPECT_EQ(p.Text(CLocationPageBase::IDC_X), QStringLiteral("1"));
        EXPECT_EQ(p.Text(CLocationPageBase::IDC_Y), QStringLiteral("2"));
        EXPECT_EQ(p.Text(1227), QStringLiteral("in"));
        EXPECT_EQ(p.Text(CNamePropPage::IDC_FIELD_NAME), QStringLiteral("Name"));
        EXPECT_EQ(p.Check(CLocationPageBase::IDC_SINGLE_LABEL), 1);
        // A single object: the print check box is a two-state box.
        auto* box = dynamic_cast<fw::CheckBox*>(p.dialog().GetDlgItem(CLocationPageBase::IDC_HIDE_DURING_PRINT));
        EXPECT_TRUE(box && !box->IsAuto3State());
        p.SetCheck(CLocationPageBase::IDC_HIDE_DURING_PRINT, 1);
        p.SetText(CNamePropPage::IDC_FIELD_NAME, QStringLiteral("Renamed"));
        p.SetText(CLocationPageBase::IDC_X, QStringLiteral("0.5"));
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(label.GetFieldName(text), QStringLiteral("Renamed"));
    EXPECT_TRUE(text->GetHideAtPrint());
    // The typed 0.5 inch is 720 units from the page's corner. The y field was not touched, so it
    // must come back as exactly -2880, without rounding on its way through inches.
    EXPECT_EQ(text->GetPosition().x() + offset.x() - raw.x(), 720);
    EXPECT_EQ(text->GetPosition().y() + offset.y() - raw.y(), -2880);
}

TEST_F(NameLocationPageTest, DifferentFieldNamesAreLeftOutOfTheExchange) {
    CLabelObj* first = AddText(QStringLiteral("First"));
    CLabelObj* second = AddText(QStringLiteral("Second"));
    CLabelObj* third = AddText(QStringLiteral("Third"));
    // Only the first text is hidden in print, so the check box has no common value to show.
    first->SetHideAtPrint(true);
    selection.SelectList({first, second, third});
    OpenSheet([](CNamePropPage& page, DialogDriver& p, DialogDriver& d) {
        EXPECT_FALSE(page.fieldNameEditable);
        EXPECT_TRUE(fw::mixed::IsMixed(page.fieldName));
        // The page has marked the name as not editable, so this text must be dropped at OK.
        // Otherwise all three texts would be given the name "Typed".
        p.SetText(CNamePropPage::IDC_FIELD_NAME, QStringLiteral("Typed"));
        // Three objects: a three-state box, shown indeterminate; clicking round leaves it so.
        auto* box = dynamic_cast<fw::CheckBox*>(p.dialog().GetDlgItem(CLocationPageBase::IDC_HIDE_DURING_PRINT));
        EXPECT_TRUE(box && box->IsAuto3State());
        EXPECT_EQ(p.Check(CLocationPageBase::IDC_HIDE_DURING_PRINT), 2);
        p.SetCheck(CLocationPageBase::IDC_HIDE_DURING_PRINT, 1);
        // Ending on state 2 means "leave each object as it is": at OK the first text stays hidden
        // in print and the second stays visible, although the box passed through 1 on the way.
        p.SetCheck(CLocationPageBase::IDC_HIDE_DURING_PRINT, 2);
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(label.GetFieldName(first), QStringLiteral("First"));
    EXPECT_EQ(label.GetFieldName(second), QStringLiteral("Second"));
    EXPECT_EQ(label.GetFieldName(third), QStringLiteral("Third"));
    EXPECT_TRUE(first->GetHideAtPrint());
    EXPECT_FALSE(second->GetHideAtPrint());
}

TEST_F(NameLocationPageTest, AnInvalidCharacterInTheFieldNameIsReportedAtOnce) {
    CLabelObj* text = AddText(QStringLiteral("Name"));
    selection.Select(text);
    OpenSheet([](CNamePropPage&, DialogDriver& p, DialogDriver& d) {
        p.SetText(CNamePropPage::IDC_FIELD_NAME, QStringLiteral("Na{me"));
        // Cancel asks for no further check of the name, so the single message expected below can
        // only come from typing the brace.
        return d.Press(fw::IDCANCEL);
    });
    ASSERT_EQ(ms.MessageIds(), (std::vector<unsigned>{57720}));
    const QString shown = ms.Messages().front().text;
    EXPECT_TRUE(shown.startsWith(fw::Str(57720)));
    // The message starts with the string of its own number and lists the forbidden characters,
    // each followed by a space.
    for (QChar c : CDataSource::s_invalidNameChars)
        EXPECT_TRUE(shown.contains(QString(c) + QLatin1Char(' '))) << QString(c).toStdString();
    EXPECT_EQ(label.GetFieldName(text), QStringLiteral("Name"));
}

TEST_F(NameLocationPageTest, PositionUpdatesFromOtherPages) {
    CLabelObj* text = AddText(QStringLiteral("Name"));
    selection.Select(text);
    OpenSheet([](CNamePropPage& page, DialogDriver&, DialogDriver& d) {
        auto& sheet = d.Dialog<CObjPropSheet>();
        // The probe is never added to the label; it only carries a position to the page. 2880
        // units become 2 inches, and -720 becomes 0.5 with the sign turned.
        std::unique_ptr<CLabelObj> probe = CObjectFactory::CreateLabelObj(kKindText);
        probe->SetPosition(2880, -720);
        sheet.OnUpdatePosition(nullptr, probe.get());
        EXPECT_EQ(page.x, 2.0f);
        EXPECT_EQ(page.y, 0.5f);
        sheet.OnSetFieldName(QStringLiteral("Chosen"));
        EXPECT_EQ(page.fieldName, QStringLiteral("Chosen"));
        return d.Press(fw::IDOK);
    });
    // The name handed to the sheet first changed only the page's field; OK is what writes it to
    // the label.
    EXPECT_EQ(label.GetFieldName(text), QStringLiteral("Chosen"));
}

} // namespace

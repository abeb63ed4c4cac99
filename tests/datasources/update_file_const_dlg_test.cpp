// "Enter Value": a new value for one data object after a label was opened; a bar code's value is checked
// before it is stored.

#include "datasources/CUpdateFileConstDlg.h"
#include "framework/core/strings.h"
#include "framework/testing/modal_script.h"
#include "properties/barcode/CBCDataErrorDlg.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using fw::test::DialogDriver;

// A label with a single object named "Price" and its data source. The label owns both after
// AddObject; object and source are plain pointers into it and are valid only as long as the label
// keeps them.
struct LabelWith {
    CQVDLabel label;
    CLabelObj* object = nullptr;
    CDataSource* source = nullptr;

    LabelWith(std::unique_ptr<CLabelObj> made, const QString& value) {
        auto ds = std::make_unique<CDataSource>();
        ds->SetData(value);
        // Has to be read before the move below, which leaves made empty.
        object = made.get();
        label.AddObject(std::move(made), std::move(ds));
        label.SetFieldName(QStringLiteral("Price"), object);
        // Fetched back from the label because ds has been moved from by now. The tests read the
        // stored value through this pointer after the dialog has closed.
        source = label.GetDataSource(object);
    }
};

// The check's "incorrect length" text: an EAN checks the length before the characters.
constexpr unsigned kIncorrectLength = 57471;

// checkAnswer answers the data error dialog of a rejected value ("Correct" IDOK, "Ignore" IDCANCEL), whose
// data and message texts go into shown; without it, the dialog fails the test.
int RunDialog(LabelWith& l, std::function<void(DialogDriver&)> user, std::vector<QString>* shown = nullptr,
              std::optional<int> checkAnswer = std::nullopt) {
    fw::test::ModalScript ms;
    if (checkAnswer)
        ms.On<CBCDataErrorDlg>([&](DialogDriver& d) {
            // Assigned, not appended, so with several rejections the texts of the last one remain.
            if (shown) *shown = {d.Text(CBCDataErrorDlg::IDC_DATA), d.Text(CBCDataErrorDlg::IDC_MESSAGE)};
            return d.Press(*checkAnswer);
        });
    ms.On<CUpdateFileConstDlg>(std::move(user));
    CUpdateFileConstDlg dialog;
    // The dialog needs the label as well as the object, since the field name and the data source
    // are looked up there. Both must be set before DoModal.
    dialog.SetObject(l.object, &l.label);
    return dialog.DoModal();
}

// The object is plain text, so no check is scripted and a line break in the value has to survive
// storing. Closing without OK must keep "old".
TEST(UpdateFileConstDlg, TextObjectStoresTheTypedValueOnOkOnly) {
    struct Case {
        const char* what;
        bool ok;
    } cases[] = {{"OK", true}, {"Escape", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelWith l(std::make_unique<CText>(), QStringLiteral("old"));
        const int answer = RunDialog(l, [&](DialogDriver& d) {
            EXPECT_EQ(d.Text(CUpdateFileConstDlg::IDC_FIELD_NAME), "Price");
            EXPECT_EQ(d.Text(CUpdateFileConstDlg::IDC_VALUE), "old");
            EXPECT_FALSE(d.Visible(CUpdateFileConstDlg::IDC_BARCODE_TYPE_LABEL));
            EXPECT_EQ(d.Text(CUpdateFileConstDlg::IDC_HINT), "Enter text in the above window");
            d.SetText(CUpdateFileConstDlg::IDC_VALUE, "new\nline");
            if (c.ok) {
                d.Press(fw::IDOK);
            } else {
                // Calls reject directly, the slot that Qt runs when Escape is pressed in a dialog.
                d.dialog().reject();
            }
        });
        EXPECT_EQ(answer, c.ok ? fw::IDOK : fw::IDCANCEL);
        EXPECT_EQ(l.source->GetData(), c.ok ? "new\nline" : "old");
    }
}

// Covers a rejected value followed by a good one in the same run of the dialog. "ABC" brings up
// the error dialog, which is answered with "Correct", and the corrected number is then stored
// without another error.
TEST(UpdateFileConstDlg, BarCodeShowsItsSymbologyAndChecksTheValue) {
    LabelWith l(std::make_unique<CEAN>(), QStringLiteral("501234567890"));
    std::vector<QString> shown;
    const int answer = RunDialog(
        l,
        [](DialogDriver& d) {
            EXPECT_TRUE(d.Visible(CUpdateFileConstDlg::IDC_BARCODE_TYPE_LABEL));
            EXPECT_EQ(d.Text(CUpdateFileConstDlg::IDC_BARCODE_TYPE_LABEL), "BarCode Type");
            EXPECT_EQ(d.Text(CUpdateFileConstDlg::IDC_BARCODE_TYPE), "EAN");
            EXPECT_TRUE(d.Text(CUpdateFileConstDlg::IDC_HINT).startsWith("EAN")) << d.Text(1303).toStdString();
            d.SetText(CUpdateFileConstDlg::IDC_VALUE, "ABC");
            // "Correct": the dialog stays open with the typed text.
            EXPECT_THROW(d.Press(fw::IDOK), fw::test::StillOpen);
            EXPECT_EQ(d.Text(CUpdateFileConstDlg::IDC_VALUE), "ABC");
            // Thirteen digits with a matching check digit: the first twelve, weighted 1 and 3 in
            // turn, add up to 89, and the final 1 brings that to 90.
            d.SetText(CUpdateFileConstDlg::IDC_VALUE, "4006381333931");
            d.Press(fw::IDOK);
        },
        &shown, fw::IDOK);
    EXPECT_EQ(answer, fw::IDOK);
    EXPECT_EQ(l.source->GetData(), "4006381333931");
    // Still the texts for "ABC", which shows that the second value raised no error dialog. "ABC"
    // is wrong in both length and characters, and the length message is the one that appears.
    EXPECT_EQ(shown, (std::vector<QString>{"ABC", fw::Str(kIncorrectLength)}));
}

// Here the error dialog is answered with "Ignore". The same OK press then closes the dialog
// instead of leaving it open, but with IDCANCEL as its result, so callers see it as a cancelled
// entry and the old value stays.
TEST(UpdateFileConstDlg, IgnoringARejectedValueStoresNothing) {
    LabelWith l(std::make_unique<CEAN>(), QStringLiteral("501234567890"));
    const int answer = RunDialog(
        l,
        [](DialogDriver& d) {
            d.SetText(CUpdateFileConstDlg::IDC_VALUE, "ABC");
            d.Press(fw::IDOK);
        },
        nullptr, fw::IDCANCEL);
    EXPECT_EQ(answer, fw::IDCANCEL);
    EXPECT_EQ(l.source->GetData(), "501234567890");
}

// The source starts with text that an EAN would reject, and no answer is scripted for the error
// dialog, so a check would fail the test. The typed "123" is dropped: the button keeps the value
// the source already had and still reports IDOK.
TEST(UpdateFileConstDlg, AcceptDefaultStoresTheCurrentValueUnchecked) {
    LabelWith l(std::make_unique<CEAN>(), QStringLiteral("not digits"));
    const int answer = RunDialog(l, [](DialogDriver& d) {
        d.SetText(CUpdateFileConstDlg::IDC_VALUE, "123");
        d.Press(CUpdateFileConstDlg::IDC_ACCEPT_DEFAULT);
    });
    EXPECT_EQ(answer, fw::IDOK);
    EXPECT_EQ(l.source->GetData(), "not digits");
}

} // namespace

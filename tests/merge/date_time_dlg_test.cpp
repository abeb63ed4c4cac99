// "Date Time Format": the engine's formats listed with their samples, the source's code selected, OK
// storing the picked code (into the source or the engine's default) and Cancel storing nothing.

#include "datasources/datetime/CDateTimeDlg.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CDateTime.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// LoadFrom must precede DoModal, and SaveTo is reached only on OK, which is how Cancel leaves the
// source and the default alone. The same flag goes to both calls, so the code is stored where it
// was read from.
int EditClock(CDateTime& source, bool defaults, std::function<int(DialogDriver&)> user) {
    fw::test::ModalScript ms;
    ms.On<CDateTimeDlg>(std::move(user));
    CDateTimeDlg dialog;
    dialog.LoadFrom(&source, defaults);
    const int answer = dialog.DoModal();
    if (answer == fw::IDOK) dialog.SaveTo(&source, defaults);
    return answer;
}

// Every format the list offers, as a user reads it: the sample of 10 November 2004, 14:25:30.
TEST(DateTimeDlg, ListsEveryFormatWithItsSampleAndCode) {
    // Codes run from 0 without gaps, so each also serves as the row number below. Codes 14 and 15
    // use the day of the year: 10 November 2004 is day 315, as 305 days precede it in a leap year.
    const struct {
        int code;
        const char* sample;
    } formats[] = {
        {0, "11/10/2004"},
        {1, "11/10/04"},
        {2, "11-04"},
        {3, "10/11/2004"},
        {4, "10/11/04"},
        {5, "2004-11-10"},
        {6, "20041110"},
        {7, "10.11.2004"},
        {8, "November 10, 2004"},
        {9, "10 November 2004"},
        {10, "Nov 10, 2004"},
        {11, "10-Nov-04"},
        {12, "Wednesday, November 10, 2004"},
        {13, "11/2004"},
        {14, "04315"},
        {15, "2004315"},
        {16, "14:25:30"},
        {17, "14:25"},
        {18, "02:25:30 PM"},
        {19, "02:25 PM"},
        {20, "11/10/2004 14:25:30"},
        {21, "11/10/2004 02:25 PM"},
    };
    CDateTime source;
    EditClock(source, false, [&](DialogDriver& d) {
        auto* list = d.Dialog<CDateTimeDlg>().findChild<QListWidget*>();
        EXPECT_EQ(list->count(), int(std::size(formats)));
        for (const auto& format : formats) {
            SCOPED_TRACE(format.code);
            // The count check above does not stop the test, and item() returns null past the end,
            // so a short list must end the loop here.
            if (format.code >= list->count()) break;
            EXPECT_EQ(list->item(format.code)->text(), QString::fromLatin1(format.sample));
            EXPECT_EQ(list->item(format.code)->data(Qt::UserRole).toInt(), format.code);
        }
        return d.Press(fw::IDCANCEL);
    });
}

TEST(DateTimeDlg, OkStoresThePickedCodeAndCancelNothing) {
    // Both runs start at 5 and pick 12; only the button differs, so the source ends at 12 after OK
    // and at 5 after Cancel.
    for (const int button : {fw::IDOK, fw::IDCANCEL}) {
        SCOPED_TRACE(button);
        CDateTime source;
        source.SetFormat(5);
        EditClock(source, false, [&](DialogDriver& d) {
            EXPECT_EQ(d.CurSel(CDateTimeDlg::IDC_FORMATS), 5);
            d.SelectItemData(CDateTimeDlg::IDC_FORMATS, 12);
            // Format 12 puts a comma after the weekday and format 5 has none, so the check works
            // for any date.
            EXPECT_TRUE(d.Text(CDateTimeDlg::IDC_EXAMPLE).contains(", ")) << "the example follows the pick";
            return d.Press(button);
        });
        EXPECT_EQ(source.GetFormat(), button == fw::IDOK ? 12 : 5);
    }
}

TEST(DateTimeDlg, UnknownCodeShowsNoSelectionAndOkKeepsIt) {
    CDateTime source;
    // The field is set directly to a code outside the listed 0 to 21.
    source.format = 200; // as read from a file written by a later version
    EditClock(source, false, [](DialogDriver& d) {
        EXPECT_EQ(d.CurSel(CDateTimeDlg::IDC_FORMATS), -1);
        EXPECT_EQ(d.Text(CDateTimeDlg::IDC_EXAMPLE), QString());
        // OK does run SaveTo here, so this checks that an empty selection does not overwrite the
        // 200.
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(source.format, 200);
}

TEST(DateTimeDlg, DefaultsFlagShowsAndStoresTheEngineDefault) {
    // The default is static and shared with other tests, so it is put back at the end.
    const quint8 saved = CDateTime::DEFAULT_FORMAT;
    CDateTime::DEFAULT_FORMAT = 3;
    CDateTime source;
    // The source's 7 differs from the default's 3, so the selected row shows which of the two was
    // loaded.
    source.SetFormat(7);
    EditClock(source, true, [](DialogDriver& d) {
        EXPECT_EQ(d.CurSel(CDateTimeDlg::IDC_FORMATS), 3);
        d.SelectItemData(CDateTimeDlg::IDC_FORMATS, 16);
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(CDateTime::DEFAULT_FORMAT, 16);
    // The picked 16 went to the default alone.
    EXPECT_EQ(source.GetFormat(), 7);
    CDateTime::DEFAULT_FORMAT = saved;
}

} // namespace

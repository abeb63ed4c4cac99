// "Serial Number": the dialog edits a serial number source's settings and writes them back only on OK.

#include "datasources/CSerialNumberDlg.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CSerialNumber.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Sets the four settings together so that a test can tell an edited value from a starting one. The
// mask goes through its setter, the other three are plain fields.
void Fill(CSerialNumber& source, const QString& mask, qint64 start, qint64 increment, quint32 repeat) {
    source.SetMask(mask);
    source.start = start;
    source.increment = increment;
    source.repeat = repeat;
}

// Runs the dialog on source as the program does: load, show, save back on OK only.
int Edit(CSerialNumber& source, std::function<int(DialogDriver&)> user) {
    // The script has to be in place before DoModal, because the registered function plays the user
    // while DoModal runs.
    fw::test::ModalScript ms;
    ms.On<CSerialNumberDlg>(std::move(user));
    CSerialNumberDlg dialog;
    dialog.LoadFrom(source, 0);
    const int answer = dialog.DoModal();
    // The dialog works on its own copy of the settings between LoadFrom and SaveTo. Skipping
    // SaveTo is what makes Cancel leave the source as it was.
    if (answer == fw::IDOK) dialog.SaveTo(source, 0);
    return answer;
}

// Both rounds make the same four edits and differ in the button pressed, so a difference in the
// source afterwards comes from the answer alone.
TEST(SerialNumberDlg, OkStoresAllFourSettingsAndCancelNone) {
    for (const int button : {fw::IDOK, fw::IDCANCEL}) {
        SCOPED_TRACE(button == fw::IDOK ? "OK" : "Cancel");
        CSerialNumber source;
        Fill(source, "####", 7, 1, 1);
        const int answer = Edit(source, [&](DialogDriver& d) {
            EXPECT_EQ(d.Text(CSerialNumberDlg::IDC_MASK), "####");
            EXPECT_EQ(d.Text(CSerialNumberDlg::IDC_START), "7");
            d.SetText(CSerialNumberDlg::IDC_MASK, "00000000");
            // This value is 18 characters long with its sign and far outside the 32-bit range, so
            // it also shows that the start value passes through text and back without losing
            // digits.
            d.SetText(CSerialNumberDlg::IDC_START, "-12345678901234567");
            d.SetText(CSerialNumberDlg::IDC_INCREMENT, "-5");
            d.SetText(CSerialNumberDlg::IDC_REPEAT, "3");
            return d.Press(button);
        });
        EXPECT_EQ(answer, button);
        if (button == fw::IDOK) {
            EXPECT_EQ(source.GetMask(), "00000000");
            EXPECT_EQ(source.start, -12345678901234567LL);
            EXPECT_EQ(source.increment, -5);
            EXPECT_EQ(source.repeat, 3u);
        } else {
            EXPECT_EQ(source.GetMask(), "####");
            EXPECT_EQ(source.start, 7);
            EXPECT_EQ(source.increment, 1);
            EXPECT_EQ(source.repeat, 1u);
        }
    }
}

// The result is read straight after each SetText, with no button pressed in between, so it has to
// be recomputed on the edit itself. Eight zeros turn 123456 into 00123456, and ten zeros turn it
// into 0000123456. Changing the increment to 10 and the repeat count to 4 leaves it alone.
TEST(SerialNumberDlg, ResultFollowsMaskAndStartOnly) {
    CSerialNumber source;
    Fill(source, "00000000", 1, 1, 1);
    Edit(source, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(CSerialNumberDlg::IDC_RESULT), "00000001");
        d.SetText(CSerialNumberDlg::IDC_START, "123456");
        EXPECT_EQ(d.Text(CSerialNumberDlg::IDC_RESULT), "00123456");
        d.SetText(CSerialNumberDlg::IDC_INCREMENT, "10");
        d.SetText(CSerialNumberDlg::IDC_REPEAT, "4");
        EXPECT_EQ(d.Text(CSerialNumberDlg::IDC_RESULT), "00123456");
        d.SetText(CSerialNumberDlg::IDC_MASK, "0000000000");
        EXPECT_EQ(d.Text(CSerialNumberDlg::IDC_RESULT), "0000123456");
        return d.Press(fw::IDCANCEL);
    });
    EXPECT_EQ(source.start, 1) << "the trial value never reaches the source";
}

TEST(SerialNumberDlg, StartValueLongerThanEighteenCharactersIsRefused) {
    struct Case {
        const char* start;
        bool accepted;
    } cases[] = {
        {"999999999999999999", true},   // 18 digits
        {"-12345678901234567", true},   // 18 characters with the sign
        {"1000000000000000000", false}, // 19 digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        CSerialNumber source;
        Fill(source, "", 1, 1, 1);
        std::vector<unsigned> shown;
        Edit(source, [&](DialogDriver& d) {
            d.SetText(CSerialNumberDlg::IDC_START, QString::fromLatin1(c.start));
            if (c.accepted) return d.Press(fw::IDOK);
            try {
                d.Press(fw::IDOK);
                // Reached only when Press returns, which means the dialog accepted the value and
                // closed. A refusal throws StillOpen instead, and that exception carries the
                // messages shown.
                ADD_FAILURE() << "the dialog closed";
            } catch (const fw::test::StillOpen& open) {
                for (const fw::ShownMessage& m : open.messages())
                    shown.push_back(m.id);
            }
            // After a refusal the dialog is still running, so it has to be cancelled for DoModal
            // to return. Edit then skips SaveTo and the start value stays 1.
            return d.Press(fw::IDCANCEL);
        });
        EXPECT_EQ(source.start, c.accepted ? QString::fromLatin1(c.start).toLongLong() : 1);
        if (!c.accepted) {
            EXPECT_EQ(shown, (std::vector<unsigned>{101}));
        }
    }
}

// Column 0 holds the mask, column 1 the value and column 2 the result. In row 3 the quoted A0 is
// copied as it stands, although it contains a 0, and the digits 01 and 23456 fill the zeros on
// either side of it.
TEST(SerialNumberDlg, ExamplesShowTheFixedRows) {
    CSerialNumber source;
    Fill(source, "", 1, 1, 1);
    Edit(source, [](DialogDriver& d) {
        auto* list = d.dialog().Item<QTreeWidget>(CSerialNumberDlg::IDC_EXAMPLES);
        EXPECT_EQ(list->topLevelItemCount(), 5);
        EXPECT_EQ(list->headerItem()->text(0), "Mask");
        const QTreeWidgetItem* quoted = list->topLevelItem(3);
        EXPECT_EQ(quoted->text(0), "00\"A0\"00000");
        EXPECT_EQ(quoted->text(2), "01A023456");
        const QTreeWidgetItem* last = list->topLevelItem(4);
        EXPECT_EQ(last->text(0), "###### of @");
        EXPECT_EQ(last->text(1), "Printing 80 labels");
        EXPECT_EQ(last->text(2), "1 of 80");
        // Every mask and value is readable whole, not cut to "$..." as the columns were before the list had its width.
        for (int column : {0, 1})
            for (int row = 0; row < list->topLevelItemCount(); ++row)
                EXPECT_GE(list->columnWidth(column),
                          list->fontMetrics().horizontalAdvance(list->topLevelItem(row)->text(column)))
                    << column << "/" << row;
        return d.Press(fw::IDCANCEL);
    });
}

} // namespace

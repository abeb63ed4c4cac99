// The bar-code data error dialog: the data check's message and hint texts for its codes, and what its two
// buttons answer.

#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "properties/barcode/CBCDataErrorDlg.h"
#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CUPC.h"

#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Runs the check directly first to learn the hint code, then lets CheckAndAsk open the dialog on
// the same data and compares the texts shown with that code.
TEST(BCDataErrorDlg, ShowsTheCheckTextsAndCorrectOrIgnoreAnswers) {
    struct Case {
        const char* name;
        std::unique_ptr<CBarCode> code;
        QString data;
        QString message;
        int button;
        // The answer expected from CheckAndAsk: false when Correct is pressed, true when Ignore
        // lets the refused data stand.
        bool kept;
    };
    auto upcE = std::make_unique<CUPC>();
    upcE->type = 1; // UPC-E version 0: six digits
    Case cases[] = {
        {"letters in EAN-13", std::make_unique<CEAN>(), "12345678901AB", fw::Str(57472), fw::IDOK, false},
        {"wrong EAN-13 check digit", std::make_unique<CEAN>(), "4006381333932", fw::Str(57472), fw::IDCANCEL, true},
        {"too long for UPC-E", std::move(upcE), "123456789", fw::Str(57471), fw::IDOK, false},
    };
    for (Case& c : cases) {
        int error = -1, hint = -1;
        // The case must fail here, otherwise CheckAndAsk would have no reason to open the dialog
        // and the handler below would never run.
        ASSERT_FALSE(c.code->CheckData(c.data, error, hint)) << c.name;
        fw::test::ModalScript ms;
        ms.On<CBCDataErrorDlg>([&](DialogDriver& d) {
            EXPECT_EQ(d.Text(CBCDataErrorDlg::IDC_DATA), c.data) << c.name;
            EXPECT_EQ(d.Text(CBCDataErrorDlg::IDC_MESSAGE), c.message) << c.name;
            // Hint texts lie in a row from string 57480, so hint 2 would be string 57482.
            EXPECT_EQ(d.Text(CBCDataErrorDlg::IDC_HINT), fw::Str(57480 + unsigned(hint))) << c.name;
            EXPECT_EQ(d.Text(fw::IDOK), QStringLiteral("Correct"));
            EXPECT_EQ(d.Text(fw::IDCANCEL), QStringLiteral("Ignore"));
            // The pressed button ends the dialog and decides what CheckAndAsk returns.
            return d.Press(c.button);
        });
        EXPECT_EQ(CBCDataErrorDlg::CheckAndAsk(*c.code, c.data), c.kept) << c.name;
    }
    // Data the check takes shows nothing.
    EXPECT_TRUE(CBCDataErrorDlg::CheckAndAsk(CEAN(), QStringLiteral("4006381333931")));
}

} // namespace

/*
 * Runs the label description dialog and the password dialog without a user and checks what their
 * public fields hold after OK. A test registers a handler for the dialog's type on a ModalScript
 * and then calls DoModal; the handler plays the user, reading and setting controls by ID and
 * returning a button press. Passwords travel from the label into the dialog's fields and back
 * through SetDescription, so the first test follows the whole round trip.
 */
#include "document/CLblDescDlg.h"
#include "document/CPasswordDlg.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "qvd32/label/CQVDLabel.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(DescriptionDialogs, ExistingPasswordsShowAPlaceholderAndAreKeptUnlessRetyped) {
    CQVDLabel label;
    label.SetDescription("Line one\nLine two", "Ann", "OldEdit", "OldPrint");
    CLblDescDlg dialog;
    label.GetDescription(dialog.m_description, dialog.m_author, dialog.m_editPassword, dialog.m_printPassword);
    // Kept for comparison: a password field left untouched must hand back exactly this value, in
    // the form the label gave it.
    const QString storedPrint = dialog.m_printPassword;

    fw::test::ModalScript script;
    script.On<CLblDescDlg>([](fw::test::DialogDriver& d) {
        // The stored form never reaches the screen.
        EXPECT_EQ(d.Text(CLblDescDlg::IDC_EDIT_PASSWORD), QString());
        EXPECT_EQ(d.Text(CLblDescDlg::IDC_PRINT_PASSWORD), QString());
        auto* edit = dynamic_cast<QLineEdit*>(d.Dialog<fw::Dialog>().GetDlgItem(CLblDescDlg::IDC_EDIT_PASSWORD));
        // With the field blank, the placeholder is the sign that a password exists.
        EXPECT_FALSE(edit->placeholderText().isEmpty());
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(d.Text(CLblDescDlg::IDC_DESCRIPTION), "Line one\nLine two");
        d.SetText(CLblDescDlg::IDC_EDIT_PASSWORD, "NewEdit");
        d.SetText(CLblDescDlg::IDC_AUTHOR, "Bob");
        return d.Press(fw::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_EQ(dialog.m_author, "Bob");
    EXPECT_EQ(dialog.m_editPassword, "NewEdit");
    EXPECT_EQ(dialog.m_printPassword, storedPrint);

    label.SetDescription(dialog.m_description, dialog.m_author, dialog.m_editPassword, dialog.m_printPassword);
    // Checking ignores case: "NewEdit" was typed and "newedit" matches. The print password went
    // through SetDescription a second time in its stored form and must still match what was first
    // set.
    EXPECT_TRUE(label.CheckEditPassword("newedit"));
    EXPECT_FALSE(label.CheckEditPassword("OldEdit"));
    EXPECT_TRUE(label.CheckPrintPassword("OLDPRINT"));
}

TEST(DescriptionDialogs, WithoutPasswordsNoPlaceholderAndReturnKeepsTheDialogOpen) {
    CLblDescDlg dialog;
    fw::test::ModalScript script;
    script.On<CLblDescDlg>([](fw::test::DialogDriver& d) {
        auto* edit = dynamic_cast<QLineEdit*>(d.Dialog<fw::Dialog>().GetDlgItem(CLblDescDlg::IDC_PRINT_PASSWORD));
        EXPECT_TRUE(edit->placeholderText().isEmpty());
        EXPECT_NE(dynamic_cast<QPlainTextEdit*>(d.Dialog<fw::Dialog>().GetDlgItem(CLblDescDlg::IDC_DESCRIPTION)),
                  nullptr);
        d.SetText(CLblDescDlg::IDC_DESCRIPTION, "a\nb");
        return d.Press(fw::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_EQ(dialog.m_description, "a\nb");
    EXPECT_TRUE(dialog.m_editPassword.isEmpty());
    EXPECT_TRUE(dialog.m_printPassword.isEmpty());
}

TEST(DescriptionDialogs, PasswordDialogReturnsTheEntryAsTyped) {
    for (const QString& entry : {QString(), QString("Mixed Case 1")}) {
        CPasswordDlg dialog;
        fw::test::ModalScript script;
        script.On<CPasswordDlg>([&entry](fw::test::DialogDriver& d) {
            // An empty entry confirmed with OK has to come back empty, and "Mixed Case 1" with its
            // capitals and blanks intact.
            d.SetText(CPasswordDlg::IDC_PASSWORD, entry);
            return d.Press(fw::IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), fw::IDOK);
        EXPECT_EQ(dialog.m_password, entry);
        // ASSERT rather than EXPECT, since the next line indexes the log.
        ASSERT_EQ(script.Log().size(), 1u);
        EXPECT_EQ(script.Log()[0].templateId, CPasswordDlg::IDD);
    }
}

} // namespace

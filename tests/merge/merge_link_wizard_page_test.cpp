// The data-object wizard's Merge/Link page refuses a chosen file that is binary or damaged with the message
// every merge-file choice gives, and offers no fields from it; a sound file's fields are offered.

#include "MergeCsvFixture.h"

#include "tests/support/LabelFixture.h"
#include "tests/wizards/WizardTestProfile.h"

#include "framework/testing/modal_script.h"
#include "wizards/dataobject/DataObjectWizards.h"
#include "wizards/dataobject/TWizDataSourcePg.h"
#include "wizards/dataobject/TWizMergeLinkPg.h"
#include "wizards/text/TTextWizard.h"

#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;

// Both rounds walk the same wizard pages and differ only in the file chosen, so a different field
// count can come only from how that file was read.
TEST(MergeLinkWizardPage, ADamagedFileIsRefusedAndASoundOneOffersItsFields) {
    wizardtest::PrivateProfile profile;
    QTemporaryDir dir;
    // The length of 9 is given because the bytes hold two zeros: without it QByteArray would stop
    // at the first zero and keep only three bytes.
    const QString damaged = mergetest::WriteBytes(dir.filePath("photo.csv"), QByteArray("\xFF\xD8\xFF\0\0JFIF", 9));
    const QString sound = mergetest::WriteBytes(dir.filePath("parts.csv"), "Code,Name\nA1,Anchor\n");
    for (const bool isDamaged : {true, false}) {
        SCOPED_TRACE(isDamaged ? "damaged" : "sound");
        CQVDLabel label;
        CLabelObj* text = testsupport::AddData(label, kKindText, "x", 0, 0);
        fw::test::ModalScript ms;
        ms.OnStep("file", [&](const std::any&) { return std::any(isDamaged ? damaged : sound); });
        if (isDamaged) ms.OnMessage(39107, fw::IDOK);
        ms.On<TTextWizard>([&](DialogDriver& d) {
            auto& wizard = d.Dialog<TTextWizard>();
            d.Click(fw::ID_WIZNEXT); // Name and Location
            d.Click(fw::ID_WIZNEXT); // Text Properties
            // The link source is chosen before Next is pressed, so that the page active afterwards
            // is the Merge/Link page.
            DialogDriver(wizard.GetDataSourcePage()).SelectItemData(TWizDataSourcePg::IDC_KINDS, int(kSourceLink));
            d.Click(fw::ID_WIZNEXT);
            DialogDriver page(*wizard.GetActivePage());
            page.SetCheck(TWizMergeLinkPg::IDC_FILE_FIELDS, 1);
            auto* available = dynamic_cast<QListWidget*>(page.dialog().GetDlgItem(TWizMergeLinkPg::IDC_AVAILABLE));
            // The sound file's first line, Code,Name, gives the two fields; its second line,
            // A1,Anchor, is data and adds none.
            EXPECT_EQ(available->count(), isDamaged ? 0 : 2);
            // Cancel ends both rounds, which is why the wizard returns false for the sound file as
            // well.
            return d.Press(fw::IDCANCEL);
        });
        EXPECT_FALSE(RunDataObjectWizard(text, &label, true));
    }
}

} // namespace

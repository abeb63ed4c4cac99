// The upload dialog against the spyne service: the change-order fields as the server's settings make them,
// the checks before anything is sent, a name the server already has, and a label that goes up without the
// server password in it.

#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "qvd32/label/CQVDLabel.h"
#include "server/changetracking/TChangeTrackingSettings.h"
#include "server/dialogs/CAffectedLabelsDlg.h"
#include "server/dialogs/CUploadReviseTemplateDlg.h"
#include "server/dialogs/CUploadTemplateDlg.h"
#include "server/services/CTemplateWebServiceT.h"
#include "server/soap/ServicesNamespace.h"
#include "tests/server/support/GoldenRequests.h"
#include "tests/server/support/WorkflowDialogTest.h"
#include "tests/support/LabelWindow.h"

#include <QBuffer>

namespace {

class UploadTemplateDialog : public WorkflowDialogTest {
protected:
    // The server's stored template of that record: its bytes and change-order number.
    std::pair<QByteArray, QString> Stored(int templateRecordId) {
        // A client of its own asks the service, so the tests compare with what the server holds
        // and not with what the dialog believes it sent.
        TemplateWebService::CTemplateWebServiceT templates(QString::fromUtf16(kDefaultServicesNamespace));
        templates.SetServiceUrl(service.BaseAddress());
        return {templates.DownloadTemplate(GoldenLogin(), templateRecordId, false, GoldenIdentity()).bytes,
                templates.CppGetTemplateEcoNumber(GoldenLogin(), GoldenIdentity(), templateRecordId).ecoNumber};
    }
};

TEST_F(UploadTemplateDialog, UploadsTheLabelWithItsDecoratedChangeOrderAndNoPassword) {
    testsupport::LabelWindow window;
    window.Doc().SetTitle("Pallet");
    // A server connection with a password in the label must not travel with it.
    window.Label().GetOrvaneConnection()->SetUrl(service.BaseAddress());
    window.Label().GetOrvaneConnection()->SetUserName("designer");
    window.Label().GetOrvaneConnection()->SetPassword("label-Secret-42");
    prefs.serverPassword = "label";

    CUploadTemplateDlg dialog(&window.Doc());
    // The script must exist before DoModal, which runs the handler while the dialog is open and
    // returns only once the dialog has ended.
    fw::test::ModalScript script;
    script.On<CUploadTemplateDlg>([](fw::test::DialogDriver& d) {
        // The server tracks changes with user-supplied numbers and names the fields itself.
        EXPECT_TRUE(d.Enabled(CUploadTemplateDlg::IDC_ECO_NUMBER));
        EXPECT_EQ(d.Text(CUploadTemplateDlg::IDC_ECO_NUMBER_CAPTION), "ECO Number *");
        EXPECT_EQ(d.Text(CUploadTemplateDlg::IDC_ECO_DESCRIPTION_CAPTION), "ECO Description");
        d.SelectString(CUploadTemplateDlg::IDC_SERVICE, "Shipping Labels");
        d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_NAME, "Pallet");
        d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_DESCRIPTION, "Pallet label");
        d.SetText(CUploadTemplateDlg::IDC_ECO_NUMBER, "17");
        d.SetText(CUploadTemplateDlg::IDC_ECO_DESCRIPTION, "First issue");
        return d.Press(fw::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), fw::IDOK);
    EXPECT_GT(dialog.TemplateId(), 0);

    const auto [bytes, number] = Stored(dialog.TemplateId());
    // Only 17 was typed; the server's settings add the prefix ECO-, and the full number is what
    // gets stored.
    EXPECT_EQ(number, "ECO-17");
    // The upload must have the same bytes as an ordinary save of the document, so saving the
    // unchanged label again has to give identical output.
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    ASSERT_TRUE(window.Doc().SaveToFile(&saved));
    EXPECT_EQ(bytes, saved.buffer());
    // The password is looked for as UTF-8, as the Base64 of that and as UTF-16. Its 15 characters
    // take 2 bytes each in UTF-16, hence the length 30. QByteArray copies those bytes, so the
    // temporary QString may go away afterwards.
    for (const QByteArray& secret : {QByteArray("label-Secret-42"), QString("label-Secret-42").toUtf8().toBase64(),
                                     QByteArray(reinterpret_cast<const char*>(QString("label-Secret-42").utf16()), 30)})
        EXPECT_FALSE(bytes.contains(secret)) << secret.toStdString();
}

TEST_F(UploadTemplateDialog, ChecksRunInOrderBeforeAnythingIsSent) {
    testsupport::LabelWindow window;
    const QString fifty(50, u'n');
    const QString long255(255, u'd');
    // An empty name is reported before the equally empty description (370). A name of 51
    // characters is one too long (39117), and the description may neither be empty (373) nor reach
    // 256 characters (57722). With 50 and 255 characters both are at their longest and accepted.
    const struct {
        QString name;
        QString description;
        unsigned message; // 0: accepted
    } cases[] = {
        {"", "", 370}, {fifty + "n", "d", 39117}, {fifty, "", 373}, {fifty, long255 + "d", 57722}, {fifty, long255, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        CUploadTemplateDlg dialog(&window.Doc());
        fw::test::ModalScript script;
        if (c.message) script.OnMessage(c.message, fw::IDOK);
        script.On<CUploadTemplateDlg>([&](fw::test::DialogDriver& d) {
            d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_NAME, c.name);
            d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_DESCRIPTION, c.description);
            // A refused OK leaves the dialog open, so the handler goes on after this click: it
            // looks at the fields and then cancels, without which DoModal would not return.
            d.Click(fw::IDOK);
            EXPECT_EQ(d.IsEnded(), c.message == 0);
            if (!d.IsEnded()) {
                EXPECT_EQ(d.Text(CUploadTemplateDlg::IDC_TEMPLATE_NAME), c.name); // kept as typed
                d.Press(fw::IDCANCEL);
            }
        });
        EXPECT_EQ(dialog.DoModal(), c.message ? fw::IDCANCEL : fw::IDOK);
    }
}

TEST_F(UploadTemplateDialog, ANameTheServerHasKeepsTheDialogOpenAndADuplicateChangeOrderEndsIt) {
    // The stored name is Pallet and the typed one pallet, so the comparison of names has to ignore
    // case for message 379 to come.
    StoreTemplate("Pallet", "first", "ECO-5");
    testsupport::LabelWindow window;
    CUploadTemplateDlg dialog(&window.Doc());
    fw::test::ModalScript script;
    script.OnMessage(379, fw::IDOK);   // the name exists
    script.OnMessage(61451, fw::IDOK); // the change order exists
    script.On<CUploadTemplateDlg>([](fw::test::DialogDriver& d) {
        d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_NAME, "pallet");
        d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_DESCRIPTION, "Another pallet");
        d.SetText(CUploadTemplateDlg::IDC_ECO_NUMBER, "5");
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.Text(CUploadTemplateDlg::IDC_TEMPLATE_DESCRIPTION), "Another pallet");
        // The new name gets past the first refusal. The number 5 then becomes ECO-5, which the
        // stored template already has, so 61451 follows and the dialog closes as cancelled even
        // though OK was pressed.
        d.SetText(CUploadTemplateDlg::IDC_TEMPLATE_NAME, "Crate");
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDCANCEL);
}

TEST(ChangeTrackingSettings, NamesIgnoreCaseAndALaterValueWins) {
    TChangeTrackingSettings settings;
    settings.SetValue("changeorderprefix", "P-");
    settings.SetValue("ChangeOrderSuffix", "-X");
    settings.SetValue("ChangeOrderDescriptionIsRequired", "TRUE");
    settings.SetValue("ChangeOrderDescriptionIsRequired", "false");
    settings.SetValue("Unknown", "ignored");
    settings.SetValue("TrackingConfiguration", "UseInternalChangeTrackingNumber");
    EXPECT_FALSE(settings.IsChangeOrderDescriptionRequired());
    EXPECT_TRUE(settings.UsesInternalNumbers());
    // The number is changed in place: prefix P-, then 17, then suffix -X.
    QString number = "17";
    settings.DecorateChangeOrderNumber(number);
    EXPECT_EQ(number, "P-17-X");
    // The extension is added where it is missing; one that is there stays as typed, even in
    // capitals.
    EXPECT_EQ(CUploadTemplateDlg::TemplateFileNameFor("Label1"), "Label1.ovd");
    EXPECT_EQ(CUploadTemplateDlg::TemplateFileNameFor("Pallet.OVD"), "Pallet.OVD");
}

} // namespace

namespace {

// Adds nothing to its base; it gives the revise tests their own suite name and lets them use
// Stored.
class ReviseTemplateDialog : public UploadTemplateDialog {};

TEST_F(ReviseTemplateDialog, ShowsTheTemplateFixedAndADuplicateChangeOrderCanBeCorrected) {
    const int first = StoreTemplate("Pallet", "first", "ECO-5");
    StoreTemplate("Crate", "crate", "ECO-6");
    testsupport::LabelWindow window;
    // The name and description come from the caller, but ECO-5 isn't passed in: the dialog has to
    // fetch it from the server by the template's id.
    CUploadReviseTemplateDlg dialog(1, first, "Pallet", "Pallet description", &window.Doc());
    fw::test::ModalScript script;
    script.OnMessage(61451, fw::IDOK); // ECO-6 belongs to another template
    script.On<CUploadReviseTemplateDlg>([](fw::test::DialogDriver& d) {
        EXPECT_EQ(d.Dialog<fw::Dialog>().windowTitle(), "Revise Template");
        EXPECT_FALSE(d.Enabled(CUploadTemplateDlg::IDC_SERVICE));
        EXPECT_EQ(d.Text(CUploadTemplateDlg::IDC_SERVICE), "Shipping Labels");
        EXPECT_FALSE(d.Enabled(CUploadTemplateDlg::IDC_TEMPLATE_NAME));
        EXPECT_EQ(d.Text(CUploadTemplateDlg::IDC_TEMPLATE_NAME), "Pallet");
        EXPECT_EQ(d.Text(CUploadTemplateDlg::IDC_TEMPLATE_DESCRIPTION), "Pallet description");
        EXPECT_EQ(d.Text(CUploadTemplateDlg::IDC_ECO_NUMBER), "ECO-5"); // the server's number, as it is
        // 6 becomes ECO-6, the number stored for Crate, so the first OK is refused. 7 is free and
        // gives ECO-7.
        d.SetText(CUploadTemplateDlg::IDC_ECO_NUMBER, "6");
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded()); // on revise a duplicate change order can be corrected
        d.SetText(CUploadTemplateDlg::IDC_ECO_NUMBER, "7");
        return d.Press(fw::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), fw::IDOK);
    // The revision is read back under the first id, so revising must update that template and not
    // just add another.
    EXPECT_EQ(Stored(first).second, "ECO-7");
}

// No ModalScript is set up, since the dialog must return OK without waiting for input when there
// are no labels to list.
TEST_F(ReviseTemplateDialog, ATemplateNoLabelUsesSkipsTheAffectedLabels) {
    const int pallet = StoreTemplate("Pallet", "pallet");
    CAffectedLabelsDlg affected(GoldenLogin(), pallet);
    EXPECT_EQ(affected.DoModal(), fw::IDOK); // ends by itself, never shown
    EXPECT_EQ(affected.Labels().topLevelItemCount(), 0);
}

} // namespace

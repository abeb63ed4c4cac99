// The prompts after a label is opened: each top-level data object whose source is marked "Update On File Open"
// gets its dialog, in label order; OK stores, Cancel changes nothing. "Prompt at Print-Time" is the print's.

#include "datasources/CSerialNumberDlg.h"
#include "datasources/CUpdateFileConstDlg.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/registry.h"
#include "framework/testing/modal_script.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/objects/CText.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AfterOpenPrompts : public ::testing::Test {
protected:
    void SetUp() override { fw::reg::OverrideForTests(QStringLiteral(QUORVI_STAGE_DIR "/registry.ini")); }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::reg::OverrideForTests({});
    }

    static int AddText(CQVDLabel& label, std::unique_ptr<CDataSource> source, bool update) {
        if (source) source->SetUpdateOnFileOpen(update);
        return source ? label.AddObject(std::make_unique<CText>(), std::move(source))
                      : label.AddObject(std::make_unique<CText>(), -1);
    }

    // A label with, in order: a constant to update, one not to update (but asked for at print time), an object
    // without a source and a serial number to update. Returns the path it was saved under.
    QString WriteLabel() {
        auto* document = new CQuorviID32Doc;
        EXPECT_TRUE(document->OnNewDocument());
        CQVDLabel& label = document->GetLabel();
        auto constant = std::make_unique<CDataSource>();
        constant->SetData(QStringLiteral("batch 1"));
        constantId = AddText(label, std::move(constant), true);
        auto quiet = std::make_unique<CDataSource>();
        quiet->SetData(QStringLiteral("fixed"));
        quiet->SetPromptAtPrint(true);
        quietId = AddText(label, std::move(quiet), false);
        AddText(label, nullptr, false);
        auto serial = std::make_unique<CSerialNumber>();
        serial->start = 41;
        serialId = AddText(label, std::move(serial), true);
        const QString path = dir.filePath("prompts.qvl");
        EXPECT_TRUE(document->OnSaveDocument(path));
        document->OnCloseDocument();
        return path;
    }

    QTemporaryDir dir;
    int constantId = 0;
    int quietId = 0;
    int serialId = 0;
};

TEST_F(AfterOpenPrompts, OpeningRunsOneDialogPerPromptedObjectInLabelOrder) {
    for (const int button : {fw::IDOK, fw::IDCANCEL}) {
        SCOPED_TRACE(button == fw::IDOK ? "OK" : "Cancel");
        const QString path = WriteLabel();
        fw::test::ModalScript ms;
        ms.On<CSerialNumberDlg>([&](fw::test::DialogDriver& d) {
            EXPECT_EQ(d.Text(CSerialNumberDlg::IDC_START), "41");
            d.SetText(CSerialNumberDlg::IDC_START, "500");
            return d.Press(button);
        });
        ms.On<CUpdateFileConstDlg>([&](fw::test::DialogDriver& d) {
            EXPECT_EQ(d.Text(CUpdateFileConstDlg::IDC_VALUE), "batch 1");
            d.SetText(CUpdateFileConstDlg::IDC_VALUE, "batch 2");
            if (button == fw::IDOK) {
                d.Press(fw::IDOK);
            } else {
                d.dialog().reject();
            }
        });
        auto* document = new CQuorviID32Doc;
        ASSERT_TRUE(document->OnOpenDocument(path));
        std::vector<unsigned> shown;
        for (const fw::ShownDialog& dialog : ms.Log())
            shown.push_back(dialog.templateId);
        EXPECT_EQ(shown, (std::vector<unsigned>{CUpdateFileConstDlg::IDD, CSerialNumberDlg::IDD}));

        const CQVDLabel& label = document->GetLabel();
        const auto* serial = dynamic_cast<const CSerialNumber*>(label.GetDataSource(serialId));
        ASSERT_NE(serial, nullptr);
        EXPECT_EQ(serial->start, button == fw::IDOK ? 500 : 41);
        EXPECT_EQ(label.GetDataSource(constantId)->GetData(), button == fw::IDOK ? "batch 2" : "batch 1");
        EXPECT_EQ(label.GetDataSource(quietId)->GetData(), "fixed");
        document->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

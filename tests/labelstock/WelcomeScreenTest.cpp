// The welcome screen lists the layout libraries and template folders of the installation and ends with what
// the user double-clicked: a blank label, a stock picked in a library, a template.

#include "framework/core/registry.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/welcome/CWelcomeLayoutDlg.h"
#include "labelstock/welcome/CWelcomeScreen.h"
#include "labelstock/welcome/CWelcomeTemplateDlg.h"
#include "qvd32/label/CQVDLabel.h"
#include "tests/support/Installation.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <any>
#include <gtest/gtest.h>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;

// Emits the list's double-click signal directly instead of sending mouse events. The row is made
// current first, so a handler that reads the current row sees the same one as the signal's
// argument. A failed ASSERT leaves only this helper; the calling handler goes on.
void DoubleClickRow(fw::Dialog& dialog, int listId, int row) {
    auto* list = dialog.Item<QListWidget>(listId);
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(row);
    emit list->itemDoubleClicked(list->item(row));
}

// A missing list gives no rows, so a comparison with expected rows fails instead of dereferencing
// null.
QStringList Rows(fw::Dialog& dialog, int listId) {
    QStringList rows;
    const auto* list = dialog.Item<QListWidget>(listId);
    for (int row = 0; list && row < list->count(); ++row)
        rows.append(list->item(row)->text());
    return rows;
}

class WelcomeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        install = folder.filePath(QStringLiteral("install"));
        // mkpath also creates the install folder itself, which the copies and writes below need
        // because they create no folders.
        QDir().mkpath(install + QStringLiteral("/Template/Shipping"));
        ASSERT_TRUE(testsupport::UseRegistryFile(folder.filePath(QStringLiteral("registry.ini")), install));
        const QString data = QStringLiteral(QUORVI_TEST_DATA_DIR);
        // Three libraries; USER.LBL is the user's own and not a brand of its own here.
        QFile::copy(data + QStringLiteral("/brand-sample.lbl"), install + QStringLiteral("/ZZ.lbl"));
        QByteArray other = ReadFixture(data + QStringLiteral("/brand-sample.lbl"));
        // 13 bytes replace 13, so everything after the name keeps its offset. The explicit length
        // keeps the padding zeros: "Acme Labels" is 11 characters plus 2.
        other.replace(0, 13, QByteArray("Acme Labels\0\0", 13));
        WriteFile(install + QStringLiteral("/ACME.lbl"), other);
        // The buffer still holds the Acme name here; 5 letters plus 8 zeros overwrite all of it.
        other.replace(0, 13, QByteArray("Brady\0\0\0\0\0\0\0\0", 13));
        WriteFile(install + QStringLiteral("/BRADY.lbl"), other);
        QFile::copy(data + QStringLiteral("/user-address.lbl"), install + QStringLiteral("/USER.LBL"));
        // The description written here is what the template dialog is expected to show in
        // ATemplateOfAFolder.
        CQVDLabel shipping;
        shipping.SetDescription(QStringLiteral("Parcel label"), {}, {}, {});
        ASSERT_TRUE(shipping.SaveBare(install + QStringLiteral("/Template/Shipping/parcel.ovt")));
    }
    // Runs while the temporary folder still exists, since the fixture's members are destroyed only
    // after TearDown.
    void TearDown() override { fw::reg::OverrideForTests({}); }
    static QByteArray ReadFixture(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file is closed when the helper returns, so the bytes are on disk before a dialog looks
    // for them.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
    QString install;
};

TEST_F(WelcomeScreenTest, BlankFirstThenTheLibrariesSorted) {
    ModalScript script;
    script.On<CWelcomeScreen>([](DialogDriver& d) {
        EXPECT_EQ(Rows(d.dialog(), CWelcomeScreen::IDC_NEW_LABEL),
                  (QStringList{QStringLiteral("Blank"), QStringLiteral("Acme Labels"), QStringLiteral("Brady"),
                               QStringLiteral("Fixture Brand")}));
        EXPECT_EQ(Rows(d.dialog(), CWelcomeScreen::IDC_TEMPLATE_FOLDERS), QStringList{QStringLiteral("Shipping")});
        // Row 0 is "Blank", which ends the screen without a library dialog; chosenLayout therefore
        // stays null.
        DoubleClickRow(d.dialog(), CWelcomeScreen::IDC_NEW_LABEL, 0);
    });
    CWelcomeScreen screen(true);
    EXPECT_EQ(screen.DoModal(), CWelcomeScreen::kNewDocument);
    EXPECT_EQ(screen.chosenLayout, nullptr);
    EXPECT_EQ(screen.doNotShow, 0);
}

TEST_F(WelcomeScreenTest, AStockPickedInALibrary) {
    ModalScript script;
    // Handlers are registered before DoModal, and their order here is not the order of opening:
    // the welcome screen comes first, and its double click opens this dialog.
    script.On<CWelcomeLayoutDlg>([](DialogDriver& d) {
        EXPECT_EQ(Rows(d.dialog(), CWelcomeLayoutDlg::IDC_LAYOUTS),
                  (QStringList{QStringLiteral("A4 2 x 7"), QStringLiteral("Round 2 in.")}));
        d.SelectString(CWelcomeLayoutDlg::IDC_LAYOUTS, QStringLiteral("A4 2 x 7"));
        // A4 is 210 x 297 mm; divided by 25.4 that gives 8.27 x 11.69 inches.
        EXPECT_EQ(d.Text(CWelcomeLayoutDlg::IDC_PAGE_SIZE), QStringLiteral("8.27 in. x 11.69 in."));
        EXPECT_EQ(d.Text(CWelcomeLayoutDlg::IDC_PER_PAGE), QStringLiteral("2 x 7"));
        return d.Press(fw::IDOK);
    });
    script.On<CWelcomeScreen>([](DialogDriver& d) {
        // The box must be checked before the double click, which ends the screen.
        d.SetCheck(CWelcomeScreen::IDC_DO_NOT_SHOW, 1);
        // Row 3 is "Fixture Brand", after Blank, Acme Labels and Brady, so this index depends on
        // the libraries SetUp installs.
        DoubleClickRow(d.dialog(), CWelcomeScreen::IDC_NEW_LABEL, 3);
    });
    CWelcomeScreen screen(true);
    EXPECT_EQ(screen.DoModal(), CWelcomeScreen::kNewDocument);
    ASSERT_NE(screen.chosenLayout, nullptr);
    EXPECT_EQ(screen.chosenLayout->GetNumAcrossDown(), QSize(2, 7));
    EXPECT_EQ(screen.chosenLayout->GetLayoutName(), QStringLiteral("A4 2 x 7"));
    EXPECT_EQ(screen.doNotShow, 1);
}

TEST_F(WelcomeScreenTest, ATemplateOfAFolder) {
    ModalScript script;
    script.On<CWelcomeTemplateDlg>([](DialogDriver& d) {
        // Nothing is picked first: the folder's one template is already described when the dialog
        // opens, and OK accepts it.
        EXPECT_EQ(d.Text(CWelcomeTemplateDlg::IDC_DESCRIPTION), QStringLiteral("Parcel label"));
        return d.Press(fw::IDOK);
    });
    script.On<CWelcomeScreen>(
        [](DialogDriver& d) { DoubleClickRow(d.dialog(), CWelcomeScreen::IDC_TEMPLATE_FOLDERS, 0); });
    // The box is left alone in this test, so the constructor argument alone decides doNotShow:
    // false ends as 1, while true ended as 0 in the blank label test.
    CWelcomeScreen screen(false);
    EXPECT_EQ(screen.DoModal(), CWelcomeScreen::kFromTemplate);
    EXPECT_EQ(screen.chosenPath, install + QStringLiteral("/Template/Shipping/parcel.ovt"));
    EXPECT_EQ(screen.doNotShow, 1);
}

TEST_F(WelcomeScreenTest, BrowseCancelledKeepsTheScreenOpenAndAChosenFileOpens) {
    ModalScript script;
    int asked = 0;
    // The first request returns an empty path, as a cancelled file dialog does, and the second a
    // path. That file is never created, because the screen only reports the choice.
    script.OnStep("file", [&asked, this](const std::any&) -> std::any {
        return ++asked == 1 ? QString() : install + QStringLiteral("/chosen.qvl");
    });
    script.On<CWelcomeScreen>([](DialogDriver& d) {
        // "Browse..." is the last row, so its index is the row count less one, whatever recent
        // files precede it.
        const int browse = int(Rows(d.dialog(), CWelcomeScreen::IDC_RECENT).size()) - 1;
        EXPECT_EQ(Rows(d.dialog(), CWelcomeScreen::IDC_RECENT).last(), QStringLiteral("Browse..."));
        DoubleClickRow(d.dialog(), CWelcomeScreen::IDC_RECENT, browse);
        EXPECT_FALSE(d.IsEnded());
        DoubleClickRow(d.dialog(), CWelcomeScreen::IDC_RECENT, browse);
    });
    CWelcomeScreen screen(true);
    EXPECT_EQ(screen.DoModal(), CWelcomeScreen::kOpenDocument);
    EXPECT_EQ(screen.chosenPath, install + QStringLiteral("/chosen.qvl"));
}

} // namespace

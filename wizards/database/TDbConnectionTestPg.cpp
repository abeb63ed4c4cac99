/*
 * Opens the wizard's current connection and shows the result: a status text and, when it opens,
 * its tables. A test drops the previous connection, takes the string from the wizard, connects
 * through the chosen kind and lends the connection to the tree. The string tested last is
 * remembered, so coming back to the page tests again only after the settings changed. Finish, once
 * it has a name, tests again in either case.
 */
#include "wizards/database/TDbConnectionTestPg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "orvanedb/OrvaneDatabase.h"
#include "qvd32/data/IDatabaseConnection.h"
#include "wizards/database/TDataSourceTree.h"
#include "wizards/database/TDatabaseWizard.h"
#include "wizards/database/TDbConnectionKind.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsTestCaption = 90424;
constexpr unsigned kIdsName = 90425;
constexpr unsigned kIdsTest = 90426;
constexpr unsigned kIdsTables = 90427;
constexpr unsigned kIdsConnectionWorks = 90428;
constexpr unsigned kIdsConnectionFailed = 90429;
constexpr unsigned kIdsNameMissing = 90430;
} // namespace

TDbConnectionTestPg::TDbConnectionTestPg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsTestCaption));
}

// connection_ goes with the members, before the base class deletes the child widgets, so without
// this the tree would outlive what it borrows.
TDbConnectionTestPg::~TDbConnectionTestPg() {
    // The tree borrows the connection: it lets go first.
    if (tree_) tree_->ShowConnection({}, nullptr);
}

void TDbConnectionTestPg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(fw::Str(kIdsName), AddControl<QLineEdit>(IDC_NAME));
    // The row is hidden, not left out, because the data exchange and the check at Finish still use
    // the name. SetLoginOnly has to be called before the controls are created to have an effect.
    form->setRowVisible(0, !loginOnly_);
    layout->addLayout(form);
    auto* row = new QHBoxLayout;
    row->addWidget(AddControl<QPushButton>(IDC_TEST, fw::Str(kIdsTest)));
    auto* status = AddControl<QLabel>(IDC_STATUS);
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(status, 1);
    layout->addLayout(row);
    auto* tablesCaption = new QLabel(fw::Str(kIdsTables), this);
    layout->addWidget(tablesCaption);
    tree_ = AddControl<TDataSourceTree>(IDC_TABLES);
    layout->addWidget(tree_, 1);
    tablesCaption->setVisible(!loginOnly_);
    tree_->setVisible(!loginOnly_);
    // The hidden tree no longer takes up the spare height, so a stretch keeps the rest at the top.
    if (loginOnly_) layout->addStretch(1);
    OnClicked(IDC_TEST, [this] { TestConnection(); });
}

void TDbConnectionTestPg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_NAME, name);
}

bool TDbConnectionTestPg::OnSetActive() {
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_FINISH);
    auto* wizard = dynamic_cast<TDatabaseWizard*>(GetWizard());
    // A name already typed or set is kept; a blank one is filled from the settings page and then
    // written to the field.
    if (name.trimmed().isEmpty() && wizard) {
        name = wizard->SuggestedName();
        UpdateData(false);
    }
    // The given message is shown once, and the early return keeps a test from overwriting it.
    // testedString_ is left alone, so the next visit can still run the test.
    if (!initialStatus_.isEmpty()) {
        SetDlgItemText(IDC_STATUS, initialStatus_);
        initialStatus_.clear();
        return true;
    }
    // Settings changed since the last test: the tables shown belong to the new ones.
    if (wizard && wizard->GetConnectionString() != testedString_) TestConnection();
    // A failed test does not keep the page from opening, since the reason is shown on it.
    return true;
}

bool TDbConnectionTestPg::TestConnection() {
    auto* wizard = dynamic_cast<TDatabaseWizard*>(GetWizard());
    if (!wizard) return false;
    // The tree must let go before the connection it borrows is deleted by the reset.
    tree_->ShowConnection({}, nullptr);
    connection_.reset();
    // Noted before connecting, so a string that failed is not tried again on each return to the
    // page. The Test button and Finish do try it again.
    testedString_ = wizard->GetConnectionString();
    QString error;
    const TDbConnectionKind* kind = wizard->GetSettingsKind();
    // Without a chosen kind the string goes straight to OrvaneDatabase.
    connection_ = kind ? kind->Connect(testedString_, &error) : OrvaneDatabase::Connect(testedString_, &error);
    if (!connection_) {
        SetDlgItemText(IDC_STATUS, fw::FormatMessage(kIdsConnectionFailed, {error}));
        return false;
    }
    // Fetches the name as typed now, since the tree shows the tables under it.
    UpdateData(true);
    tree_->ShowConnection(name.trimmed(), connection_.get());
    SetDlgItemText(IDC_STATUS, fw::Str(kIdsConnectionWorks));
    return true;
}

// The name is checked first, so a blank one is reported without waiting for a connection.
// Returning false keeps the wizard open.
bool TDbConnectionTestPg::OnWizardFinish() {
    if (!UpdateData(true)) return false;
    if (name.trimmed().isEmpty()) {
        fw::AfxMessageBox(kIdsNameMissing, fw::MB_ICONERROR);
        GotoDlgCtrl(IDC_NAME);
        return false;
    }
    // Nothing is handed over that does not open: the user sees the database's reason and may correct it.
    if (!TestConnection()) {
        fw::AfxMessageBox(fw::Msg{kIdsConnectionFailed, GetDlgItemText(IDC_STATUS)}, fw::MB_ICONERROR);
        return false;
    }
    return true;
}

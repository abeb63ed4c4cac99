/*
 * Edits a private list of connections and writes it to the label in one step. Add and Edit both go
 * through RunWizard, which leaves its result in wizard_ for the caller to check against the other
 * connections. After an accepted change Refill rebuilds the list box, and ShowDetails brings the
 * text and buttons in line with the selected row. List rows and indexes in edited_ must match,
 * because Selected uses the row number as the index. Renames are collected along the way and
 * replayed on the label's fields in OnOK.
 */
#include "wizards/database/CDatabaseSetupDlg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "wizards/database/TDatabaseWizard.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsSetupCaption = 90433;
constexpr unsigned kIdsSetupList = 90434;
constexpr unsigned kIdsSetupAdd = 90435;
constexpr unsigned kIdsSetupEdit = 90436;
constexpr unsigned kIdsSetupRemove = 90437;
constexpr unsigned kIdsSetupAlreadyThere = 90439;
constexpr unsigned kIdsSetupAskRemove = 90440;
} // namespace

CDatabaseSetupDlg::CDatabaseSetupDlg(CQVDLabel* label, int, int, QWidget* parent)
    : fw::Dialog(IDD, parent), label_(label) {
    // Without a label the dialog starts with an empty list, and OnOK then has nothing to write
    // back.
    if (label_) edited_ = *label_->GetDataSources();
}

CDatabaseSetupDlg::~CDatabaseSetupDlg() = default;

void CDatabaseSetupDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsSetupCaption));
    auto* layout = new QVBoxLayout(this);
    // The banner is read while the controls are built, so it must be set before that; a later one
    // reaches only the wizards that are started afterwards.
    if (!banner_.isNull()) {
        auto* banner = new QLabel(this);
        banner->setPixmap(banner_);
        layout->addWidget(banner);
    }
    layout->addWidget(new QLabel(fw::Str(kIdsSetupList), this));
    auto* row = new QHBoxLayout;
    row->addWidget(AddControl<QListWidget>(IDC_CONNECTIONS), 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddControl<QPushButton>(IDC_ADD, fw::Str(kIdsSetupAdd)));
    buttons->addWidget(AddControl<QPushButton>(IDC_EDIT, fw::Str(kIdsSetupEdit)));
    buttons->addWidget(AddControl<QPushButton>(IDC_REMOVE, fw::Str(kIdsSetupRemove)));
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addLayout(row, 1);
    auto* details = AddControl<QLabel>(IDC_DETAILS);
    details->setWordWrap(true);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(details);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, box->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, box->button(QDialogButtonBox::Cancel));
    layout->addWidget(box);

    OnClicked(IDC_ADD, [this] { OnAdd(); });
    OnClicked(IDC_EDIT, [this] { OnEditConnection(); });
    OnClicked(IDC_REMOVE, [this] { OnRemove(); });
    OnNotify(IDC_CONNECTIONS, fw::Notify::SelChange, [this] { ShowDetails(); });
    OnNotify(IDC_CONNECTIONS, fw::Notify::DblClk, [this] { OnEditConnection(); });
    resize(520, 360);
}

bool CDatabaseSetupDlg::OnInitDialog() {
    Refill(0);
    return true;
}

void CDatabaseSetupDlg::Refill(int select) {
    auto* list = Item<QListWidget>(IDC_CONNECTIONS);
    if (!list) return;
    {
        // Clearing and filling would report selection changes while the list is half built. The
        // signals are held back here, and ShowDetails is called once at the end instead.
        const QSignalBlocker quiet(list);
        list->clear();
        for (int i = 0; i < edited_.GetCount(); ++i)
            list->addItem(edited_.GetAt(i)->GetName());
        // Keeps the selection near where it was: after row 2 of three is removed, two rows are
        // left and 2 is clamped to 1. An empty list is skipped, since the upper bound would be -1.
        if (list->count() > 0) list->setCurrentRow(std::clamp(select, 0, list->count() - 1));
    }
    ShowDetails();
}

// Null when there is no list or no connection for the current row; the callers test for it.
TDataSource* CDatabaseSetupDlg::Selected() const {
    const auto* list = Item<QListWidget>(IDC_CONNECTIONS);
    return list ? edited_.GetAt(list->currentRow()) : nullptr;
}

void CDatabaseSetupDlg::ShowDetails() {
    const TDataSource* source = Selected();
    // Never the password: the details show the connection as it is stored in the label.
    SetDlgItemText(IDC_DETAILS, source ? TDataSource::WithoutSecrets(source->GetConnectionString()) : QString());
    EnableItem(IDC_EDIT, source != nullptr);
    EnableItem(IDC_REMOVE, source != nullptr);
}

bool CDatabaseSetupDlg::RunWizard(const TDataSource* start) {
    // Each run replaces the previous wizard, so a pointer from GetDatabaseWizard ends with the
    // next Add or Edit. The wizard is kept after it closes because the callers still read its
    // result. Without a start connection it opens with the last saved settings, which its
    // constructor loads.
    wizard_ = std::make_unique<TDatabaseWizard>();
    if (start) {
        wizard_->SetConnectionString(start->GetConnectionString());
        wizard_->SetConnectionName(start->GetName());
    }
    if (!banner_.isNull()) wizard_->SetBanner(banner_);
    return wizard_->DoModal() == fw::ID_WIZFINISH && wizard_->GetDataSource();
}

void CDatabaseSetupDlg::OnAdd() {
    if (!RunWizard(nullptr)) return;
    std::unique_ptr<TDataSource> added = wizard_->TakeDataSource();
    const QString name = added->GetName();
    // A refused connection leaves the list and its selection as they were, and the user has to
    // start Add again.
    if (!edited_.Add(std::move(added))) {
        fw::AfxMessageBox(kIdsSetupAlreadyThere, fw::MB_OK);
        return;
    }
    Refill(edited_.GetCount() - 1);
}

void CDatabaseSetupDlg::OnEditConnection() {
    TDataSource* source = Selected();
    if (!source) return;
    const int row = Item<QListWidget>(IDC_CONNECTIONS)->currentRow();
    if (!RunWizard(source)) return;
    const TDataSource* result = wizard_->GetDataSource();
    // Another connection of the label may not take the same name or the same database.
    for (int i = 0; i < edited_.GetCount(); ++i) {
        const TDataSource* other = edited_.GetAt(i);
        // The edited connection is passed over, or finishing the wizard without a change would
        // clash with itself. Names are compared without regard to case, connection strings
        // exactly.
        if (other == source) continue;
        if (other->GetName().compare(result->GetName(), Qt::CaseInsensitive) == 0 ||
            other->GetConnectionString() == result->GetConnectionString()) {
            fw::AfxMessageBox(kIdsSetupAlreadyThere, fw::MB_OK);
            return;
        }
    }
    // Recorded before SetName, while the old name is still there. The order matters on OK: after A
    // to B and then B to C, a field naming A is moved to B and then to C. The comparison is exact,
    // so a change of case alone is recorded too.
    if (source->GetName() != result->GetName()) renames_.emplace_back(source->GetName(), result->GetName());
    source->SetName(result->GetName());
    source->SetConnectionString(result->GetConnectionString());
    Refill(row);
}

void CDatabaseSetupDlg::OnRemove() {
    TDataSource* source = Selected();
    if (!source) return;
    if (fw::AfxMessageBox(fw::Msg{kIdsSetupAskRemove, fw::FormatMessage(kIdsSetupAskRemove, {source->GetName()})},
                          fw::MB_YESNO) != fw::IDYES)
        return;
    // The row is read before Refill clears the list, so that the selection can stay at the same
    // place.
    const int row = Item<QListWidget>(IDC_CONNECTIONS)->currentRow();
    edited_.Remove(source);
    Refill(row);
}

void CDatabaseSetupDlg::OnOK() {
    if (label_) {
        TDataSources* connections = label_->GetDataSources();
        // Compares the end result, not the steps: a connection renamed from A to B and back to A
        // counts as unchanged, and its recorded renames are not applied.
        changed_ = !(*connections == edited_);
        if (changed_) {
            // The fields follow a renamed connection; a removed one leaves its fields to name it.
            for (const auto& [from, to] : renames_)
                for (CDataSource* source : label_->GetAllDataSources())
                    if (auto* field = dynamic_cast<CDBSource*>(source);
                        field && field->GetDataSourceName().compare(from, Qt::CaseInsensitive) == 0)
                        field->SetDataSourceName(to);
            *connections = edited_;
            // The fields were renamed first, so observers told here find them in step with the
            // connections.
            connections->ForceNotify();
        }
    }
    EndDialog(fw::IDOK);
}

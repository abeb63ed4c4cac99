/*
 * Lets the user find a template by service, bin and name and saves it to a temporary file. Opening
 * fills the two combos first, because the template list is asked for with an id from each; a
 * change in either combo or a search then refills the list. OnOK passes the selected id to
 * DownloadTemplateBytes and the bytes to SaveToTempFile, and ends with IDOK once both have
 * succeeded. The helpers report failures as exceptions, which the calling step turns into a
 * message, a retry or the end of the dialog.
 */
#include "server/dialogs/CDownloadTemplateDlg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "server/dialogs/COrvaneBinCombo.h"
#include "server/dialogs/COrvaneServiceCombo.h"
#include "server/dialogs/CTemplateList.h"
#include "server/dialogs/ServerDialogStringIds.h"
#include "server/services/CTemplateWebServiceT.h"
#include "server/session/ServerErrorReport.h"
#include "server/session/ServerLoginSource.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

CDownloadTemplateDlg::CDownloadTemplateDlg(bool revisableBinsOnly, QWidget* parent)
    : fw::Dialog(IDD, parent), revisableBinsOnly_(revisableBinsOnly) {}

CDownloadTemplateDlg::~CDownloadTemplateDlg() {
    // The path is set only after a complete save, so a cancelled or failed download leaves nothing
    // to delete. Whoever uses the file must do so while this dialog object still exists.
    if (!tempFilePath_.isEmpty()) QFile::remove(tempFilePath_);
}

void CDownloadTemplateDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsDownloadTemplateCaption));
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    services_ = AddControl<COrvaneServiceCombo>(IDC_SERVICES, this);
    bins_ = AddControl<COrvaneBinCombo>(IDC_BINS, revisableBinsOnly_, this);
    auto* search = AddControl<QLineEdit>(IDC_SEARCH_TEXT, this);
    auto* searchButton = AddControl<QPushButton>(IDC_SEARCH, fw::Str(kIdsSearchButton), this);
    // Push buttons in a QDialog are auto-default, so Search could otherwise take the Enter key
    // over from OK.
    searchButton->setAutoDefault(false);
    top->addWidget(new QLabel(fw::Str(kIdsSelectAService), this), 0, 0);
    top->addWidget(new QLabel(fw::Str(kIdsSelectABin), this), 0, 1);
    top->addWidget(new QLabel(fw::Str(kIdsSearchByName), this), 0, 2);
    top->addWidget(services_, 1, 0);
    top->addWidget(bins_, 1, 1);
    top->addWidget(search, 1, 2);
    top->addWidget(searchButton, 1, 3);
    layout->addLayout(top);
    layout->addWidget(new QLabel(fw::Str(kIdsSelectATemplate), this));
    templates_ = AddControl<CTemplateList>(IDC_TEMPLATES, this);
    layout->addWidget(templates_, 1);
    layout->addWidget(AddControl<QCheckBox>(IDC_CHECK_OUT, fw::Str(kIdsCheckOutBox), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);

    // Both combos share one handler because the list depends on the pair, not on either alone.
    OnNotify(IDC_SERVICES, fw::Notify::SelChange, [this] { OnSelChangeServiceOrBin(); });
    OnNotify(IDC_BINS, fw::Notify::SelChange, [this] { OnSelChangeServiceOrBin(); });
    OnClicked(IDC_SEARCH, [this] { OnSearch(); });
}

void CDownloadTemplateDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Check(dx, IDC_CHECK_OUT, checkOut_);
}

ServerLogin CDownloadTemplateDlg::Login() const {
    return DownloadServerLogin();
}

const fw::RegisteredMessage& CDownloadTemplateDlg::ErrorMessage() const {
    return DownloadTemplateErrorMessage();
}

bool CDownloadTemplateDlg::FillServicesAndBins() {
    // A retry repeats both fills even if only the bins failed. That does no harm: the services are
    // replaced, and the bin combo skips names it already holds.
    for (;;) {
        try {
            services_->Fill(Login());
            bins_->Fill(Login());
            return true;
        } catch (const OrvaneWebServices::Exception& error) {
            // An answer of 0 means give up; any other value goes round the loop again.
            if (ReportServerError(ErrorMessage(), error) == 0) return false;
        }
    }
}

bool CDownloadTemplateDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    if (!FillServicesAndBins()) {
        EndDialog(fw::IDCANCEL);
        return true;
    }
    // The condition "1=1" is true for every template, so the list opens unfiltered.
    RefreshTemplateList(QStringLiteral("1=1"));
    return true;
}

void CDownloadTemplateDlg::RefreshTemplateList(const QString& filter) {
    const int serviceId = services_->SelectedServiceId();
    const int binId = bins_->SelectedBinId();
    // A successful fill can still leave a combo empty, when the server offers no service or no
    // bin. The ids would then be -1, so no request is sent.
    if (services_->currentIndex() < 0 || bins_->currentIndex() < 0) return;
    try {
        // The wait cursor lives only inside the try block, so it is gone before the handler shows
        // its message.
        fw::WaitCursor wait;
        templates_->Fill(serviceId, binId, Login(), filter);
    } catch (const OrvaneWebServices::Exception& error) {
        error.GetErrorMessage(true);
        EndDialog(fw::IDCANCEL);
    }
}

void CDownloadTemplateDlg::OnSelChangeServiceOrBin() {
    // A new service or bin starts unfiltered, whatever text the search field still holds; pressing
    // Search applies it again.
    RefreshTemplateList(QStringLiteral("1=1"));
}

QString CDownloadTemplateDlg::SearchFilter(const QString& searchText) {
    if (searchText.isEmpty()) return QStringLiteral("1=1");
    QString pattern = searchText.toUpper();
    // The text ends up inside a quoted literal, where a single quote would end it early, so each
    // one is doubled: o'neil gives upper(TEMPLATENAME) LIKE '%O''NEIL%'.
    pattern.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("upper(TEMPLATENAME) LIKE '%") + pattern + QStringLiteral("%'");
}

void CDownloadTemplateDlg::OnSearch() {
    RefreshTemplateList(SearchFilter(GetDlgItemText(IDC_SEARCH_TEXT)));
}

void CDownloadTemplateDlg::OnOK() {
    // Brings the Check Out box into checkOut_, which DownloadTemplateBytes reads, so it has to
    // come before the download.
    if (!UpdateData(true)) return;
    if (templates_->selectedItems().isEmpty()) {
        fw::AfxMessageBox(kIdsSelectTemplateFirst);
        return;
    }
    try {
        fw::WaitCursor wait;
        SaveToTempFile(DownloadTemplateBytes(templates_->GetSelectedTemplateId()));
        EndDialog(fw::IDOK);
    } catch (const OrvaneWebServices::Exception& error) {
        error.GetErrorMessage(true);
        // A check-in or check-out conflict leaves the dialog open to change the Check Out box.
        if (!error.IsCheckInOutError()) EndDialog(fw::IDCANCEL);
    }
}

QByteArray CDownloadTemplateDlg::DownloadTemplateBytes(int templateRecordId) {
    TemplateWebService::CTemplateWebServiceT service;
    service.SetServiceUrl(ServerBaseAddress());
    auto reply = service.DownloadTemplate(Login(), templateRecordId, checkOut_ != 0, ServerClientIdentity::Current());
    if (reply.errorCode != 0) throw OrvaneWebServices::Exception(reply.errorCode);
    templateFileName_ = reply.templateFileName;
    // A member of a local variable is not moved on return by itself, so the move is written out;
    // reply is left non-const for this.
    return std::move(reply.bytes);
}

void CDownloadTemplateDlg::SaveToTempFile(const QByteArray& bytes) {
    // QTemporaryFile replaces the six X's with characters that make the name unique, so downloads
    // do not overwrite each other.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("QVDXXXXXX.TMP")));
    // While the file is being written its removal is automatic, so the exception below leaves no
    // partial file behind.
    file.setAutoRemove(true);
    // A short write counts as a failure, and the flush brings out errors that buffering would
    // otherwise hide until the file is closed.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        throw OrvaneWebServices::Exception(OrvaneWebServices::Exception::kClientFailure);
    // From here on the file outlives this object, and the dialog's destructor takes over deleting
    // it by tempFilePath_.
    file.setAutoRemove(false);
    tempFilePath_ = file.fileName();
}

/*
 * Edits the path of an SQLite file and turns it into a connection string and back. The path is
 * kept in file, and the edit field mirrors it once the controls exist: the getters first read the
 * field, and LoadFrom writes to it. The page can be left only with a path that is not blank;
 * whether the file exists is not checked here.
 */
#include "wizards/database/TDbFileSettingsPg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/docview/file_prompt.h"
#include "qvd32/label/TDataSource.h"
#include "wizards/database/ConnectionStringParts.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsFilePageCaption = 90413;
constexpr unsigned kIdsFileLabel = 90414;
constexpr unsigned kIdsBrowse = 90415;
constexpr unsigned kIdsFileFilter = 90416;
constexpr unsigned kIdsChooseFile = 90431;
} // namespace

TDbFileSettingsPg::TDbFileSettingsPg() : TDbSettingsPageBase(IDD) {
    SetCaption(fw::Str(kIdsFilePageCaption));
}

void TDbFileSettingsPg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsFileLabel), this));
    auto* row = new QHBoxLayout;
    row->addWidget(AddControl<QLineEdit>(IDC_FILE), 1);
    row->addWidget(AddControl<QPushButton>(IDC_BROWSE, fw::Str(kIdsBrowse)));
    layout->addLayout(row);
    layout->addStretch(1);
    OnClicked(IDC_BROWSE, [this] { OnBrowse(); });
}

void TDbFileSettingsPg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_FILE, file);
}

bool TDbFileSettingsPg::OnKillActive() {
    // The base class decides first, and its refusal is passed on. A path of spaces alone then
    // counts as missing, as the connection string would trim it to nothing.
    if (!TDbSettingsPageBase::OnKillActive()) return false;
    if (!file.trimmed().isEmpty()) return true;
    fw::AfxMessageBox(kIdsChooseFile, fw::MB_ICONERROR);
    GotoDlgCtrl(IDC_FILE);
    return false;
}

void TDbFileSettingsPg::OnBrowse() {
    fw::FilePromptRequest request;
    request.open = true;
    // The prompt starts from the text in the field, which may be newer than file.
    request.initialPath = GetDlgItemText(IDC_FILE);
    request.filter = fw::Str(kIdsFileFilter);
    const QString chosen = fw::PromptFileName(this, request);
    // An empty result leaves the typed path as it is. The choice goes to the field alone, and file
    // follows at the next UpdateData(true).
    if (!chosen.isEmpty()) SetDlgItemText(IDC_FILE, chosen);
}

QString TDbFileSettingsPg::GetConnectionString() {
    // Before the controls exist there is no field to read, and the value set by LoadFrom is used.
    if (IsCreated()) UpdateData(true);
    return JoinConnectionParts(
        {{QStringLiteral("Driver"), QStringLiteral("SQLite")}, {QStringLiteral("Database"), file.trimmed()}});
}

void TDbFileSettingsPg::LoadFrom(const QString& connectionString) {
    // The driver is not read, since GetConnectionString writes SQLite in any case.
    file = TDataSource::GetConnectionValue(connectionString, QStringLiteral("Database"));
    if (IsCreated()) UpdateData(false);
}

QString TDbFileSettingsPg::SuggestedName() {
    if (IsCreated()) UpdateData(true);
    // The folder and the last extension are dropped: "C:/data/stock.main.db" suggests
    // "stock.main".
    return QFileInfo(file.trimmed()).completeBaseName();
}

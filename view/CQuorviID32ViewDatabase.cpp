// CQuorviID32View: the label's database connections and fields: Database Setup (toolbar), and on the File
// menu's Database submenu Merge Database Info and Reset Database Field Names, each one undo step; the check
// for data objects whose field is gone.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/commands/cmdui.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"
#include "view/undo/TUndoDSOp.h"
#include "view/undo/TUndoStrings.h"
#include "wizards/database/CDatabaseSetupDlg.h"
#include "wizards/database/TDatabaseWizard.h"

namespace {
constexpr int kIdDatabaseSetup = 39053;
constexpr int kDatabaseSetupBanner = 342;
constexpr int kIdFileMergeDatabaseInfo = 38962;
constexpr int kIdFileResetDatabaseFieldNames = 39004;
constexpr unsigned kIdsOrphanFields = 91620;
constexpr unsigned kIdsOrphanEntry = 91621;
constexpr unsigned kIdsOrphanText = 91622;
constexpr unsigned kIdsOrphanRichText = 91623;
constexpr unsigned kIdsOrphanBarCode = 91624;
constexpr unsigned kIdsOrphanPicture = 91625;

std::vector<CDataSource*> DatabaseSourcesOf(const CQuorviID32Doc& doc) {
    QList<CDataSource*> list;
    doc.GetDatabaseSources(list);
    return std::vector<CDataSource*>(list.begin(), list.end());
}

// An orphan has no field to name it: its kind and the id of the field it lost.
QString OrphanEntry(const CDataObject& object) {
    unsigned kind = kIdsOrphanText;
    switch (object.GetKind() & 0xFF00) {
    case kKindRichText:
        kind = kIdsOrphanRichText;
        break;
    case kKindBarCode:
        kind = kIdsOrphanBarCode;
        break;
    case kKindPicture:
        kind = kIdsOrphanPicture;
        break;
    default:
        break;
    }
    return fw::FormatMessage(kIdsOrphanEntry, {fw::Str(kind), QString::number(object.GetDataSourceId())});
}

} // namespace

void CQuorviID32View::RegisterDatabaseCommands() {
    OnCommand(kIdDatabaseSetup, &CQuorviID32View::OnDatabaseSetup);
    OnUpdate(kIdDatabaseSetup, [](fw::CmdUI& ui) { ui.Enable(true); });
    RegisterServerSourceCommands();
    OnCommand(kIdFileMergeDatabaseInfo, &CQuorviID32View::OnFileMergeDatabaseInfo);
    OnCommand(kIdFileResetDatabaseFieldNames, &CQuorviID32View::OnFileResetDatabaseFieldNames);
    OnUpdate(kIdFileMergeDatabaseInfo, [this](fw::CmdUI& ui) { OnUpdateDatabaseCommands(ui); });
    OnUpdate(kIdFileResetDatabaseFieldNames, [this](fw::CmdUI& ui) { OnUpdateDatabaseCommands(ui); });
}

void CQuorviID32View::OnDatabaseSetup() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    const bool wasModified = doc->IsModified();
    CDatabaseSetupDlg dialog(&doc->GetLabel(), 1, 0, nullptr);
    dialog.SetBannerBitmap(QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(kDatabaseSetupBanner)));
    const bool changed = dialog.DoModal() == fw::IDOK && dialog.IsDataChanged();
    // A server connection added with the "keep as the workflow's login" choice gives the preferences its login.
    if (const TDatabaseWizard* wizard = dialog.GetDatabaseWizard(); wizard && wizard->IsSaveKDWDbActive())
        ConnectServerDataSource(false, true, false, wizard->GetDataSource(), false, 0, false, false);
    // The dialog's own steps leave the modified state as it was; only changed connections must reach the file.
    doc->SetModifiedFlag(wasModified || changed);
}

void CQuorviID32View::OnUpdateDatabaseCommands(fw::CmdUI& ui) {
    const CQuorviID32Doc* doc = GetDocument();
    // A document opened with its printing password only changes no source.
    ui.Enable(doc && !doc->IsRestrictedAccess() && !DatabaseSourcesOf(*doc).empty());
}

bool CQuorviID32View::CheckOrphanFields(QStringList* orphans) {
    QStringList found;
    const CQuorviID32Doc* doc = GetDocument();
    if (doc) {
        const CQVDLabel& label = doc->GetLabel();
        for (const CLabelObj* object : label.GetAllLabelObjs())
            if (const auto* data = dynamic_cast<const CDataObject*>(object);
                data && !label.GetDataSource(data->GetDataSourceId()))
                found << OrphanEntry(*data);
    }
    if (orphans) *orphans = found;
    if (found.isEmpty()) return false;
    QString text = fw::Str(kIdsOrphanFields);
    for (const QString& entry : found)
        text += entry + QLatin1Char('\n');
    fw::AfxMessageBox(fw::Msg{kIdsOrphanFields, text}, fw::MB_OK);
    return true;
}

void CQuorviID32View::OnFileMergeDatabaseInfo() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    QStringList orphans;
    CheckOrphanFields(&orphans);
    undoStack.Push(std::make_unique<TUndoDSOp>(DatabaseSourcesOf(*doc), fw::Str(kIdsUndoMergeDatabaseInfo)));
    const TPreferences* preferences = GetPreferences();
    int result = fw::IDCANCEL;
    bool changed = false;
    {
        CDatabaseSetupDlg dialog(&doc->GetLabel(), 0, preferences ? preferences->autoSearchDatabase : 0, nullptr);
        result = dialog.DoModal();
        changed = dialog.IsDataChanged();
    }
    if (result == fw::IDCANCEL) {
        undoStack.UndoTop(*doc);
    } else if (!changed) {
        undoStack.DiscardTop();
    } else {
        // The connections and fields are saved with the label.
        doc->SetModifiedFlag(true);
    }
    update();
}

void CQuorviID32View::OnFileResetDatabaseFieldNames() {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || doc->IsRestrictedAccess()) return;
    const fw::WaitCursor wait;
    const std::vector<CDataSource*> sources = DatabaseSourcesOf(*doc);
    undoStack.Push(std::make_unique<TUndoDSOp>(sources, fw::Str(kIdsUndoResetDatabaseFieldNames)));
    bool changed = false;
    for (CDataSource* source : sources) {
        const auto* field = dynamic_cast<const CDBSource*>(source);
        if (!field) continue;
        const QString name = field->GetDataField(false);
        if (source->GetData() == name) continue;
        source->SetData(name, false);
        changed = true;
    }
    // Only a real change is a step and makes the label differ from its file.
    if (changed)
        doc->SetModifiedFlag(true);
    else
        undoStack.DiscardTop();
    repaint();
}

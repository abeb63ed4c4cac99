/*
 * Opens the options dialog that fits a data source and decides when its edits reach the source.
 * Merge and formula dialogs write while they are open, so a clone is taken beforehand; the others
 * write only after OK. The kind chosen on the page and the source's real class are checked
 * separately, since the two can differ while the user is changing kinds.
 */
#include "properties/data/DataTypeOptionsDialogs.h"

#include "datasources/CSerialNumberDlg.h"
#include "datasources/database/CDBSourceDlg.h"
#include "datasources/datetime/CDateTimeDlg.h"
#include "datasources/formula/CFormulaDlg.h"
#include "datasources/merge/CMergeFieldsDlg.h"
#include "framework/ids.h"
#include "properties/CObjPropSheet.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDateTime.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"

namespace datatypeoptions {

bool RunSourceWritingDialog(QWidget* parent, int kind, CDataObject* object, CQVDLabel* label,
                            std::unique_ptr<CDataSource>& keptForCancel, const QString& mergeSeparator) {
    CDataSource* source = object && label ? label->GetDataSource(object) : nullptr;
    if (!source) return false;
    if (kind == kSourceLink) {
        // Only the first run takes a copy. Later runs find it filled and keep it, so it still
        // holds the state from before the first dialog.
        if (!keptForCancel) keptForCancel = source->Clone();
        CMergeFieldsDlg dialog(parent);
        if (!mergeSeparator.isEmpty()) dialog.SetDefaultSeparator(mergeSeparator);
        dialog.SetObject(object, label);
        dialog.DoModal(); // it writes into the source itself; its answer changes nothing here
        return true;
    }
    auto* formula = dynamic_cast<CFormulaDS*>(source);
    // Needs both a formula source and the formula kind; otherwise nothing opens and the caller
    // gets false.
    if (!formula || kind != kSourceFormula) return false;
    if (!keptForCancel) keptForCancel = formula->Clone();
    CFormulaDlg dialog(parent);
    dialog.SetDataSource(formula, label);
    dialog.DoModal(); // it writes into the source itself; its answer changes nothing here
    return true;
}

bool RunDatabaseFieldDialog(CDBSource& field, CQVDLabel* label, CObjPropSheet* sheet,
                            std::unique_ptr<CDataSource>* keptForCancel) {
    CDBSourceDlg dialog;
    dialog.LoadFrom(&field, label);
    if (dialog.DoModal() != fw::IDOK) return false;
    // Cloned after OK but before SaveTo: a cancelled dialog leaves no copy, and the copy holds the
    // old field. The pointer itself may be null when the caller wants none.
    if (keptForCancel && !*keptForCancel) *keptForCancel = field.Clone();
    dialog.SaveTo(&field);
    if (sheet) sheet->OnSetFieldName(field.GetDataField());
    return true;
}

void RunSourceSettingsDialog(int kind, CDataSource* source, bool toDefaults) {
    // A null source fails both casts, so the call then does nothing.
    if (auto* serial = dynamic_cast<CSerialNumber*>(source); serial && kind == kSourceSerialNumber) {
        CSerialNumberDlg dialog;
        dialog.LoadFrom(*serial, toDefaults ? 1 : 0);
        if (dialog.DoModal() == fw::IDOK) dialog.SaveTo(*serial, toDefaults ? 1 : 0);
    }
    if (auto* clock = dynamic_cast<CDateTime*>(source); clock && kind == kSourceDateTime) {
        CDateTimeDlg dialog;
        dialog.LoadFrom(clock, toDefaults);
        if (dialog.DoModal() == fw::IDOK) dialog.SaveTo(clock, toDefaults);
    }
}

} // namespace datatypeoptions

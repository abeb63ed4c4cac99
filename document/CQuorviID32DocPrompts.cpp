// The prompts shown once a label has been opened: each top-level data object whose source is marked "Update On
// File Open" gets a new value (a serial number's settings, a constant's text, a fresh date), in label order.
// A source marked "Prompt at Print-Time" is asked for by the print, not here: it would be asked twice, and the
// Update On File Open box would do nothing.

#include "datasources/CSerialNumberDlg.h"
#include "datasources/CUpdateFileConstDlg.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDateTime.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/objects/CDataObject.h"

void CQuorviID32Doc::PromptAfterOpen() {
    // Groups are not entered: only top-level objects are offered.
    for (CLabelObj* object : label_.GetAllLabelObjs()) {
        if (!dynamic_cast<CDataObject*>(object)) continue;
        CDataSource* source = label_.GetDataSource(object);
        if (!source || !source->GetUpdateOnFileOpen()) continue;
        if (dynamic_cast<CMultiSource*>(source)) {
            QList<CDataSource*> mergeSources;
            if (GetMergeFileSources(mergeSources) > 0) {
                if (auto* file = dynamic_cast<CFileSource*>(mergeSources.first())) {
                    // Without a print run there is no one to offer a replacement for a missing merge file.
                    const QString replacement = file->Prompt(nullptr);
                    if (!replacement.isEmpty()) label_.RemapMergeFile(file->GetPath(), replacement);
                }
            }
        } else if (auto* dateTime = dynamic_cast<CDateTime*>(source)) {
            dateTime->Prompt();
        } else if (dynamic_cast<CDBSource*>(source)) {
            // A database field takes its value from the database.
        } else if (auto* serial = dynamic_cast<CSerialNumber*>(source)) {
            CSerialNumberDlg dialog;
            dialog.LoadFrom(*serial, 0);
            if (dialog.DoModal() == fw::IDOK) dialog.SaveTo(*serial, 0);
        } else {
            CUpdateFileConstDlg dialog;
            dialog.SetObject(object, &label_);
            dialog.DoModal();
        }
    }
}

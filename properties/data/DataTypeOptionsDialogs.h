#pragma once
// The data-type options dialogs that the Data pages of texts, bar codes, pictures and rich texts share for the
// merge/link, formula, database, serial number and date and time kinds.

#include <QString>

#include <memory>

class CDataObject;
class CDataSource;
class CDBSource;
class CObjPropSheet;
class CQVDLabel;
class QWidget;

namespace datatypeoptions {

// Merge Fields for a merge/link object, the Formula dialog for a formula: both write into the object's source at
// once, so the page's copy for Cancel (keptForCancel, when still empty) is taken first. False when the kind has
// neither dialog or the object has no such source. mergeSeparator: what Merge Fields puts between new fields
// (empty: its own default).
bool RunSourceWritingDialog(QWidget* parent, int kind, CDataObject* object, CQVDLabel* label,
                            std::unique_ptr<CDataSource>& keptForCancel, const QString& mergeSeparator = {});

// The database field dialog; its OK writes the connection, table and field into the field and names the sheet's
// object after it. keptForCancel, when given and still empty, takes a copy of the field first. True on OK.
bool RunDatabaseFieldDialog(CDBSource& field, CQVDLabel* label, CObjPropSheet* sheet,
                            std::unique_ptr<CDataSource>* keptForCancel);

// Serial Number for a serial number source, Date Time Format for a date and time source: each edits the source's
// settings in place (the object's own or, with toDefaults, the default ones) and writes them on OK only.
void RunSourceSettingsDialog(int kind, CDataSource* source, bool toDefaults);

} // namespace datatypeoptions

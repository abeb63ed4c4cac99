#pragma once
// How the view starts the data-object wizards: which objects have one, and running the fitting one.

class CLabelObj;
class CQVDLabel;

// True for bar codes (every symbology) and for objects whose class is exactly a text or a rich text.
bool HasDataObjectWizard(const CLabelObj* object);
// Runs the object's wizard modally; true when the user finished and the result is in the object and the
// label. Without the data pages the wizard ends on the object's own pages and the data source stays. On
// false the label is as it was, also for what the pages added while the wizard ran.
bool RunDataObjectWizard(CLabelObj* object, CQVDLabel* label, bool showDataPages, bool annotationMode = false);

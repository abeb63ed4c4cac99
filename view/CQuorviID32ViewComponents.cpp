// The label view's Create Custom Object command: the selected objects, with their data sources and the objects
// those refer to, become a new custom object of the installation. Nothing in the label changes.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/toolbox/TToolbox.h"
#include "document/CQuorviID32Doc.h"
#include "document/components/TComponents.h"
#include "framework/ui/commands/cmdui.h"

#include <memory>

void CQuorviID32View::OnUpdateNeedSelectionObjects(fw::CmdUI& ui) {
    // A document opened for printing only keeps its objects to itself.
    ui.Enable(!IsPrintOnlyDocument() && !selection.IsSheetOpen() && !selection.IsEmpty() && GetComponents());
}

void CQuorviID32View::OnToolsCreateCustomObject() {
    CQuorviID32Doc* doc = GetDocument();
    TComponents* components = GetComponents();
    if (!doc || doc->IsRestrictedAccess() || !components || selection.IsEmpty()) return;
    QString name;
    components->GetDefaultName(name);
    auto component = std::make_unique<TComponent>(name, doc->GetLabel(), selection.GetObjects(), this);
    // A refused selection (a secondary bar code on its own) has already said why; an empty entry helps nobody.
    if (component->GetCopiedLabel().GetAllLabelObjs().empty()) return;
    components->Add(std::move(component));
    // The toolbox opens the new entry's name for editing.
    if (TToolbox* toolbox = GetToolbox()) toolbox->RenameComponent(name);
}

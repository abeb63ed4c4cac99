// The label view as a drop target: the toolbox's default objects, custom objects, symbologies and database
// fields, and label objects that another copy of the program drags in. Toolbox drags carry keys (an item id,
// a custom object's name, a symbology code, field names) and count only when this program's toolbox made
// them; every payload is read as outside input. Each drop is one undo step at the drop point.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "app/toolbox/TBarCodeTree.h"
#include "app/toolbox/TToolbox.h"
#include "app/toolbox/ToolboxDragData.h"
#include "app/toolbox/ToolboxPopup.h"
#include "app/toolbox/ToolboxStringIds.h"
#include "document/CQuorviID32Doc.h"
#include "document/clipboard/ClipboardPayload.h"
#include "document/clipboard/TClipboard.h"
#include "document/components/TComponents.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include "properties/CObjPropSheet.h"
#include "properties/barcode/BarCodeSampleData.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"
#include "view/undo/TUndoAdd.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoStack.h"
#include "wizards/dataobject/DataObjectWizards.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <cstdlib>

namespace {

constexpr int kDropPopupCreateText = 111;
constexpr int kDropPopupCreateBarcode = 112;
constexpr int kDropPopupCreatePicture = 113;
// A data-source drop starts a new column after every so many objects.
constexpr int kDropFieldsPerColumn = 150;

// The drop point (client pixels) in drawing twips, as the object creation computes it.
QPoint DropPointTwips(const CQuorviID32View& view, QPoint client) {
    view.ClientToLabel(client);
    fw::Point point{client.x(), client.y()};
    PixelsToTwips(point);
    return {point.x, point.y};
}

} // namespace

CQuorviID32View::DropKind CQuorviID32View::GetDropKind(const QMimeData* data) const {
    if (!data || IsPrintOnlyDocument()) return kNoDrop;
    if (TToolbox::IsToolboxDrag(data)) {
        if (data->hasFormat(ToolboxDragData::kItemMimeType)) return kDropToolboxItem;
        if (data->hasFormat(ToolboxDragData::kFieldsMimeType)) return kDropDataSources;
        if (data->hasFormat(ToolboxDragData::kSymbologyMimeType)) return kDropLabelObjects;
        return kNoDrop;
    }
    // From outside only label objects of another copy of the program; the toolbox's keys are not taken.
    if (data->hasFormat(ClipboardPayload::kMimeType)) return kDropLabelObjects;
    return kNoDrop;
}

void CQuorviID32View::dragEnterEvent(QDragEnterEvent* event) {
    if (GetDropKind(event->mimeData()) != kNoDrop) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CQuorviID32View::dragMoveEvent(QDragMoveEvent* event) {
    if (GetDropKind(event->mimeData()) != kNoDrop) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CQuorviID32View::dropEvent(QDropEvent* event) {
    const QPoint point = event->position().toPoint();
    if (OnDrop(event->mimeData(), point)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

bool CQuorviID32View::OnDrop(const QMimeData* data, QPoint point) {
    bool dropped = false;
    switch (GetDropKind(data)) {
    case kDropToolboxItem:
        dropped = DropToolboxItem(data, point.x(), point.y());
        break;
    case kDropDataSources:
        dropped = DropDataSources(data, point.x(), point.y());
        break;
    case kDropLabelObjects:
        dropped = DropLabelObjects(data, point.x(), point.y());
        break;
    case kNoDrop:
        return false;
    }
    if (dropped) {
        if (CQuorviID32Doc* doc = GetDocument()) {
            doc->SetModifiedFlag(true);
            doc->UpdateAllViews(this);
        }
        update();
    }
    return dropped;
}

bool CQuorviID32View::DropToolboxItem(const QMimeData* data, int x, int y) {
    const std::optional<ToolboxDragData::Item> item =
        ToolboxDragData::ReadItem(data->data(ToolboxDragData::kItemMimeType));
    if (!item) {
        fw::AfxMessageBox(kIdpDragDataDamaged, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return false;
    }
    if (item->id == ToolboxDragData::kComponentItemId) {
        TComponents* components = GetComponents();
        TComponent* component = components ? components->FindByName(item->name) : nullptr;
        if (!component) return false; // deleted while it was dragged
        DropComponent(component, QPoint(x, y));
        return true;
    }
    // The tools make the object as a click would, with its editor; a cancelled editor takes it back.
    return CreateComponentAtPoint(item->id, x, y, true) != nullptr;
}

void CQuorviID32View::DropComponent(TComponent* component, QPoint point) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || !component) return;
    CQVDLabel& label = doc->GetLabel();
    selection.SelectList({});
    std::vector<CLabelObj*> pasted;
    component->Paste(label, pasted, this);
    if (pasted.empty()) return;
    selection.SelectList(pasted);
    selection.MoveTo(DropPointTwips(*this, point), label);
    const QString step = fw::Str(kIdsToolboxAddComponent);
    auto record = std::make_unique<TUndoMultiOp>(step);
    std::vector<CLabelObj*> placed;
    auto place = [&](CLabelObj* object, int id) {
        record->Add(std::make_unique<TUndoAdd>(id, step));
        object->SetLayerID(currentLayer, false);
        PutOnAnnotationLayer(object);
        placed.push_back(object);
    };
    for (CLabelObj* object : pasted) {
        if (!annotationMode || !LabelTree::IsGroup(*object)) {
            place(object, object->GetID());
            continue;
        }
        // In annotation mode a group is dissolved: its members (at every depth) join the label on their own
        // and the group, detached from them first, goes.
        std::unique_ptr<CLabelObj> taken = label.RemoveObject(object->GetID());
        auto* group = dynamic_cast<CGroupedObject*>(taken.get());
        if (!group) continue;
        std::vector<std::unique_ptr<CLabelObj>> members = group->ReleaseMembers();
        for (size_t i = 0; i < members.size(); ++i) {
            std::unique_ptr<CLabelObj> member = std::move(members[i]);
            if (auto* inner = dynamic_cast<CGroupedObject*>(member.get())) {
                for (std::unique_ptr<CLabelObj>& nested : inner->ReleaseMembers())
                    members.push_back(std::move(nested));
                continue;
            }
            CLabelObj* raw = member.get();
            const auto* data = dynamic_cast<const CDataObject*>(raw);
            const int id = label.AddObject(std::move(member), data ? data->GetDataSourceId() : -1);
            place(raw, id);
        }
    }
    undoStack.Push(std::move(record));
    selection.SelectList(placed);
}

bool CQuorviID32View::DropLabelObjects(const QMimeData* data, int x, int y) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return false;
    if (TToolbox::IsToolboxDrag(data)) {
        const std::optional<int> code = ToolboxDragData::ReadSymbology(data->data(ToolboxDragData::kSymbologyMimeType));
        std::unique_ptr<CLabelObj> object = code ? TBarCodeTree::CreateDragObject(*code, *doc) : nullptr;
        if (!object) {
            fw::AfxMessageBox(kIdpDragDataDamaged, fw::MB_OK | fw::MB_ICONEXCLAMATION);
            return false;
        }
        return DropLabelObject(std::move(object), QPoint(x, y));
    }
    // Another copy of the program: its objects arrive as a renumbering paste at the drop point.
    const QByteArray bytes = data->data(ClipboardPayload::kMimeType);
    if (bytes.size() > ClipboardPayload::kMaxBytes) {
        fw::AfxMessageBox(kIdpDragDataDamaged, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return false;
    }
    CQVDLabel& label = doc->GetLabel();
    TClipboard reader;
    std::vector<CLabelObj*> pasted;
    if (!reader.PastePayload(bytes, label, pasted)) {
        fw::AfxMessageBox(kIdpDragDataDamaged, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return false;
    }
    if (pasted.empty()) return false;
    const QString step = fw::Str(kIdsToolboxPasteStep);
    auto record = std::make_unique<TUndoMultiOp>(step);
    for (CLabelObj* object : pasted) {
        record->Add(std::make_unique<TUndoAdd>(object->GetID(), step));
        object->SetLayerID(currentLayer, false);
        PutOnAnnotationLayer(object);
    }
    undoStack.Push(std::move(record));
    selection.SelectList(pasted);
    selection.MoveTo(DropPointTwips(*this, QPoint(x, y)), label);
    return true;
}

bool CQuorviID32View::DropLabelObject(std::unique_ptr<CLabelObj> object, QPoint point) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || !object) return false;
    CQVDLabel& label = doc->GetLabel();
    SetScreenMappingDC();
    CLabelObj* raw = object.get();
    const bool carriesData = dynamic_cast<CDataObject*>(raw) != nullptr;
    int id = 0;
    if (carriesData) {
        std::unique_ptr<CDataSource> source = CObjectFactory::CreateDataSource(kSourceConstant);
        // An empty constant would show "Invalid data": a new bar code shows a sample instead.
        if (auto* barCode = dynamic_cast<CBarCode*>(raw)) {
            source->SetData(BarCodeSampleData(barCode->GetSymbology()));
            // Laid out for the sample now, so that the wizard's Field Size reads the symbol it will draw.
            const QString data = source->GetCurrentData();
            barCode->Layout(&data);
        }
        id = label.AddObject(std::move(object), std::move(source));
    } else {
        id = label.AddObject(std::move(object));
    }
    QPoint cell;
    QPoint position;
    label.GetLayout().GetObjLabelCoord(DropPointTwips(*this, point), cell, position, false);
    raw->SetPosition(position.x(), position.y(), false);
    raw->SetLabel(cell);
    raw->SetLayerID(currentLayer, false);
    PutOnAnnotationLayer(raw);
    selection.Reset(raw, true);
    update();

    auto creation = std::make_unique<TUndoAdd>(id, fw::Str(kIdsAddBarCodeStep));
    bool finished = true;
    if (carriesData) {
        if (Prefs().enableWizards && HasDataObjectWizard(raw)) {
            finished = RunDataObjectWizard(raw, &label, true, annotationMode);
        } else {
            const int result = selection.Properties(label, doc->GetReferenceDevice().dpiX, &undoStack, annotationMode,
                                                    false, 0, 0, this, doc);
            finished = result == fw::IDOK || result == CObjPropSheet::ID_WIZARD;
            // The sheet's own "Properties" step gives way to the creation's.
            if (finished) undoStack.DiscardTop();
        }
    }
    if (!finished) {
        selection.Reset(nullptr, true);
        creation->Undo(label); // the object and the source it brought leave the label
        update();
        return false;
    }
    undoStack.Push(std::move(creation));
    if (CLabelObj* standing = label.GetObject(id)) selection.Reset(standing, true);
    return true;
}

bool CQuorviID32View::DropDataSources(const QMimeData* data, int x, int y) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return false;
    const std::optional<std::vector<ToolboxDragData::Field>> fields =
        ToolboxDragData::ReadFields(data->data(ToolboxDragData::kFieldsMimeType));
    if (!fields || fields->empty()) {
        fw::AfxMessageBox(kIdpDragDataDamaged, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        return false;
    }
    const int choice = TrackToolboxPopup(
        {{kDropPopupCreateText, true}, {kDropPopupCreateBarcode, true}, {kDropPopupCreatePicture, true}},
        mapToGlobal(QPoint(x, y)));
    int tool = 0;
    if (choice == kDropPopupCreateText) tool = ID_TOOL_TEXT;
    if (choice == kDropPopupCreateBarcode) tool = ID_TOOL_BARCODE;
    if (choice == kDropPopupCreatePicture) tool = ID_TOOL_PICTURE;
    if (tool == 0) return false;

    CQVDLabel& label = doc->GetLabel();
    SetScreenMappingDC();
    auto record = std::make_unique<TUndoMultiOp>(fw::Str(kIdsAddLabelFields));
    // The status bar tells which field is being dropped; it gets its text back at the end.
    CMainFrame* frame = CMainFrame::Instance();
    const QString formerStatus = frame ? frame->GetStatusText() : QString();
    auto showStatus = [frame](const QString& text) {
        if (frame) frame->SetStatusText(text);
    };
    std::vector<int> made;
    // One inch down per object on screen, a new column two inches right after every 150.
    const int inch = std::abs(TwipsToPixelsY(RoundToInt(1440 * double(zoom)))); // y grows down on screen
    const int column = TwipsToPixelsX(RoundToInt(2880 * double(zoom)));
    QPoint at(x, y);
    for (size_t n = 0; n < fields->size(); ++n) {
        const ToolboxDragData::Field& field = (*fields)[n];
        CLabelObj* object = CreateComponentAtPoint(tool, at.x(), at.y(), false);
        if (auto* dataObject = dynamic_cast<CDataObject*>(object)) {
            auto source = std::make_unique<CDBSource>();
            source->SetDataSourceName(field.connection);
            source->SetTable(field.table);
            source->SetDataField(field.field);
            source->SetName(field.field);
            source->SetData(field.field);
            const int sourceId = dataObject->GetDataSourceId();
            source->SetID(sourceId);
            label.ReplaceDataSource(sourceId, std::move(source));
            made.push_back(object->GetID());
            showStatus(fw::Str(kIdsDropping) + field.field);
            // The creation's own step joins this drop's one step.
            undoStack.DiscardTop();
            record->Add(std::make_unique<TUndoAdd>(object->GetID(), QString()));
        }
        at.ry() += inch;
        if (n > 0 && n % kDropFieldsPerColumn == 0) at = QPoint(at.x() + column, y);
    }
    RefreshDataSourceTables();
    showStatus(fw::Str(kIdsCreatingUndoInfo));
    if (made.empty()) {
        showStatus(formerStatus);
        return false;
    }
    if (made.size() == 1 && Prefs().enableWizards) {
        CLabelObj* object = label.GetObject(made.front());
        if (object && HasDataObjectWizard(object) && !RunDataObjectWizard(object, &label, false, annotationMode)) {
            selection.Reset(nullptr, false);
            record->Undo(label);
            showStatus(formerStatus);
            update();
            return false;
        }
    }
    undoStack.Push(std::move(record));
    showStatus(formerStatus);
    std::vector<CLabelObj*> standing;
    for (const int id : made)
        if (CLabelObj* object = label.GetObject(id)) standing.push_back(object);
    selection.SelectList(standing);
    return true;
}

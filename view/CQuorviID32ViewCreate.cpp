// Object creation with the tools: a copy of the document's prototype of the current tool, placed at the
// given points, added with one undo step, selected, and edited in the wizard or the property sheet.

#include "view/CQuorviID32View.h"

#include "app/AppAccessors.h"
#include "app/frame/ToolIds.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/docview/file_prompt.h"
#include "properties/CObjPropSheet.h"
#include "properties/CPropInterface.h"
#include "properties/barcode/BarCodeSampleData.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CText.h"
#include "view/undo/TUndoAdd.h"
#include "view/undo/TUndoStrings.h"
#include "wizards/dataobject/DataObjectWizards.h"

#include <QPolygon>
#include <QRegion>

#include <memory>
#include <typeinfo>
#include <vector>

namespace {

constexpr int kInvalidateMargin = 10; // pixels around a new object's outline
constexpr unsigned kIdsPictureFileFilter = 39790;

constexpr int kIdEditUndo = 57643;
// Edit > Default Properties.
constexpr int kIdEditDefaultText = 38985;
constexpr int kIdEditDefaultBarCode = 38986;
constexpr int kIdEditDefaultRichText = 38987;
constexpr int kIdEditDefaultPicture = 38988;
constexpr int kIdEditDefaultRectangle = 38989;
constexpr int kIdEditDefaultRoundedRectangle = 38990;
constexpr int kIdEditDefaultEllipse = 38991;
constexpr int kIdEditDefaultLine = 38992;

// What a creation tool makes: the prototype's kind, the undo text and the property page the sheet
// should open on (0: leave the remembered page alone).
struct ToolKind {
    int kind = 0;
    unsigned undoText = 0;
    int dataPage = 0;
};

ToolKind KindOfTool(int tool) {
    switch (tool) {
    case ID_TOOL_BARCODE:
        return {kKindBarCode, kIdsUndoAddBarCode, TLastPropPage::kDefaultBarCodePage};
    case ID_TOOL_TEXT:
        return {kKindText, kIdsUndoAddText, TLastPropPage::kDefaultTextPage};
    case ID_TOOL_RICHTEXT:
        return {kKindRichText, kIdsUndoAddRichText, TLastPropPage::kDefaultRichTextPage};
    case ID_TOOL_RECTANGLE:
        return {int(kKindShape) | int(kShapeRectangle), kIdsUndoAddShape, 0};
    case ID_TOOL_ROUNDRECT:
        return {int(kKindShape) | int(kShapeRoundedRectangle), kIdsUndoAddShape, 0};
    case ID_TOOL_ELLIPSE:
        return {int(kKindShape) | int(kShapeEllipse), kIdsUndoAddShape, 0};
    case ID_TOOL_LINE:
        return {int(kKindShape) | int(kShapeLine), kIdsUndoAddShape, 0};
    case ID_TOOL_PICTURE:
        return {kKindPicture, kIdsUndoAddPicture, TLastPropPage::kDefaultImagePage};
    default:
        return {};
    }
}

void ResetDataPage(TLastPropPage& pages, int kind, int page) {
    switch (kind & 0xFF00) {
    case kKindBarCode:
        pages.SetBarCodePage(page);
        break;
    case kKindText:
        pages.SetTextPage(page);
        break;
    case kKindRichText:
        pages.SetRichTextPage(page);
        break;
    case kKindPicture:
        pages.SetImagePage(page);
        break;
    default:
        break;
    }
}

// The data-object wizard that a new data object gets instead of the property sheet when the preferences
// enable wizards (bar codes, texts and rich texts); other objects are edited on the property sheet.
bool HasCreationWizard(const CLabelObj* object) {
    return HasDataObjectWizard(object);
}
int RunCreationWizard(CLabelObj* object, CQVDLabel& label) {
    return RunDataObjectWizard(object, &label, true) ? 1 : 0;
}

// A copy of the prototype source of the family, or a new empty constant when the document has none.
std::unique_ptr<CDataSource> DuplicatePrototypeSource(const CQuorviID32Doc& doc, int kind) {
    if (const CDataSource* prototype = doc.GetDefaultDataSource(kind))
        if (std::unique_ptr<CDataSource> copy = CObjectFactory::DuplicateDataSource(prototype)) return copy;
    return CObjectFactory::CreateDataSource(kSourceConstant);
}

// Places a new object at points in drawing twips: the label cell they lie in, the points relative to it.
void PlaceInCell(CLabelObj& object, const CLabelLayout& layout, const QPoint* points, int count) {
    std::vector<QPoint> relative(static_cast<size_t>(count));
    QPoint cell;
    layout.GetObjLabelCoord(points, count, cell, relative.data());
    object.SetOutline(relative.data(), count, false);
    object.SetLabel(cell);
}

// A text, rich text or picture still bound to an empty plain constant has nothing to show: its creation
// counts as cancelled. Bar codes are kept (their data page checks what they carry).
bool IsEmptyDataObject(const CLabelObj* object, const CQVDLabel& label) {
    const auto* data = dynamic_cast<const CDataObject*>(object);
    if (!data || dynamic_cast<const CBarCode*>(object)) return false;
    const CDataSource* source = label.GetDataSource(object);
    return source && typeid(*source) == typeid(CDataSource) && source->GetData().isEmpty();
}

} // namespace

void CQuorviID32View::RegisterCreateCommands() {
    OnCommand(kIdEditUndo, &CQuorviID32View::OnEditUndo);
    OnUpdate(kIdEditUndo, &CQuorviID32View::OnUpdateEditUndo);
    OnCommand(kIdEditDefaultBarCode, &CQuorviID32View::OnEditDefaultBarCode);
    OnCommand(kIdEditDefaultText, &CQuorviID32View::OnEditDefaultText);
    OnCommand(kIdEditDefaultRichText, &CQuorviID32View::OnEditDefaultRichText);
    OnCommand(kIdEditDefaultPicture, &CQuorviID32View::OnEditDefaultPicture);
    OnCommand(kIdEditDefaultRectangle, &CQuorviID32View::OnEditDefaultRectangle);
    OnCommand(kIdEditDefaultRoundedRectangle, &CQuorviID32View::OnEditDefaultRoundedRectangle);
    OnCommand(kIdEditDefaultEllipse, &CQuorviID32View::OnEditDefaultEllipse);
    OnCommand(kIdEditDefaultLine, &CQuorviID32View::OnEditDefaultLine);
}

CLabelObj* CQuorviID32View::CreateFromPoints(QPoint* points, int count, bool sized, bool runEditor) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || !points || (count != 2 && count != 4)) return nullptr;
    CQVDLabel& label = doc->GetLabel();
    const TPreferences& prefs = Prefs();

    SetScreenMappingDC();
    if (!selection.IsSheetOpen() && selection.GetCount() > 1) {
        selection.SelectList({});
        update();
    }
    for (int i = 0; i < count; ++i) {
        fw::Point point{points[i].x(), points[i].y()};
        PixelsToTwips(point);
        points[i] = QPoint(point.x, point.y);
    }

    const ToolKind tool = KindOfTool(GetCurrentTool());
    if (tool.kind == 0) return nullptr;
    const CLabelObj* prototype = doc->GetDefaultObject(tool.kind);
    if (!prototype) return nullptr;

    std::unique_ptr<CLabelObj> object;
    std::unique_ptr<CDataSource> source;
    if (tool.kind == kKindPicture) {
        source = DuplicatePrototypeSource(*doc, tool.kind);
        if (!source) return nullptr;
        QString path;
        const bool constant = CPropInterface::GetDataSourceKind(source.get()) == kSourceConstant;
        if (runEditor && (constant || !source->GetCurrentData().isEmpty())) {
            if (!ChoosePictureFile(path)) {
                if (prefs.revertToPointer) ::SetCurrentTool(ID_TOOL_POINTER);
                return nullptr;
            }
            source->SetData(path);
        }
        object = CObjectFactory::DuplicateLabelObj(prototype, &label);
        auto* picture = dynamic_cast<CImage*>(object.get());
        if (!picture) return nullptr;
        if (!path.isEmpty()) picture->SetImage(path);
        PlaceInCell(*object, label.GetLayout(), points, count);
        if (clickCreation) {
            // The click box is only a placeholder: the picture comes at its own size, then takes the
            // prototype's setting.
            picture->SetDrawActualSize(true);
            picture->SetDrawActualSize(static_cast<const CImage*>(prototype)->GetDrawActualSize());
        }
    } else {
        object = CObjectFactory::DuplicateLabelObj(prototype, &label);
        if (!object) return nullptr;
        auto* text = dynamic_cast<CText*>(object.get());
        auto* barCode = dynamic_cast<CBarCode*>(object.get());
        if (text && !barCode && !sized) text->SetSizeFromOutline(false);
        if (barCode) {
            source = DuplicatePrototypeSource(*doc, kKindBarCode);
            // An empty prototype constant would show "Invalid data": the new bar code shows a sample instead.
            if (source && typeid(*source) == typeid(CDataSource) && source->GetData().isEmpty())
                source->SetData(BarCodeSampleData(barCode->GetSymbology()));
            // Its width comes from its data: laid out for it now, a dragged rectangle is fitted by the data's
            // modules and the wizard's Field Size reads the symbol it will draw, not an empty one, whose
            // width written back would squeeze the bars to a fraction of the prototype's density.
            if (source) {
                const QString data = source->GetCurrentData();
                barCode->Layout(&data);
            }
        }
        if (barCode && sized) {
            // A dragged bar code takes the dragged rectangle's size.
            std::vector<QPoint> relative(static_cast<size_t>(count));
            QPoint cell;
            label.GetLayout().GetObjLabelCoord(points, count, cell, relative.data());
            const QPoint far = relative[count == 4 ? 2 : 1];
            barCode->SetRect(TwRect{relative[0].x(), relative[0].y(), far.x(), far.y()}.NormalizedYUp());
            barCode->SetLabel(cell);
        } else {
            PlaceInCell(*object, label.GetLayout(), points, count);
        }
        if (barCode) {
            if (!sized) barCode->SetBarHeight(static_cast<const CBarCode*>(prototype)->GetBarHeight());
        } else if (text) {
            text->SetWordWrapWidth(static_cast<const CText*>(prototype)->GetWordWrapWidth());
            source = DuplicatePrototypeSource(*doc, kKindText);
        } else if (dynamic_cast<CRichText*>(object.get())) {
            source = DuplicatePrototypeSource(*doc, kKindRichText);
        }
    }

    const QString description = fw::Str(tool.undoText);
    if (tool.dataPage != 0) ResetDataPage(selection.GetLastPages(), tool.kind, tool.dataPage);

    CLabelObj* created = object.get();
    const bool carriesData = dynamic_cast<CDataObject*>(created) != nullptr;
    const int id = source ? label.AddObject(std::move(object), std::move(source)) : label.AddObject(std::move(object));
    undoStack.Push(std::make_unique<TUndoAdd>(id, description));
    TUndoOp* creationRecord = undoStack.GetTop();
    created->SetLayerID(currentLayer, false);
    selection.Select(nullptr);
    selection.Reset(created, true);
    update();

    bool cancelled = false;
    bool rolledBack = false;
    if (carriesData && runEditor) {
        int result = 0;
        if (prefs.enableWizards && HasCreationWizard(created)) {
            result = RunCreationWizard(created, label);
        } else {
            result = selection.Properties(label, doc->GetReferenceDevice().dpiX, &undoStack, annotationMode, false, 0,
                                          0, this, doc);
            if (result == fw::IDOK || result == CObjPropSheet::ID_WIZARD) undoStack.DiscardTop();
            if (result == CObjPropSheet::ID_WIZARD) {
                result = UndoCreationIfWizardCancelled(label.GetObject(id));
                // A cancelled wizard has taken the creation back through Undo already.
                rolledBack = result == 0;
            }
        }
        cancelled = result == 0;
        if (!cancelled && IsEmptyDataObject(selection.GetFirst(), label)) cancelled = true;
    }

    if (cancelled && !rolledBack) {
        // Taken back as if it had never been made: the object and the source it brought leave the
        // label, the record is dropped, and the document's modified state is left alone.
        selection.Select(nullptr);
        if (undoStack.GetTop() == creationRecord) {
            std::unique_ptr<TUndoOp> record = undoStack.Pop();
            record->Undo(label);
        } else {
            label.RemoveObject(id);
        }
        update();
        doc->UpdateAllViews(this);
    } else if (!cancelled) {
        doc->SetModifiedFlag(true);
        update();
        doc->UpdateAllViews(this);
    } else {
        selection.Select(nullptr);
    }

    if (prefs.revertToPointer) ::SetCurrentTool(ID_TOOL_POINTER);
    CLabelObj* standing = cancelled ? nullptr : label.GetObject(id);
    if (standing) {
        selection.Reset(nullptr, true);
        selection.Select(standing);
    }

    // The new object's screen area, with a margin for its handles.
    QPolygon outline;
    for (int i = 0; i < count; ++i) {
        fw::Point point{RoundToInt(points[i].x() * double(zoom)), RoundToInt(points[i].y() * double(zoom))};
        TwipsToPixels(point);
        outline << QPoint(point.x, point.y) - scroll_;
    }
    update(
        outline.boundingRect().adjusted(-kInvalidateMargin, -kInvalidateMargin, kInvalidateMargin, kInvalidateMargin));
    return standing;
}

CLabelObj* CQuorviID32View::CreateFromRect(fw::Rect& rect, bool sized, bool runEditor) {
    QPoint points[4] = {
        {rect.left, rect.top}, {rect.left, rect.bottom}, {rect.right, rect.bottom}, {rect.right, rect.top}};
    return CreateFromPoints(points, 4, sized, runEditor);
}

CLabelObj* CQuorviID32View::CreateFromLine(QPoint& from, QPoint& to, bool sized) {
    QPoint points[2] = {from, to};
    CLabelObj* object = CreateFromPoints(points, 2, sized, true);
    from = points[0];
    to = points[1];
    return object;
}

CLabelObj* CQuorviID32View::CreateComponentAtPoint(int tool, int x, int y, bool runEditor) {
    const int previous = ::SetCurrentTool(tool);
    clickCreation = true;
    QRect client(QPoint(x, y), QSize(100, 100));
    ClientRectToLabel(client);
    fw::Rect rect{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    CLabelObj* object = CreateFromRect(rect, false, runEditor);
    PutOnAnnotationLayer(object);
    clickCreation = false;
    ::SetCurrentTool(previous);
    return object;
}

int CQuorviID32View::UndoCreationIfWizardCancelled(CLabelObj* object) {
    if (!dynamic_cast<CDataObject*>(object) || !HasCreationWizard(object)) return 1;
    CQuorviID32Doc* doc = GetDocument();
    if (!doc) return 1;
    const bool wasModified = doc->IsModified();
    const int result = RunCreationWizard(object, doc->GetLabel());
    if (result != 0) return result;
    OnEditUndo();
    doc->SetModifiedFlag(wasModified);
    return 0;
}

int CQuorviID32View::ChoosePictureFile(QString& path) {
    fw::FilePromptRequest request;
    request.open = true;
    request.filter = fw::Str(kIdsPictureFileFilter);
    const QString chosen = fw::PromptFileName(this, request);
    if (chosen.isEmpty()) return 0;
    path = chosen;
    return 1;
}

void CQuorviID32View::PutOnAnnotationLayer(CLabelObj* object) {
    CQuorviID32Doc* doc = GetDocument();
    if (!object || !annotationMode || !doc) return;
    CQVDLabel& label = doc->GetLabel();
    object->SetLayerID(doc->GetAnnotationLayerId(), false);
    object->SetReplication(1, false);
    auto* data = dynamic_cast<CDataObject*>(object);
    if (!data) return;
    const CDataSource* old = label.GetDataSource(data->GetDataSourceId());
    if (!old) return;
    // The annotation keeps today's value as a constant, whatever kind of source it had.
    auto constant = std::make_unique<CDataSource>();
    constant->Create(old, false);
    constant->SetName(old->GetName());
    label.ReplaceDataSource(data->GetDataSourceId(), std::move(constant));
}

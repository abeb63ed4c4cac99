// Default properties of new objects: the document's prototype of a kind is edited on the ordinary property
// sheet, read-only for what only a placed object has, inside a scratch label so that the document's label
// and undo stack stay untouched. OK makes the edited object (and its source) the new prototypes.

#include "view/CQuorviID32View.h"

#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CShape.h"
#include "qvd32/objects/CText.h"

#include <memory>

namespace {

// Sample data shown while a data-carrying prototype is edited.
constexpr unsigned kIdsSampleBarCode = 30;
constexpr unsigned kIdsSampleText = 35;
constexpr unsigned kIdsSampleRichText = 36;
constexpr unsigned kIdsSamplePicture = 37;

// The prototype family of a data object (bar codes are texts too, so they are asked first); 0 otherwise.
int DataFamily(const CLabelObj* object) {
    if (dynamic_cast<const CBarCode*>(object)) return kKindBarCode;
    if (dynamic_cast<const CText*>(object)) return kKindText;
    if (dynamic_cast<const CRichText*>(object)) return kKindRichText;
    if (dynamic_cast<const CImage*>(object)) return kKindPicture;
    return 0;
}

unsigned SampleText(int family) {
    switch (family) {
    case kKindBarCode:
        return kIdsSampleBarCode;
    case kKindText:
        return kIdsSampleText;
    case kKindRichText:
        return kIdsSampleRichText;
    default:
        return kIdsSamplePicture;
    }
}

// What a stay in the scratch label changes on a prototype: adding gives it the label's id, page, z and
// source binding. The prototype is saved with the document, so it gets its own back.
struct PrototypeIdentity {
    int id = 0;
    int page = -1;
    int z = 0;
    QPoint cell;
    int sourceId = -1;

    static PrototypeIdentity Of(const CLabelObj& object) {
        const auto* data = dynamic_cast<const CDataObject*>(&object);
        return {object.GetID(), object.GetPage(), object.GetZ(), object.GetLabel(),
                data ? data->GetDataSourceId() : -1};
    }
    void RestoreTo(CLabelObj& object) const {
        object.SetID(id);
        object.SetPage(page);
        object.SetZ(z);
        object.SetLabel(cell);
        if (auto* data = dynamic_cast<CDataObject*>(&object)) data->SetDataSourceId(sourceId);
    }
};

} // namespace

void CQuorviID32View::OnEditDefaultBarCode() {
    if (CQuorviID32Doc* doc = GetDocument()) EditDefaultProperties(doc->GetDefaultObject(kKindBarCode));
}

void CQuorviID32View::OnEditDefaultText() {
    if (CQuorviID32Doc* doc = GetDocument()) EditDefaultProperties(doc->GetDefaultObject(kKindText));
}

void CQuorviID32View::OnEditDefaultRichText() {
    if (CQuorviID32Doc* doc = GetDocument()) EditDefaultProperties(doc->GetDefaultObject(kKindRichText));
}

void CQuorviID32View::OnEditDefaultPicture() {
    if (CQuorviID32Doc* doc = GetDocument()) EditDefaultProperties(doc->GetDefaultObject(kKindPicture));
}

void CQuorviID32View::OnEditDefaultRectangle() {
    if (CQuorviID32Doc* doc = GetDocument())
        EditDefaultProperties(doc->GetDefaultObject(int(kKindShape) | int(kShapeRectangle)));
}

void CQuorviID32View::OnEditDefaultRoundedRectangle() {
    if (CQuorviID32Doc* doc = GetDocument())
        EditDefaultProperties(doc->GetDefaultObject(int(kKindShape) | int(kShapeRoundedRectangle)));
}

void CQuorviID32View::OnEditDefaultEllipse() {
    if (CQuorviID32Doc* doc = GetDocument())
        EditDefaultProperties(doc->GetDefaultObject(int(kKindShape) | int(kShapeEllipse)));
}

void CQuorviID32View::OnEditDefaultLine() {
    if (CQuorviID32Doc* doc = GetDocument())
        EditDefaultProperties(doc->GetDefaultObject(int(kKindShape) | int(kShapeLine)));
}

void CQuorviID32View::EditDefaultProperties(CLabelObj* prototype) {
    CQuorviID32Doc* doc = GetDocument();
    if (!doc || !prototype) return;

    // The prototypes stay the document's: the scratch label only borrows them and hands them back
    // (release) before it goes, whatever the sheet answered.
    CQVDLabel scratch;
    TUndoStack scratchUndo;
    TSelectList scratchSelection;
    scratchSelection.Reset(prototype, false);

    const PrototypeIdentity objectIdentity = PrototypeIdentity::Of(*prototype);
    int id = 0;
    int sourceId = 0;
    QString sourceName;
    const int family = DataFamily(prototype);
    if (family != 0) {
        CDataSource* source = doc->GetDefaultDataSource(family);
        if (source) {
            sourceId = source->GetID();
            sourceName = source->GetName();
            source->SetData(fw::Str(SampleText(family)));
        }
        id = source ? scratch.AddObject(std::unique_ptr<CLabelObj>(prototype), std::unique_ptr<CDataSource>(source))
                    : scratch.AddObject(std::unique_ptr<CLabelObj>(prototype));
    }

    const int result = scratchSelection.Properties(scratch, doc->GetReferenceDevice().dpiX, &scratchUndo, false, true,
                                                   0, 0, this, nullptr);

    // The object that stands for the prototype now: another one after the sheet changed its kind.
    CLabelObj* edited = scratchSelection.GetFirst();
    if (!edited) edited = id ? scratch.GetObject(id) : prototype;
    auto takeSourceBack = [&](int family) {
        std::unique_ptr<CDataSource> source = scratch.RemoveDataSource(id);
        if (!source) return;
        source->SetData(QString());
        source->SetID(sourceId);
        source->SetName(sourceName);
        CDataSource* kept = source.release();
        if (family != 0) doc->SetDefaultDataSource(family, kept);
    };
    if (result != 0 && edited) {
        if (const int editedFamily = DataFamily(edited); editedFamily != 0 && id) {
            doc->SetDefaultObject(editedFamily, edited);
            takeSourceBack(editedFamily);
        } else if (dynamic_cast<CShape*>(edited)) {
            if (!id) id = scratch.AddObject(std::unique_ptr<CLabelObj>(edited));
            doc->SetDefaultObject(kKindShape, edited);
        }
    } else if (id) {
        takeSourceBack(0);
    }

    if (id) {
        std::unique_ptr<CLabelObj> standing = scratch.RemoveObject(id);
        if (standing) objectIdentity.RestoreTo(*standing);
        (void)standing.release(); // the document's prototype
    }
    scratchSelection.RemoveAll();
    scratchUndo.Clear();
}

/*
 * Turns a kind number into a class name and lets the class registry make the object, so each class
 * must be registered under the name given here. The result is checked for its C++ type and for the
 * kind it reports, and a mismatch gives null. Duplicates are cloned instead, and a copied object
 * is then cut loose from its host and given sources of its own.
 */
#include "qvd32/label/CObjectFactory.h"

#include "framework/core/object.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CLabelObj.h"

namespace {

// The classes are made through the class registry, the same way archives make them.
template <class T> std::unique_ptr<T> MakeByName(const char* name) {
    if (!name) return nullptr;
    const fw::ClassInfo* info = fw::ClassRegistry::Instance().Find(name);
    if (!info || !info->create) return nullptr;
    // The smart pointer owns the new object until the cast has succeeded, so an object of the
    // wrong type is deleted on return. It lets go only after that, which leaves one owner at a
    // time.
    std::unique_ptr<fw::Object> object(info->create());
    T* typed = dynamic_cast<T*>(object.get());
    if (!typed) return nullptr;
    object.release();
    return std::unique_ptr<T>(typed);
}

} // namespace

// The high byte selects the family and the low byte the variant within it: kKindBarCode with low
// byte 4 gives CCode11. Entry 0 of both tables is null and the ranges start at 1, so a bar code or
// shape without a variant gives null.
const char* CObjectFactory::ClassNameOfKind(quint16 kind) {
    static const char* const symbologies[] = {nullptr,    "CCode39", "BC2Of5",      "CCodabar", "CCode11",   "CCode128",
                                              "CCode93",  "CEAN",    "CFIM",        "CMSI",     "CMaxiCode", "CPDF",
                                              "CPostnet", "CUPC",    "CDataMatrix", "CAztec"};
    static const char* const shapes[] = {nullptr, "CLine", "COval", "CRectangle", "CRoundedRect"};
    const int family = kind & 0xFF00;
    const int low = kind & 0x00FF;
    switch (family) {
    case kKindText:
        return low == 0 ? "CText" : nullptr;
    case kKindRichText:
        return low == 0 ? "CRichText" : nullptr;
    case kKindBarCode:
        return (low >= 1 && low <= 15) ? symbologies[low] : nullptr;
    case kKindShape:
        return (low >= 1 && low <= 4) ? shapes[low] : nullptr;
    case kKindPicture:
        return low == 0 ? "CImage" : nullptr;
    case kKindGroup:
        return low == 0 ? "CGroupedObject" : nullptr;
    default:
        return nullptr;
    }
}

const char* CObjectFactory::ClassNameOfSourceKind(int kind) {
    switch (kind) {
    case kSourceConstant:
        return "CDataSource";
    case kSourceDateTime:
        return "CDateTime";
    case kSourceDatabase:
        return "CDBSource";
    case kSourceMergeFile:
        return "CFileSource";
    case kSourceLink:
        return "CMultiSource";
    case kSourceSerialNumber:
        return "CSerialNumber";
    case kSourceFormula:
        return "CFormulaDS";
    default:
        return nullptr;
    }
}

std::unique_ptr<CLabelObj> CObjectFactory::CreateLabelObj(quint16 kind) {
    std::unique_ptr<CLabelObj> obj = MakeByName<CLabelObj>(ClassNameOfKind(kind));
    // A class whose default object reports another kind is rejected, so a caller can rely on
    // GetKind matching its request.
    if (!obj || obj->GetKind() != kind) return nullptr;
    return obj;
}

std::unique_ptr<CDataSource> CObjectFactory::CreateDataSource(int kind) {
    std::unique_ptr<CDataSource> ds = MakeByName<CDataSource>(ClassNameOfSourceKind(kind));
    if (!ds || ds->GetKind() != kind) return nullptr;
    ds->Create();
    return ds;
}

std::unique_ptr<CLabelObj> CObjectFactory::DuplicateLabelObj(const CLabelObj* obj, CQVDLabel* label) {
    if (!obj) return nullptr;
    std::unique_ptr<CLabelObj> copy = obj->Clone();
    if (!copy) return nullptr;
    copy->SetZ(0);
    // Runs for the objects inside a group as well, so each data object in the copy gets a source
    // of its own.
    LabelTree::ForEach(*copy, [label](CLabelObj& o) {
        o.SetHost(nullptr);
        auto* data = dynamic_cast<CDataObject*>(&o);
        if (!data) return;
        if (!label) {
            data->SetDataSourceId(-1);
            return;
        }
        const CDataSource* source = label->GetDataSource(data->GetDataSourceId());
        // A clone or creation that returns null is covered by the plain CDataSource below, so the
        // label is never handed a null source.
        std::unique_ptr<CDataSource> dup = source ? source->Clone() : CreateDataSource(kSourceConstant);
        if (!dup) dup = std::make_unique<CDataSource>();
        // The label takes the duplicate and returns its id. Passing the object ties the two
        // together, so that the label can drop the source if the copy is deleted.
        data->SetDataSourceId(label->AddPendingDataSource(std::move(dup), &o));
    });
    return copy;
}

std::unique_ptr<CDataSource> CObjectFactory::DuplicateDataSource(const CDataSource* ds) {
    return ds ? ds->Clone() : nullptr;
}

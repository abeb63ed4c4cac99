/*
 * Keeps a page's objects in step with the label while they are swapped for objects of another
 * symbology or shape kind. Init fills three parallel lists; ReplaceEach then puts new objects into
 * the label, passes each displaced one to KeepFormer, and the sheet is told once the page's own
 * list is up to date. RevertReplacements walks the same indexes to restore the originals, so
 * position i has to mean the same object in every list. The static functions map classes to kind
 * codes and build bar codes.
 */
#include "properties/CPropInterface.h"

#include "properties/CObjPropSheet.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CDateTime.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/data/CSerialNumber.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/BC2Of5.h"
#include "qvd32/objects/CAztec.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CCodabar.h"
#include "qvd32/objects/CCode11.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CCode93.h"
#include "qvd32/objects/CDataMatrix.h"
#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CFIM.h"
#include "qvd32/objects/CMSI.h"
#include "qvd32/objects/CMaxiCode.h"
#include "qvd32/objects/COval.h"
#include "qvd32/objects/CPDF.h"
#include "qvd32/objects/CPostnet.h"
#include "qvd32/objects/CRectangle.h"
#include "qvd32/objects/CRoundedRect.h"
#include "qvd32/objects/CShape.h"
#include "qvd32/objects/CUPC.h"

CPropInterface::CPropInterface(unsigned templateId, QWidget* parent) : fw::Dialog(templateId, parent) {
    // A page lives inside the sheet's tabs, not in a window of its own.
    setWindowFlags(Qt::Widget);
}

CPropInterface::CPropInterface() : CPropInterface(0) {}

CPropInterface::~CPropInterface() = default;

void CPropInterface::LoadFromObject(CLabelObj*, bool) {}

void CPropInterface::ApplyToObject(CLabelObj*, bool) {}

// loaded_ is still false while the first object is read, so that object fills the fields and later
// ones are merged with it. Each formerOwned_ slot starts empty because the label still holds the
// original.
void CPropInterface::Init(const std::vector<CLabelObj*>& objects, CQVDLabel* label, bool toDefaults) {
    label_ = label;
    for (CLabelObj* object : objects) {
        LoadFromObject(object, toDefaults);
        objects_.push_back(object);
        formerObjects_.push_back(object);
        formerOwned_.emplace_back();
        loaded_ = true;
    }
    replacedKinds_.clear();
}

void CPropInterface::ApplyToAll(bool toDefaults) {
    for (CLabelObj* object : objects_)
        ApplyToObject(object, toDefaults);
}

void CPropInterface::SetObjects(const std::vector<CLabelObj*>& list) {
    // ReplaceBarCodes and ReplaceShapes hand objects_ to the sheet by reference, so the very same
    // vector can come back here; there is then nothing to copy.
    if (&list == &objects_) return;
    objects_ = list;
}

void CPropInterface::Activate() {
    if (initialised_) return;
    // Set before the calls below, so a nested Activate returns at once. The controls must exist
    // before OnInitDialog runs.
    initialised_ = true;
    EnsureCreated();
    OnInitDialog();
}

namespace {

// Puts made into the label in place of current; the object handed back is returned (null when the label
// does not hold current, and made is then freed).
std::unique_ptr<CLabelObj> PutInPlace(CQVDLabel& label, CLabelObj* current, std::unique_ptr<CLabelObj> made,
                                      CLabelObj*& placed) {
    // The address is taken first because made is empty after the move. When the label hands
    // nothing back, the new object is gone and the pointer must not be used, hence the reset to
    // null.
    placed = made.get();
    std::unique_ptr<CLabelObj> old = label.ReplaceObject(current->GetID(), std::move(made));
    if (!old) placed = nullptr;
    return old;
}

} // namespace

bool CPropInterface::ReplaceBarCodes(int symbology) {
    if (!label_) return false;
    // The sheet is told only after the loop, when objects_ already lists the new bar codes. The
    // result is true even if some objects could not be replaced.
    ReplaceEach(GetSymbology, [symbology](CLabelObj* current) { return CreateBarCode(symbology, current); });
    if (sheet_) sheet_->OnSymbologyChanged(symbology, objects_);
    return true;
}

bool CPropInterface::ReplaceShapes(int shapeKind) {
    if (!label_) return false;
    ReplaceEach(GetShapeKind, [shapeKind](CLabelObj* current) {
        std::unique_ptr<CLabelObj> made = CObjectFactory::CreateLabelObj(quint16(kKindShape | shapeKind));
        // Create reads the settings from the current shape, which is still alive here because the
        // label is changed only after make returns.
        if (auto* shape = dynamic_cast<CShape*>(made.get())) shape->Create(current);
        return made;
    });
    if (sheet_) sheet_->OnShapeTypeChanged(shapeKind, objects_);
    return true;
}

void CPropInterface::ReplaceEach(const std::function<int(const CLabelObj*)>& kindOf,
                                 const std::function<std::unique_ptr<CLabelObj>(CLabelObj*)>& make) {
    replacedKinds_.clear();
    std::vector<CLabelObj*> replaced;
    for (size_t i = 0; i < objects_.size(); ++i) {
        CLabelObj* current = objects_[i];
        replacedKinds_.push_back(kindOf(current));
        CLabelObj* placed = nullptr;
        std::unique_ptr<CLabelObj> made = make(current);
        std::unique_ptr<CLabelObj> old = made ? PutInPlace(*label_, current, std::move(made), placed) : nullptr;
        // Either make gave nothing or the label refused the swap. The current object keeps its
        // position in the list, so the indexes still match formerObjects_.
        if (!placed) {
            replaced.push_back(current);
            continue;
        }
        KeepFormer(i, current, std::move(old));
        replaced.push_back(placed);
    }
    objects_ = std::move(replaced);
}

// Example: original A is replaced by B, then B by C. The first call stores A; in the second,
// current is B, not A, so B is freed on return and Cancel can still put A back in place of C.
void CPropInterface::KeepFormer(size_t index, const CLabelObj* current, std::unique_ptr<CLabelObj> handedBack) {
    // The object handed back is one the page started with only while it still stood in the label; an
    // intermediate replacement is freed here.
    if (index < formerObjects_.size() && current == formerObjects_[index] && !formerOwned_[index])
        formerOwned_[index] = std::move(handedBack);
}

void CPropInterface::RevertReplacements() {
    if (replacedKinds_.empty() || !label_) return;
    for (size_t i = 0; i < objects_.size() && i < formerOwned_.size(); ++i) {
        // An empty slot means this page never took the original out of the label, so there is
        // nothing to put back.
        if (!formerOwned_[i]) continue;
        // The label finds the object to replace by id, so the id comes from the replacement
        // standing there now, not from the original.
        const int id = objects_[i]->GetID();
        // The replacement comes back out of the label and is freed here.
        std::unique_ptr<CLabelObj> replacement = label_->ReplaceObject(id, std::move(formerOwned_[i]));
        (void)replacement;
    }
    objects_ = formerObjects_;
    for (auto& owned : formerOwned_)
        owned.reset();
    replacedKinds_.clear();
}

// The first matching class wins, so a class derived from another in this chain must be tested
// before its base. Null or an unlisted class ends as kCode39, because dynamic_cast of null yields
// null.
int CPropInterface::GetSymbology(const CLabelObj* barCode) {
    if (dynamic_cast<const CCode39*>(barCode)) return kCode39;
    if (dynamic_cast<const CCode128*>(barCode)) return kCode128;
    if (dynamic_cast<const CUPC*>(barCode)) return kUPC;
    if (dynamic_cast<const CEAN*>(barCode)) return kEAN;
    if (dynamic_cast<const BC2Of5*>(barCode)) return k2Of5;
    if (dynamic_cast<const CCodabar*>(barCode)) return kCodabar;
    if (dynamic_cast<const CMSI*>(barCode)) return kMSI;
    if (dynamic_cast<const CCode11*>(barCode)) return kCode11;
    if (dynamic_cast<const CCode93*>(barCode)) return kCode93;
    if (dynamic_cast<const CPostnet*>(barCode)) return kPostnet;
    if (dynamic_cast<const CFIM*>(barCode)) return kFIM;
    if (dynamic_cast<const CPDF*>(barCode)) return kPDF417;
    if (dynamic_cast<const CMaxiCode*>(barCode)) return kMaxiCode;
    if (dynamic_cast<const CAztec*>(barCode)) return kAztec;
    if (dynamic_cast<const CDataMatrix*>(barCode)) return kDataMatrix;
    return kCode39;
}

// Everything that is not one of the three tested classes, null included, counts as a line.
int CPropInterface::GetShapeKind(const CLabelObj* shape) {
    if (dynamic_cast<const CRoundedRect*>(shape)) return kShapeRoundedRectangle;
    if (dynamic_cast<const CRectangle*>(shape)) return kShapeRectangle;
    if (dynamic_cast<const COval*>(shape)) return kShapeEllipse;
    return kShapeLine;
}

// A null source or one of no listed class is reported as a constant.
int CPropInterface::GetDataSourceKind(const CDataSource* source) {
    if (dynamic_cast<const CSerialNumber*>(source)) return kSourceSerialNumber;
    if (dynamic_cast<const CDateTime*>(source)) return kSourceDateTime;
    if (dynamic_cast<const CMultiSource*>(source)) return kSourceLink;
    if (dynamic_cast<const CDBSource*>(source)) return kSourceDatabase;
    if (dynamic_cast<const CFormulaDS*>(source)) return kSourceFormula;
    return kSourceConstant;
}

std::unique_ptr<CLabelObj> CPropInterface::CreateBarCode(int symbology, const CLabelObj* oldBarCode) {
    // The mask keeps only the low byte of the symbology beside the kind bits. The range test below
    // uses the unmasked number: 259 asks the factory for low byte 3, but takes no settings from
    // the old bar code. The result is null when the factory makes nothing.
    std::unique_ptr<CLabelObj> made = CObjectFactory::CreateLabelObj(quint16(kKindBarCode | (symbology & 0xFF)));
    if (made && symbology >= 1 && symbology <= 15 && oldBarCode)
        if (auto* barCode = dynamic_cast<CBarCode*>(made.get())) barCode->Create(oldBarCode);
    return made;
}

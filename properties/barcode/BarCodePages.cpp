/*
 * Chooses and builds the pages for a selection of bar codes from the symbologies found in it. One
 * two-dimensional code, or one without human-readable text, is enough to restrict the pages for
 * the whole selection, while an options page needs a symbology common to all objects. When
 * symbologies change later, UpdateBarCodePages repeats the same tests on the new objects and
 * adjusts existing pages instead of building new ones.
 */
#include "properties/barcode/BarCodePages.h"

#include "properties/CPropInterface.h"
#include "properties/barcode/CDataPropPage.h"
#include "properties/barcode/options/C2of5OptionsPage.h"
#include "properties/barcode/options/CAztecOptions.h"
#include "properties/barcode/options/CCodabarOptionsPage.h"
#include "properties/barcode/options/CCode11OptionsPage.h"
#include "properties/barcode/options/CCode128Options.h"
#include "properties/barcode/options/CCode39Options.h"
#include "properties/barcode/options/CDataMatrixOptions.h"
#include "properties/barcode/options/CEANOptionsPage.h"
#include "properties/barcode/options/CMSIOptionsPage.h"
#include "properties/barcode/options/CMaxicodeOptionsPage.h"
#include "properties/barcode/options/CPDF417OptionsPage.h"
#include "properties/barcode/options/CUPCOptionsPage.h"
#include "properties/barcode/pages/CBarCodeColorPage.h"
#include "properties/barcode/pages/CBarCodeHumanReadPage.h"
#include "properties/barcode/pages/CBarCodeShapePage.h"
#include "properties/barcode/pages/CBarcodeDimensionsPage.h"
#include "qvd32/QvdTypes.h"

#include <algorithm>

// Relies on GetSymbology, which reports kCode39 for null or an unlisted class, so such an object
// counts as one-dimensional.
bool IsTwoDimensionalBarCode(const CLabelObj* object) {
    switch (CPropInterface::GetSymbology(object)) {
    case kPDF417:
    case kMaxiCode:
    case kDataMatrix:
    case kAztec:
        return true;
    default:
        return false;
    }
}

namespace {
// Two-dimensional, Postnet and FIM codes print no human-readable text.
bool PrintsNoHumanReadable(const CLabelObj* object) {
    const int symbology = CPropInterface::GetSymbology(object);
    return IsTwoDimensionalBarCode(object) || symbology == kPostnet || symbology == kFIM;
}
} // namespace

std::vector<CPropInterface*> CreateBarCodeLeadingPages(const std::vector<CLabelObj*>& objects, bool annotationMode,
                                                       int dpi) {
    // Example: Code 39 together with PDF417 sets both flags and gives four pages, without Shape.
    // Postnet alone sets only noHumanReadable, so all five pages are made and the Human Readable
    // page is told that there is no text.
    const bool anyTwoDimensional = std::any_of(objects.begin(), objects.end(), IsTwoDimensionalBarCode);
    const bool noHumanReadable = std::any_of(objects.begin(), objects.end(), PrintsNoHumanReadable);
    // The order here is the tab order. The pages are plain pointers, so the caller must take
    // ownership of every one.
    std::vector<CPropInterface*> pages{new CDataPropPage(annotationMode),
                                       new CBarcodeDimensionsPage(anyTwoDimensional, dpi),
                                       new CBarCodeHumanReadPage(noHumanReadable)};
    // Two-dimensional codes have no shape.
    if (!anyTwoDimensional) pages.push_back(new CBarCodeShapePage);
    pages.push_back(new CBarCodeColorPage);
    return pages;
}

// Callers must be ready for null, which is also the answer for a number that is no known
// symbology.
CPropInterface* CreateBarCodeOptionsPage(int symbology) {
    switch (symbology) {
    case kCode39:
        return new CCode39Options;
    case k2Of5:
        return new C2of5OptionsPage;
    case kCodabar:
        return new CCodabarOptionsPage;
    case kCode11:
        return new CCode11OptionsPage;
    case kCode128:
        return new CCode128Options;
    case kEAN:
        return new CEANOptionsPage;
    case kMSI:
        return new CMSIOptionsPage;
    case kUPC:
        return new CUPCOptionsPage;
    case kPDF417:
        return new CPDF417OptionsPage;
    case kMaxiCode:
        return new CMaxicodeOptionsPage;
    case kDataMatrix:
        return new CDataMatrixOptions;
    case kAztec:
        return new CAztecOptions;
    default:
        return nullptr; // Code 93, FIM and Postnet have no options
    }
}

CPropInterface* CreateBarCodeOptionsPage(const std::vector<CLabelObj*>& objects) {
    // Without this test front() would be undefined on an empty list.
    if (objects.empty()) return nullptr;
    const int symbology = CPropInterface::GetSymbology(objects.front());
    // The first object sets the symbology to compare with: two Code 128 objects get the Code 128
    // page, while Code 128 with EAN gets none.
    const bool shared = std::all_of(objects.begin(), objects.end(), [symbology](const CLabelObj* object) {
        return CPropInterface::GetSymbology(object) == symbology;
    });
    return shared ? CreateBarCodeOptionsPage(symbology) : nullptr;
}

// Pass the objects that stand in the label after the change, since both flags are worked out from
// them. No page is added, removed or freed here; a Shape page that has to come or go is left to
// the caller.
void UpdateBarCodePages(const std::vector<CPropInterface*>& pages, const std::vector<CLabelObj*>& objects) {
    const bool anyTwoDimensional = std::any_of(objects.begin(), objects.end(), IsTwoDimensionalBarCode);
    const bool noHumanReadable = std::any_of(objects.begin(), objects.end(), PrintsNoHumanReadable);
    for (CPropInterface* page : pages) {
        // Pages are recognised by class, not by position, so the list may hold other pages in any
        // order; those are passed over.
        if (auto* dimensions = dynamic_cast<CBarcodeDimensionsPage*>(page))
            dimensions->SetTwoDimensional(anyTwoDimensional);
        else if (auto* humanReadable = dynamic_cast<CBarCodeHumanReadPage*>(page))
            humanReadable->SetDisabled(noHumanReadable);
    }
}

// Lets a caller add the page without including its class; the new page belongs to that caller.
CPropInterface* CreateBarCodeShapePage() {
    return new CBarCodeShapePage;
}

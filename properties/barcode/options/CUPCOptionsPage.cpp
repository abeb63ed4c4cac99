/*
 * Connects the UPC controls to fields of CUPC through accessor pairs that the base page uses to
 * load and write. The options are independent here: no control enables another.
 */
#include "properties/barcode/options/CUPCOptionsPage.h"

#include "properties/barcode/options/OptionAccess.h"
#include "qvd32/objects/CUPC.h"

namespace {
constexpr unsigned kStrUpcOptionsTitle = 90317;
} // namespace

CUPCOptionsPage::CUPCOptionsPage() : CBarCodeOptionsPage(IDD, kStrUpcOptionsTitle) {
    // The stored type is the button's position: UPC-A is 0, UPC-E version 0 is 1 and version 1 is
    // 2. Reordering the buttons would change what is stored.
    AddRadioGroup({{IDC_UPCA, "UPC-A"}, {IDC_UPCE0, "UPC-E Version 0"}, {IDC_UPCE1, "UPC-E Version 1"}},
                  IntOf(&CUPC::type), SetIntOf(&CUPC::type));
    AddCheck(IDC_PRINT_NUMBER_SYSTEM, "Print Number System In Human Readable Text", IntOf(&CUPC::printNS),
             SetIntOf(&CUPC::printNS));
    AddCheck(IDC_PRINT_CHECK_DIGIT, "Print Check Digit In Human Readable Text", IntOf(&CUPC::printCD),
             SetIntOf(&CUPC::printCD));
    AddCheck(IDC_USE_DESCENDERS, "Use Descenders", IntOf(&CUPC::useDescenders), SetIntOf(&CUPC::useDescenders));
    AddCheck(IDC_EXTEND, "Extend Supplement To Match Descenders", IntOf(&CUPC::extend), SetIntOf(&CUPC::extend));
    AddCombo(IDC_SEPARATION, "UPC-A Separation Style:", {{57354, nullptr, 0}, {57407, nullptr, 1}, {57408, nullptr, 2}},
             true, IntOf(&CUPC::separation), SetIntOf(&CUPC::separation));
    AddCharEdit(IDC_SEPARATOR, "Separator Character:", IntOf(&CUPC::separator), SetIntOf(&CUPC::separator));
}

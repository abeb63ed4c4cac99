/*
 * Connects the EAN controls to fields of CEAN and keeps some of them enabled or disabled to suit
 * the chosen type. The constructor registers the controls and the clicks that matter, and
 * UpdateEnabling then works from the current control values, not from the object.
 */
#include "properties/barcode/options/CEANOptionsPage.h"

#include "properties/barcode/options/OptionAccess.h"
#include "qvd32/objects/CEAN.h"

namespace {
constexpr unsigned kStrEanOptionsTitle = 90315;
} // namespace

CEANOptionsPage::CEANOptionsPage() : CBarCodeOptionsPage(IDD, kStrEanOptionsTitle) {
    AddRadioGroup({{IDC_EAN13, "EAN-13"}, {IDC_BOOKLAND, "Bookland EAN"}, {IDC_EAN8, "EAN-8"}}, IntOf(&CEAN::type),
                  SetIntOf(&CEAN::type));
    AddCheck(IDC_USE_DESCENDERS, "Use Descenders", IntOf(&CEAN::useDescenders), SetIntOf(&CEAN::useDescenders));
    AddCheck(IDC_EXTEND, "Extend Supplement To Match Descenders", IntOf(&CEAN::extend), SetIntOf(&CEAN::extend));
    AddCheck(IDC_PRINT_ISBN, "Print ISBN Number", IntOf(&CEAN::printISBN), SetIntOf(&CEAN::printISBN));
    AddCheck(IDC_APPEND_GREATER, "Append \">\" To End Of Symbol", IntOf(&CEAN::appendGreat),
             SetIntOf(&CEAN::appendGreat));
    AddCheck(IDC_SEPARATE, "Auto Separate EAN-13 Code", IntOf(&CEAN::separate), SetIntOf(&CEAN::separate));
    AddCharEdit(IDC_SEPARATOR, "Separator Character:", IntOf(&CEAN::separator), SetIntOf(&CEAN::separator));
    // These are the controls UpdateEnabling reads; one added to its conditions must be listed here
    // too.
    OnClickUpdates({IDC_EAN13, IDC_BOOKLAND, IDC_EAN8, IDC_USE_DESCENDERS});
}

void CEANOptionsPage::UpdateEnabling() {
    // The ISBN line needs the room that descenders take; then the type decides.
    EnableItem(IDC_PRINT_ISBN, IntField(IDC_USE_DESCENDERS) == 0);
    // The first button stands for the group, and the cases follow the order given to
    // AddRadioGroup: 0 is EAN-13, 1 Bookland and 2 EAN-8. A mixed type, -1, matches none of them.
    switch (IntField(IDC_EAN13)) {
    case 0:
        EnableItem(IDC_APPEND_GREATER, false);
        EnableItem(IDC_PRINT_ISBN, false);
        break;
    case 1:
        EnableItem(IDC_APPEND_GREATER, true);
        EnableItem(IDC_PRINT_ISBN, true);
        break;
    case 2:
        EnableItem(IDC_APPEND_GREATER, false);
        EnableItem(IDC_PRINT_ISBN, true);
        break;
    default:
        break;
    }
}

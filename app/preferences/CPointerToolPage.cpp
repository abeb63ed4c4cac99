/*
 * Lets the user choose what the pointer selects and how near a line a click must fall.
 * LoadPreferences copies the record into the page's members, DoDataExchange moves them to and from
 * the controls, and SavePreferences writes them back. The object kinds travel as one bit mask:
 * OnInitDialog gives each list item its bit, and the exchange builds the mask from the checked
 * items or checks the items from the mask. The tolerance is held in twips in the record and in the
 * current document's unit on the page.
 */
#include "app/preferences/CPointerToolPage.h"

#include "app/AppAccessors.h"
#include "app/controls/CCheckedList.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

constexpr unsigned kIdsPointerToolCaption = 91801;
constexpr unsigned kIdsFilteredOnly = 91821;
// First of three consecutive texts: the two buttons that check and clear the whole list use this
// id plus 1 and plus 2.
constexpr unsigned kIdsToggle = 91822;
constexpr unsigned kIdsIntersecting = 91825;
constexpr unsigned kIdsTolerance = 91826;
constexpr unsigned kIdsGuidesFirst = 91827;
constexpr unsigned kIdsSelectableKinds = 91828;
constexpr unsigned kIdsPointerInches = 91854;

struct SelectableKind {
    unsigned textId;
    int bit;
};
// Each kind has a single bit of its own, and the nine bits add up to 511, the value of kAllKinds.
// A new kind needs an unused bit here and the same bit in kAllKinds. The bit goes with the list
// item, so the order here sets only the order in the list.
constexpr std::array<SelectableKind, 9> kSelectableKinds{{{32790, 1},
                                                          {32791, 2},
                                                          {32792, 4},
                                                          {32793, 8},
                                                          {32794, 16},
                                                          {32795, 32},
                                                          {32796, 64},
                                                          {32797, 128},
                                                          {57470, 256}}};

// The unit the tolerance is shown in: the current document's, inches without one.
UnitKind ToleranceUnitForLoading() {
    // A document whose unit code is 0 counts as having no unit and falls back to inches too.
    const CQuorviID32Doc* doc = GetCurrentDocument();
    return doc && doc->GetUnits() != 0 ? UnitKind(doc->GetUnits()) : kUnitInches;
}

} // namespace

CPointerToolPage::CPointerToolPage(QWidget* parent) : CPrefPage(IDD, kIdsPointerToolCaption, parent) {}

void CPointerToolPage::CreateControls() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(AddControl<QCheckBox>(IDC_FILTERED_ONLY, fw::Str(kIdsFilteredOnly)), 0, 0, 1, 3);
    grid->addWidget(new QLabel(fw::Str(kIdsSelectableKinds), this), 1, 0, 1, 3);
    auto* list = AddControl<CCheckedList>(IDC_KIND_LIST);
    list->installEventFilter(this);
    // The list spans rows 2 to 5 beside the three buttons, which is why the next check box starts
    // at row 6.
    grid->addWidget(list, 2, 0, 4, 2);
    grid->addWidget(AddControl<QPushButton>(IDC_TOGGLE, fw::Str(kIdsToggle)), 2, 2);
    grid->addWidget(AddControl<QPushButton>(IDC_SELECT_ALL, fw::Str(kIdsToggle + 1)), 3, 2);
    grid->addWidget(AddControl<QPushButton>(IDC_DESELECT_ALL, fw::Str(kIdsToggle + 2)), 4, 2);
    grid->addWidget(AddControl<QCheckBox>(IDC_INTERSECTING, fw::Str(kIdsIntersecting)), 6, 0, 1, 3);
    auto* tolerance = new QHBoxLayout;
    tolerance->addWidget(new QLabel(fw::Str(kIdsTolerance), this));
    tolerance->addWidget(AddControl<QLineEdit>(IDC_TOLERANCE));
    tolerance->addWidget(AddControl<QLabel>(IDC_TOLERANCE_UNIT, fw::Str(kIdsPointerInches)));
    tolerance->addStretch(1);
    grid->addLayout(tolerance, 7, 0, 1, 3);
    grid->addWidget(AddControl<QCheckBox>(IDC_GUIDES_FIRST, fw::Str(kIdsGuidesFirst)), 8, 0, 1, 3);
    // The three buttons change only the check marks; selectionFilter follows when the controls are
    // next read.
    OnClicked(IDC_TOGGLE, [list] { list->ToggleAll(); });
    OnClicked(IDC_SELECT_ALL, [list] { list->SetAllChecks(true); });
    OnClicked(IDC_DESELECT_ALL, [list] { list->SetAllChecks(false); });
}

bool CPointerToolPage::OnInitDialog() {
    auto* list = Item<CCheckedList>(IDC_KIND_LIST);
    // DoDataExchange walks the items that are in the list, so they must be added before the first
    // exchange.
    for (const SelectableKind& kind : kSelectableKinds)
        list->AddItem(fw::Str(kind.textId), kind.bit);
    QString unit;
    if (const CQuorviID32Doc* doc = GetCurrentDocument()) {
        unit = fw::Str(kIdsPointerInches);
        GetUnitsAbbreviation(UnitKind(doc->GetUnits()), unit);
    }
    SetDlgItemText(IDC_TOLERANCE_UNIT, unit);
    return CPrefPage::OnInitDialog();
}

void CPointerToolPage::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Check(dx, IDC_FILTERED_ONLY, showFilteredOnly);
    auto* list = Item<CCheckedList>(IDC_KIND_LIST);
    if (dx.m_bSaveAndValidate) {
        // Bits of kinds the list does not offer are dropped.
        selectionFilter = 0;
        for (int i = 0; i < list->count(); ++i)
            if (list->GetCheck(i)) selectionFilter |= list->item(i)->data(Qt::UserRole).toInt();
    } else {
        // A filter of 5 (1 + 4) checks the items carrying bits 1 and 4 and clears the other seven.
        for (int i = 0; i < list->count(); ++i)
            list->SetCheck(i, (list->item(i)->data(Qt::UserRole).toInt() & selectionFilter) != 0);
    }
    fw::DDX_Check(dx, IDC_INTERSECTING, selectIntersecting);
    fw::DDX_Text(dx, IDC_TOLERANCE, lineTolerance);
    fw::DDX_Check(dx, IDC_GUIDES_FIRST, selectGuidesFirst);
}

// F8 in the list checks every kind; with Shift it clears them, with Ctrl it inverts them.
bool CPointerToolPage::eventFilter(QObject* watched, QEvent* event) {
    auto* list = Item<CCheckedList>(IDC_KIND_LIST);
    if (watched == list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F8) {
            list->SetAllChecks(true);
            if (key->modifiers() & Qt::ShiftModifier) list->SetAllChecks(false);
            if (key->modifiers() & Qt::ControlModifier) list->ToggleAll();
            // The key is consumed here, so the list itself doesn't see F8.
            return true;
        }
    }
    return CPrefPage::eventFilter(watched, event);
}

void CPointerToolPage::LoadPreferences(const TPreferences& preferences) {
    showFilteredOnly = preferences.showFilteredOnly;
    selectionFilter = preferences.selectionFilter;
    selectIntersecting = preferences.selectIntersecting;
    // Twips are 1/1440 inch, so 36 twips appear as 0.025 inches. The value is rounded here, not in
    // the control, so a page that is never shown also saves the rounded figure.
    lineTolerance = RoundToDecimals(TwipsToUnits(preferences.lineSelectTolerance, ToleranceUnitForLoading()), 3);
    selectGuidesFirst = preferences.selectGuidesFirst;
}

void CPointerToolPage::SavePreferences(TPreferences& preferences) {
    preferences.showFilteredOnly = showFilteredOnly;
    // If the page was never shown, this is the mask as loaded, including bits the list has no item
    // for.
    preferences.selectionFilter = selectionFilter;
    preferences.selectIntersecting = selectIntersecting;
    // The unit is looked up again here, so the current document and its unit must be the same as
    // when the page was loaded, or the number would be converted with the wrong factor.
    preferences.lineSelectTolerance = UnitsToTwips(lineTolerance, ToleranceUnitForLoading());
    preferences.selectGuidesFirst = selectGuidesFirst;
}

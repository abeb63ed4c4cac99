/*
 * Lists the three letter spacings of a text and carries the chosen byte between the list and a
 * page's field.
 */
#include "properties/text/CTextSpacingCombo.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"

namespace {
constexpr unsigned kStrSpacingNormal = 57397;
constexpr unsigned kStrSpacingCondensed = 57398;
constexpr unsigned kStrSpacingExpanded = 57399;
} // namespace

CTextSpacingCombo::CTextSpacingCombo(QWidget* parent)
    : fw::ValueCombo<uint8_t>(
          {{fw::Str(kStrSpacingNormal), 0}, {fw::Str(kStrSpacingExpanded), 1}, {fw::Str(kStrSpacingCondensed), 2}},
          std::nullopt, true, parent) {
    SetValue(0xFF);
}

void DDX_TextSpacingCombo(fw::DataExchange& dx, int id, uint8_t& spacing) {
    auto* combo = dynamic_cast<CTextSpacingCombo*>(dx.PrepareCtrl(id));
    if (!combo) return;
    if (dx.m_bSaveAndValidate) {
        spacing = combo->currentIndex() < 0 ? uint8_t(0xFF) : combo->Value();
    } else {
        combo->SetValue(spacing);
        // The byte 0xFF has no item, so the selection is cleared; saving then finds index -1 and
        // returns 0xFF again.
        if (spacing == 0xFF) combo->setCurrentIndex(-1);
    }
}

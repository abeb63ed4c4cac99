/*
 * Fills the combo with the four actions, their texts taken from consecutive string ids, and starts
 * it on -1, which none of the four items carries, so no action looks chosen.
 */
#include "view/print/CPrintSummaryCombo.h"

#include "framework/core/strings.h"
#include "qvd32/run/PrintOptions.h"
#include "view/print/PrintStringIds.h"

CPrintSummaryCombo::CPrintSummaryCombo(QWidget* parent)
    : fw::ValueCombo<int>({{fw::Str(kIdsActionIgnore), kActionIgnore},
                           {fw::Str(kIdsActionIgnore + 1), kActionFlag},
                           {fw::Str(kIdsActionIgnore + 2), kActionSkip},
                           {fw::Str(kIdsActionIgnore + 3), kActionAbort}},
                          std::nullopt, true, parent) {
    fw::ValueCombo<int>::SetValue(-1);
}

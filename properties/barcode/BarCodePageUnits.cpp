/*
 * Asks the current document first, then the preferences, whose value counts only from kUnitInches
 * to kUnitPicas; with neither usable, it falls back to inches.
 */
#include "properties/barcode/BarCodePageUnits.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"

UnitKind BarCodePageUnits() {
    if (const CQuorviID32Doc* document = GetCurrentDocument()) return UnitKind(document->GetUnits());
    if (const TPreferences* preferences = GetPreferences())
        if (preferences->units >= kUnitInches && preferences->units <= kUnitPicas) return preferences->units;
    return kUnitInches;
}

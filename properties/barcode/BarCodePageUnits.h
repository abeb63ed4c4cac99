#pragma once
// The units the bar-code pages show lengths in: the active document's, or the preferences' units of new
// documents when no document is open.

#include "app/helpers/Units.h"

UnitKind BarCodePageUnits();

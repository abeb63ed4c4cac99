#pragma once
// The program's colour chooser. Black travels as 0x800000 through the chooser in both directions: an
// initial colour 0 presets it, and a chosen 0x800000 comes back as 0.

#include "framework/core/gdi.h"

namespace fw {
class Dialog;
}
class QWidget;

// Shows the chooser preset with initial; returns the chosen colour, or initial when the user cancels.
fw::ColorRef PickColor(fw::ColorRef initial, QWidget* parent);

// Saves the dialog's controls into its members (a failed check does not stop it), replaces color by the
// chosen colour and loads the members back into the controls.
void PickDialogColor(fw::ColorRef& color, fw::Dialog& dialog);

/*
 * Wraps the framework's colour chooser, swapping black for a substitute on the way in and back on
 * the way out.
 */
#include "app/helpers/ColorPicking.h"

#include "framework/ui/dialogs/color_dialog.h"
#include "framework/ui/dialogs/dialog.h"

namespace {

constexpr fw::ColorRef kBlackInChooser = 0x800000;

} // namespace

fw::ColorRef PickColor(fw::ColorRef initial, QWidget* parent) {
    const fw::ColorRef preset = initial == 0 ? kBlackInChooser : initial;
    const std::optional<fw::ColorRef> chosen = fw::ChooseColor(preset, parent);
    // Returns the caller's value, not the preset, so a cancelled 0 stays 0.
    if (!chosen) return initial;
    return *chosen == kBlackInChooser ? 0 : *chosen;
}

void PickDialogColor(fw::ColorRef& color, fw::Dialog& dialog) {
    dialog.UpdateData(true); // its result does not matter: the colour is picked either way
    color = PickColor(color, &dialog);
    dialog.UpdateData(false);
}

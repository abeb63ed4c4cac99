/*
 * Offers the request to the modal hook first and opens the real dialog only when no answer came
 * back.
 */
#include "framework/ui/dialogs/color_dialog.h"

#include "framework/ui/dialogs/modal_hook.h"

#include <QColorDialog>

namespace fw {

std::optional<ColorRef> ChooseColor(ColorRef initial, QWidget* parent) {
    const QString description = QStringLiteral("colour chooser (initial colour 0x%1)").arg(initial, 6, 16, QChar(u'0'));
    // The outer test asks whether there was an answer; the answer itself may be nullopt, meaning
    // cancelled.
    if (auto answer = AskModalStep<std::optional<ColorRef>>(kColorStep, std::any(initial), description)) return *answer;
    QColorDialog dialog(ToQColor(initial), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FromQColor(dialog.selectedColor());
}

} // namespace fw

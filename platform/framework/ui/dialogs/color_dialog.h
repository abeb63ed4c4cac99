#pragma once
// The colour chooser: a modal QColorDialog preset with a colour. Scriptable: a ModalHook answers the step
// "color" (request: the initial ColorRef; answer: std::optional<ColorRef>, nullopt = cancelled).

#include "framework/core/gdi.h"

#include <optional>
#include <string_view>

class QWidget;

namespace fw {

inline constexpr std::string_view kColorStep = "color";

// The chosen colour, or nullopt when the user cancelled.
std::optional<ColorRef> ChooseColor(ColorRef initial, QWidget* parent = nullptr);

} // namespace fw

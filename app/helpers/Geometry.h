#pragma once
// Small geometry helpers shared by the views and dialogs.

#include "framework/core/gdi.h"

// Multiplies each edge by factor, each rounded half away from zero: (1, -1, 3, -3) × 0.5 → (1, -1, 2, -2).
void ScaleRect(fw::Rect* rect, float factor);

/*
 * Scales the edges one by one, so a width can vanish: 1 and 2 × 0.5 both give 1.
 */
#include "app/helpers/Geometry.h"

#include "app/helpers/Units.h"

void ScaleRect(fw::Rect* rect, float factor) {
    const double f = factor;
    rect->left = RoundToInt(rect->left * f);
    rect->top = RoundToInt(rect->top * f);
    rect->right = RoundToInt(rect->right * f);
    rect->bottom = RoundToInt(rect->bottom * f);
}

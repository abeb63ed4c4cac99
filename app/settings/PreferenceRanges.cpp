/*
 * Forces four preference fields into their ranges in place and reports whether a stored value had
 * to be altered.
 */
#include "app/settings/PreferenceRanges.h"

#include "app/settings/TPreferences.h"

#include <algorithm>

namespace prefs_range {

namespace {
bool ClampPreferenceField(int32_t& field, int minimum, int maximum) {
    const int32_t held = std::clamp<int32_t>(field, minimum, maximum);
    const bool changed = held != field;
    field = held;
    return changed;
}
} // namespace

bool ClampDividedPreferences(TPreferences& preferences) {
    bool changed = ClampPreferenceField(preferences.autoSaveMinutes, kAutoSaveMinutesMin, kAutoSaveMinutesMax);
    // Unlike ||, |= still makes the call when changed is already true, so one corrected field does
    // not keep the later ones from being clamped.
    changed |= ClampPreferenceField(preferences.rotationSnapDegrees, kRotationSnapMin, kRotationSnapMax);
    changed |= ClampPreferenceField(preferences.zoomStepPercent, kZoomStepMin, kZoomStepMax);
    changed |= ClampPreferenceField(preferences.autoScrollMs, kAutoScrollMsMin, kAutoScrollMsMax);
    return changed;
}

} // namespace prefs_range

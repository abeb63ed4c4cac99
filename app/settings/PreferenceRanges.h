#pragma once
// The ranges of the preferences that the program divides by or turns into timer periods. The Preferences
// sheet refuses values outside them, and a stored file that holds one is brought back inside on reading,
// so that no value from a hand-edited or damaged file can divide by zero or overflow a timer.

class TPreferences;

namespace prefs_range {

inline constexpr int kAutoSaveMinutesMin = 0; // 0: no auto-save
inline constexpr int kAutoSaveMinutesMax = 1440;
inline constexpr int kRotationSnapMin = 1;
inline constexpr int kRotationSnapMax = 360;
inline constexpr int kZoomStepMin = 1;
inline constexpr int kZoomStepMax = 1000;
inline constexpr int kAutoScrollMsMin = 1;
inline constexpr int kAutoScrollMsMax = 10000;

// Brings the four values inside their ranges; true when any changed.
bool ClampDividedPreferences(TPreferences& preferences);

} // namespace prefs_range

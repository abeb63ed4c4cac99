#pragma once
// Reading and writing "preferences.qvp" for the main frame. Neither reports anything to the user: a
// missing or damaged file leaves the defaults, and a failed write is dropped.

#include <QString>

class TPreferences;

inline constexpr char kPreferencesFileName[] = "preferences.qvp";

enum class PreferencesLoad {
    loaded,  // the record was replaced by the file's
    missing, // no file, or it cannot be opened: the record is unchanged
    damaged, // the file could not be read: the record is unchanged and the file was renamed to "<path>.bad"
};

// Replaces preferences only after the whole object was read. A damaged file is kept as "<path>.bad"
// (replacing an older one) so that the next save does not overwrite it unseen.
PreferencesLoad LoadPreferencesFile(const QString& path, TPreferences& preferences);

// Writes through a temporary file that replaces path only when complete; returns false on any failure.
bool SavePreferencesFile(const QString& path, const TPreferences& preferences);

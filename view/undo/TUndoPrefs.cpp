/*
 * Writes the kept preferences over the program's current ones; Undo leaves the label alone.
 */
#include "view/undo/TUndoPrefs.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"

TUndoPrefs::TUndoPrefs(std::unique_ptr<TPreferences> prefsCopy, const QString& description)
    : TUndoOp(description), prefs_(std::move(prefsCopy)) {}

TUndoPrefs::~TUndoPrefs() = default;

void TUndoPrefs::Undo(CQVDLabel&) {
    // Without current preferences nothing is assigned, but the copy is still freed.
    if (TPreferences* current = GetPreferences(); current && prefs_) *current = *prefs_;
    Discard();
}

void TUndoPrefs::Discard() {
    prefs_.reset();
}

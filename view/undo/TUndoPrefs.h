#pragma once
// Undoes a change of the program's preferences: keeps a copy of them as they were.

#include "view/undo/TUndoOp.h"

#include <memory>

class TPreferences;

class TUndoPrefs : public TUndoOp {
public:
    TUndoPrefs(std::unique_ptr<TPreferences> prefsCopy, const QString& description);
    ~TUndoPrefs() override;
    // Assigns the program's preferences from the copy (the label is not touched).
    void Undo(CQVDLabel& label) override;
    void Discard() override;
    bool IsPrefsOp() const override { return true; }

    const TPreferences* GetPreferencesCopy() const { return prefs_.get(); }

private:
    std::unique_ptr<TPreferences> prefs_;
};

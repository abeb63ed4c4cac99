#pragma once
// One page of the Preferences sheet: value members that the page loads from and saves to the preferences
// record, exchanged with its controls once the page has been shown. A page never shown keeps its members,
// so the sheet saves them back as they were loaded.

#include "framework/ui/dialogs/dialog.h"

class TPreferences;

class CPrefPage : public fw::Dialog {
    Q_OBJECT
public:
    CPrefPage(unsigned templateId, unsigned captionId, QWidget* parent);

    virtual void LoadPreferences(const TPreferences& preferences) = 0;
    virtual void SavePreferences(TPreferences& preferences) = 0;
    // The sheet was cancelled after the page had been shown.
    virtual void OnSheetCancel() {}

    // Builds the controls and runs OnInitDialog the first time the page is shown.
    void Activate();
    bool IsStarted() const { return started_; }

private:
    bool started_ = false;
};

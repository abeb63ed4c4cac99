#pragma once
// The wizard page that edits the settings of one connection kind and turns them into a connection string
// (see OrvaneDatabase.h for the syntax).

#include "wizards/base/TWizardPageBase.h"

class TDbSettingsPageBase : public TWizardPageBase {
    Q_OBJECT
public:
    using TWizardPageBase::TWizardPageBase;

    // The settings as the page holds them (read from the controls first when the page exists).
    virtual QString GetConnectionString() = 0;
    // Fills the page from a connection string of its kind.
    virtual void LoadFrom(const QString& connectionString) = 0;
    // A name for the new connection: the database's or file's name.
    virtual QString SuggestedName() = 0;
    // Whether the user asked to keep these settings as the server workflow's login (the server kind's page).
    virtual bool IsSaveWorkflowSettings() { return false; }
    // The caller keeps the settings as the workflow's anyway: the choice shows so and cannot be changed.
    virtual void FixSaveWorkflowSettings() {}
    // A line above the settings saying why the wizard was opened (a refused login); pages without one ignore it.
    virtual void ShowStatus(const QString&) {}

protected:
    bool OnSetActive() override;
};

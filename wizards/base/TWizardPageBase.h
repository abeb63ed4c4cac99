#pragma once
// One page of a wizard: a dialog embedded in its wizard, created the first time it is shown. The wizard asks
// the active page before it moves on (OnWizardNext / OnWizardBack / OnWizardFinish) and reads its controls
// when it is left (OnKillActive). Lengths shown on a page use the page's unit kind, taken from the
// program-wide default when the page is built.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

class TWizardBase;

class TWizardPageBase : public fw::Dialog {
    Q_OBJECT
public:
    explicit TWizardPageBase(unsigned dialogId, QWidget* parent = nullptr);
    ~TWizardPageBase() override;

    // The unit kind (1-7) of every page built afterwards: the current document's units.
    static void SetUnitsStatic(int units);
    static int GetUnitsStatic();
    int GetUnits() const { return units_; }
    void SetUnits(int units);
    // Shows the unit captions of the page's length fields; the base shows none.
    virtual void SetUnitsCaptions() {}

    // The wizard the page is in (null before it is added).
    TWizardBase* GetWizard() const { return wizard_; }
    void SetWizard(TWizardBase* wizard) { wizard_ = wizard; }

    // The first time the wizard shows the page: creates its controls and runs OnInitDialog.
    void Activate();
    bool IsInitialised() const { return initialised_; }

    // The page became the active one; it sets the wizard's buttons here. False refuses (the wizard stays).
    virtual bool OnSetActive();
    // The page is being left: reads and checks its controls. False keeps it.
    virtual bool OnKillActive();
    // 0 moves to the neighbouring page, -1 stays.
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    // True lets the wizard finish; the default reads the controls.
    virtual bool OnWizardFinish();

    // The page caption shown in the wizard's banner.
    QString GetCaption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }

    // The wizard's buttons (PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH), as the page asks when it is active.
    void SetWizardButtons(unsigned flags);

    // A page has no buttons of its own: Enter and Escape belong to the wizard.
    void OnOK() override {}
    void OnCancel() override {}

protected:
    // Enter and Escape go on to the wizard (Next or Finish, Cancel).
    void keyPressEvent(QKeyEvent* event) override;

private:
    static int& DefaultUnits();

    int units_;
    QString caption_;
    TWizardBase* wizard_ = nullptr;
    bool initialised_ = false;
};

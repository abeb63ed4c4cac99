#pragma once
// A wizard: a modal dialog that shows its pages one at a time under a banner, with Back, Next, Finish and
// Cancel. Pages may be added and removed while it runs (a page of a chosen kind is appended on Next).
// DoModal answers ID_WIZFINISH when the user finished and IDCANCEL otherwise.
//
// The wizard does not own its pages: the derived wizard keeps them (as members or smart pointers); they are
// children of the wizard's page area while they are in it.

#include "framework/ui/dialogs/dialog.h"

#include <QPixmap>
#include <QString>

#include <vector>

class QStackedWidget;
class TWizardBanner;
class TWizardPageBase;

namespace fw {
class DataExchange;
}

class TWizardBase : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 0;

    // captionId: string id of the window title; firstPage: the index shown first.
    TWizardBase(unsigned captionId, QWidget* parent = nullptr, int firstPage = 0);
    ~TWizardBase() override;

    // The picture at the top; without one the banner shows the wizard's and the page's captions.
    void SetBanner(const QPixmap& banner);
    // The same from the program's pictures by resource id; an unknown id leaves the banner as it was.
    void SetBannerBitmap(unsigned bitmapId);
    int GetBannerHeight() const;

    void AddPage(TWizardPageBase* page);
    // Takes the page out of the wizard (it stays alive with its owner). Removing the active page shows the
    // one before it.
    void RemovePage(TWizardPageBase* page);
    void RemovePage(int index);
    int GetPageCount() const { return int(pages_.size()); }
    TWizardPageBase* GetPage(int index) const;
    int GetPageIndex(const TWizardPageBase* page) const;
    TWizardPageBase* GetActivePage() const;
    int GetActiveIndex() const { return active_; }
    // Shows the page (creating it the first time); false when it refused to become active.
    bool SetActivePage(int index);

    // PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH | PSWIZB_DISABLEDFINISH: the buttons the user may press.
    void SetWizardButtons(unsigned flags);
    unsigned GetWizardButtons() const { return buttons_; }

    // When saving: the control must hold a whole number of at least 1 ("Please enter a positive integer.").
    static void ValidateCountingNumber(fw::DataExchange& dx, int id);

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    // Enter presses Finish when it is offered, else Next.
    void OnOK() override;

    // The wizard's buttons. Finish asks the active page (OnWizardFinish) and ends with ID_WIZFINISH.
    virtual void OnWizardBack();
    virtual void OnWizardNext();
    virtual void OnWizardFinish();

private:
    void UpdateBanner();

    unsigned captionId_;
    int firstPage_;
    int active_ = -1;
    unsigned buttons_ = 0;
    std::vector<TWizardPageBase*> pages_;
    QStackedWidget* stack_ = nullptr;
    TWizardBanner* banner_ = nullptr;
};

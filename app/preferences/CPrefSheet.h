#pragma once
// The "Preferences" sheet: eight pages over the program's preferences record, the markup author and the
// spell checker's options, with a Defaults button. The caller loads it, runs it and, on OK, saves it back.

#include "framework/ui/dialogs/dialog.h"

#include <vector>

class CBarCodePage;
class CLblDesignPage;
class CMousePage;
class COtherPage;
class CPointerToolPage;
class CPrefPage;
class CPrintingPage;
class CRulersGuidesPage;
class CUserInformationPage;
class QTabWidget;
class TPreferences;

class CPrefSheet : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 0;
    static constexpr unsigned kStrCaption = 32789;
    enum : int { IDC_DEFAULTS = 1001 };

    CPrefSheet(unsigned captionId, QWidget* parent, int firstPage);
    ~CPrefSheet() override;

    // Page by page in the tab order.
    void LoadPreferences(const TPreferences& preferences);
    void SavePreferences(TPreferences& preferences);

    int GetPageCount() const { return int(pages_.size()); }
    CPrefPage& GetPage(int index) const { return *pages_.at(size_t(index)); }
    int GetActiveIndex() const;
    void SetActivePage(int index);

    CLblDesignPage& LabelDesignPage() const { return *labelDesign_; }
    CPointerToolPage& PointerToolPage() const { return *pointerTool_; }
    CMousePage& MousePage() const { return *mouse_; }
    CBarCodePage& BarCodePage() const { return *barCode_; }
    CRulersGuidesPage& RulersGuidesPage() const { return *rulersGuides_; }
    CPrintingPage& PrintingPage() const { return *printing_; }
    COtherPage& GeneralPage() const { return *general_; }
    CUserInformationPage& UserInformationPage() const { return *userInformation_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnDefaults();

    int firstPage_ = 0;
    QTabWidget* tabs_ = nullptr;
    CLblDesignPage* labelDesign_ = nullptr;
    CPointerToolPage* pointerTool_ = nullptr;
    CMousePage* mouse_ = nullptr;
    CBarCodePage* barCode_ = nullptr;
    CRulersGuidesPage* rulersGuides_ = nullptr;
    CPrintingPage* printing_ = nullptr;
    COtherPage* general_ = nullptr;
    CUserInformationPage* userInformation_ = nullptr;
    std::vector<CPrefPage*> pages_; // in the tab order
};

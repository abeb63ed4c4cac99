#pragma once
// What the Code 39 and Code 128 options pages share: the check digit whose print flag follows it, the
// start/stop (prefix/suffix) character that HIBC does not use, and HIBC secondaries, whose type the page
// leaves alone so that they stay linked to their primary.

#include "properties/barcode/options/CBarCodeOptionsPage.h"

class CHibcOptionsPage : public CBarCodeOptionsPage {
    Q_OBJECT
public:
    static constexpr int IDC_CHECK_DIGIT = 1077;
    static constexpr int IDC_PRINT_CHECK_DIGIT = 1078;
    static constexpr int IDC_PRINT_START_STOP = 1079;
    static constexpr int IDC_START_STOP_CHAR = 1080;
    static constexpr int IDC_HIBC_SECONDARY = 1217;
    static constexpr int kTypeHibc = 2;

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;
    bool IsSecondary() const { return secondary_; }

protected:
    // typeIds: the three type buttons.
    CHibcOptionsPage(unsigned templateId, unsigned titleId, std::initializer_list<int> typeIds);

    void CreateExtraControls(QGridLayout& grid) override;
    bool OnInitDialog() override;
    void UpdateEnabling() override;

private:
    void OnHibcSecondary();
    static bool IsSecondaryCode(const CLabelObj* object);
    static void ClearSecondary(CLabelObj* object);

    std::vector<int> typeIds_;
    bool secondary_ = false;
};

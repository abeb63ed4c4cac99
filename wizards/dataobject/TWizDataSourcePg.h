#pragma once
// "Data Source Type": the kind of data source of the object (a one-line description under the list), and for
// the kinds that can ask for their value at print time, whether they do. Next makes the wizard append the
// chosen kind's page.

#include "wizards/base/TWizardPageBase.h"
#include "wizards/dataobject/TIDataSourcePg.h"

#include <memory>

class CDataSource;
class CDataTypeList;

class TWizDataSourcePg : public TWizardPageBase, public TIDataSourcePg {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10011;
    static constexpr int IDC_KINDS = 1410;
    static constexpr int IDC_PROMPT = 1411;
    static constexpr int IDC_DESCRIPTION = 1412;
    static constexpr int IDC_PROMPT_TEXT = 1520;
    static constexpr int IDC_PROMPT_OPTIONS = 1503;

    TWizDataSourcePg();
    ~TWizDataSourcePg() override;

    void LoadFrom(CDataSource* source) override;
    void SaveTo(CDataSource* source) override;

    // Only Constant is offered (the label view is in annotation mode).
    void SetConstantOnly(bool on) { constantOnly_ = on; }
    // The kind the list holds (also one it does not offer).
    int GetKind() const;
    int prompt = 0;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void KindChanged();
    // "Prompt Options..." edits the copy's prompt format, stored into the source with the rest.
    void OnPromptOptions();
    void UpdatePromptOptions();
    bool PromptOffered(int kind) const;

    std::unique_ptr<CDataSource> copy_;
    CDataTypeList* list_ = nullptr;
    bool constantOnly_ = false;
    int loadedKind_ = 1;
};

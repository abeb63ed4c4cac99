#pragma once
// The Predefined Labels page of the Label Properties sheet: the brands of the layout library (the user's own
// first), the layouts of the chosen brand with a preview, Load into the Layout page and Delete of user
// layouts.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

#include <memory>

class CAnnotationLayout;
class CLabelLayout;
class CLabelPreview;
class CLblPropSheet;
class CQuorviID32Doc;
class QListWidget;

class CPredefinedLblsPg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 1564;
    enum : int { IDC_BRANDS = 1155, IDC_LAYOUTS = 1156, IDC_LOAD = 1157, IDC_DELETE = 1158, IDC_PREVIEW = 1205 };

    explicit CPredefinedLblsPg(CLblPropSheet* sheet);
    ~CPredefinedLblsPg() override;

    void SetDocument(CQuorviID32Doc* document);
    // After the sheet took a layout: the held layout carries its names.
    void TakeLayoutNames(const CLabelLayout& layout);
    void Activate();
    const CAnnotationLayout* HeldLayout() const { return held_.get(); }

protected:
    void CreateControls() override;
    bool OnInitDialog() override;

private:
    void FillBrandList();
    void OnSelchangeBrandList();
    void OnSelchangeLayoutList();
    void OnLoad();
    void OnDelete();
    QString BrandPath(int row) const;

    CLblPropSheet* sheet_;
    CQuorviID32Doc* document_ = nullptr;
    QString installFolder_;
    QListWidget* brands_ = nullptr;
    QListWidget* layouts_ = nullptr;
    CLabelPreview* preview_ = nullptr;
    std::unique_ptr<CAnnotationLayout> held_;
    bool started_ = false;
    bool filling_ = false;
};

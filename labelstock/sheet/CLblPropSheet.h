#pragma once
// The "Label Properties" sheet: the Layout page, the Predefined Labels page and the Search page. The two
// library pages hand a chosen stock to the Layout page through the sheet; OK checks the Layout page, and the
// caller then applies the sheet to the document inside one undo step.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

#include <memory>

class CAnnotationLayout;
class CLabelLayout;
class CLayoutPg;
class CPredefinedLblsPg;
class CQuorviID32Doc;
class CSearchLabelPage;
class QTabWidget;
class TUndoMultiOp;

class CLblPropSheet : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 0;
    static constexpr unsigned kStrCaption = 32818;

    CLblPropSheet(unsigned captionId, QWidget* parent, int firstPage);
    ~CLblPropSheet() override;

    void SetLabel(CQuorviID32Doc* document);
    // The layout page's values go into the label; a stock loaded from the library brings its annotation
    // outlines in place of the label's. Every change lands in the undo record.
    void ApplyToDocument(CQuorviID32Doc& document, TUndoMultiOp* undo);

    CLayoutPg& LayoutPage() const { return *layoutPage_; }
    CPredefinedLblsPg& PredefinedPage() const { return *predefinedPage_; }
    CSearchLabelPage& SearchPage() const { return *searchPage_; }
    int GetActiveIndex() const;
    void SetActivePage(int index);

    // ---- from the pages ----
    // A stock from the library (its file and name, so the sheet keeps its own copy) for the layout page.
    void OnLayoutChosen(const CLabelLayout& layout, const QString& brandFile, const QString& layoutName);
    // The layout page's current values; false when its controls hold something that is not a number.
    bool OnStoreLayout(CLabelLayout& layout);
    bool OnIsMultiPage() const;
    const CAnnotationLayout* ChosenStock() const { return chosenStock_.get(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void TabChanged(int index);
    void ActivatePage(int index);

    QTabWidget* tabs_ = nullptr;
    CLayoutPg* layoutPage_ = nullptr;
    CPredefinedLblsPg* predefinedPage_ = nullptr;
    CSearchLabelPage* searchPage_ = nullptr;
    int firstPage_ = 0;
    std::unique_ptr<CAnnotationLayout> chosenStock_;
};

#pragma once
// The modal sheet on which the user edits the properties of one or more label objects. It picks its pages
// from the kind of the objects, opens on the page last used for that kind, applies every page to every
// object on OK (or Wizard...), and on Cancel takes back the object replacements made while it was open.
// DoModal returns IDOK, IDCANCEL or ID_WIZARD; after IDOK or ID_WIZARD GetResult lists the objects that
// now stand in the label.
//
// Pages talk to the sheet through the On... calls below (the sheet is their parent).

#include "framework/ui/dialogs/dialog.h"

#include <QString>

#include <vector>

class CDataSource;
class CLabelObj;
class CPropInterface;
class CQVDLabel;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class TLastPropPage;

enum PropSheetKind : int {
    kSheetNone = 0,
    kSheetBarCode = 1,
    kSheetText = 2,
    kSheetRichText = 3,
    kSheetShape = 4,
    kSheetPicture = 5,
};

class CObjPropSheet : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr int ID_WIZARD = 1001;
    static constexpr unsigned kTemplateId = 0;

    CObjPropSheet(bool toDefaults, const QString& caption, QWidget* parent, int startPage);
    ~CObjPropSheet() override;

    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool IsReadOnly() const { return readOnly_; }
    // Builds and initialises the pages for the objects and chooses the start page.
    void Init(const std::vector<CLabelObj*>& objects, CQVDLabel* label, int dpi, bool annotationMode,
              TLastPropPage* lastPages);

    PropSheetKind GetKind() const { return kind_; }
    bool IsWizardAllowed() const { return wizardAllowed_; }
    int GetResolution() const { return dpi_; }
    bool IsAnnotationMode() const { return annotationMode_; }
    // The objects that stand in the label after a successful OK or Wizard.
    const std::vector<CLabelObj*>& GetResult() const { return result_; }
    // True once a page has written its values into the objects (an OK that failed on a later page).
    bool ChangedObjects() const { return changedObjects_; }

    // The pages in the sheet, in tab order.
    int GetPageCount() const;
    CPropInterface* GetPage(int index) const;
    int GetPageIndex(const CPropInterface* page) const;
    CPropInterface* GetActivePage() const;
    int GetActiveIndex() const;
    // Shows the page (creating it the first time); false when the page now shown refuses to be left.
    bool SetActivePage(int index);
    int GetStartPage() const { return startPage_; }
    // Every page the sheet created, in creation order, and those taken out of it while open.
    const std::vector<CPropInterface*>& GetAllPages() const { return pages_; }
    const std::vector<CPropInterface*>& GetRemovedPages() const { return removedPages_; }

    // ---- from the pages ----
    void OnShapeTypeChanged(int shapeKind, const std::vector<CLabelObj*>& objects);
    void OnSymbologyChanged(int symbology, const std::vector<CLabelObj*>& objects);
    // 0 when the last page's data fails its check, else 1.
    int OnApplyToObject(CLabelObj* duplicate, CDataSource* source);
    void OnSetFieldName(const QString& name);
    void OnPreviewObject(CLabelObj* object, CDataSource* source);
    // A list of objects to reload the position from, or one object whose origin the position takes.
    void OnUpdatePosition(const std::vector<CLabelObj*>* objects, CLabelObj* object);

    // OK and Wizard: applies every page; false (result empty, sheet open) when a page refused.
    bool ApplyAll();
    // Makes exact texts whose word-wrap width exceeds the largest extent smaller until they fit.
    void FitOversizedText();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnWizard();

private:
    void AddPage(CPropInterface* page);
    // Takes the page out of the tabs; it stays alive with the sheet.
    void RemovePage(CPropInterface* page);
    // After a symbology change: the Shape page goes for two-dimensional codes and comes back for the others.
    void UpdateBarCodeShapePage(const std::vector<CLabelObj*>& objects);
    void InsertShapePage(CPropInterface* page);
    void AddWizardButton();
    void RememberActivePage();
    int RememberedPage() const;
    void TabChanged(int index);

    bool toDefaults_;
    PropSheetKind kind_ = kSheetNone;
    bool wizardAllowed_ = false;
    bool readOnly_ = false;
    bool wizardPressed_ = false;
    bool changedObjects_ = false;
    int startPage_ = 0;
    int dpi_ = 0;
    bool annotationMode_ = false;
    std::vector<CPropInterface*> pages_;        // children of the sheet
    std::vector<CPropInterface*> removedPages_; // taken out of the tabs, still children of the sheet
    std::vector<CLabelObj*> result_;
    TLastPropPage* lastPages_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    QPushButton* wizardButton_ = nullptr;
    int shownIndex_ = -1;
    bool switching_ = false;
};

#pragma once
// The Layout page of the Label Properties sheet: page size and margins, label size and shape, labels across
// and down with their repeats, label type, single- or multi-page design and the document's unit. Lengths on
// the page are in that unit; the layouts it loads and stores are in twips.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

class CLabelLayout;
class CLabelPreview;
class CLabelTypeCombo;
class CQVDLabel;
class CQuorviID32Doc;
class CShapesCombo;
class CUnitsCombo;
class TUndoMultiOp;

class CLayoutPg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 102;
    enum : int {
        IDC_PAGE_WIDTH = 1008,
        IDC_PAGE_HEIGHT = 1009,
        IDC_TOP_MARGIN = 1010,
        IDC_SIDE_MARGIN = 1011,
        IDC_LABEL_TYPE = 1012,
        IDC_ROTATE_PAGE = 1013,
        IDC_SHAPE = 1014,
        IDC_LABEL_WIDTH = 1015,
        IDC_LABEL_HEIGHT = 1016,
        IDC_ACROSS = 1017,
        IDC_DOWN = 1018,
        IDC_HORZ_REPEAT = 1019,
        IDC_VERT_REPEAT = 1020,
        IDC_AUTO_SEPARATE_CHECK = 1021,
        IDC_UNITS = 1022,
        IDC_AUTO_SEPARATE = 1024,
        IDC_SAVE = 1076,
        IDC_PREVIEW = 1205,
        IDC_SINGLE_PAGE = 1321,
        IDC_MULTI_PAGE = 1322,
    };

    explicit CLayoutPg(QWidget* parent = nullptr);
    ~CLayoutPg() override;

    void SetDocument(CQuorviID32Doc* document);
    void LoadLayout(const CLabelLayout& layout);
    void StoreLayout(CLabelLayout& layout) const;
    // Applies the page to the document's label; page deletions and additions go into the undo record.
    void Apply(CQuorviID32Doc& document, TUndoMultiOp* undo);
    bool IsMultiPage() const { return designMode == 1; }
    // The sheet's OK: the counts, the sizes and a switch to one page are checked; false keeps the sheet open.
    bool Validate();
    // Shows the fields in the controls once the page exists.
    void ShowFields();
    // Reads the controls into the fields (with the framework's checks); true before the page exists.
    bool ReadFields();
    // The edits read without messages: a field whose edit does not hold a number keeps its value.
    void ReadFieldsQuietly();
    CLabelPreview* Preview() const { return preview_; }
    // Shown by the sheet: created and started the first time, the preview refreshed every time.
    void Activate();

    // Single page deletes every page after the first, multi page adds a second page to a one-page label; with
    // no undo record the change cannot be undone.
    static void SetPageMode(CQVDLabel& label, bool multiPage, TUndoMultiOp* undo);
    // Even spacing of the layout's labels; false when they do not fit on the page.
    static bool AutoSeparate(CLabelLayout* layout);
    // Saves the layout as a user layout under the name (asked for when empty); false when cancelled, declined
    // or not written (the user was told).
    static bool SaveUserLayout(const QString& name, CLabelLayout* layout, QWidget* parent = nullptr);

    // The page's fields, in the page's unit.
    float pageWidth = 0, pageHeight = 0, topMargin = 0, sideMargin = 0, labelWidth = 0, labelHeight = 0;
    unsigned labelsAcross = 1, labelsDown = 1;
    float horzRepeat = 0, vertRepeat = 0;
    int designMode = 0;
    int shape = 0;
    int units = 1;
    int labelType = 0;
    QString brandName;
    QString layoutName;
    bool wasMultiPage = false;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void RefreshPreview();
    void EnableLayoutControls(bool enable);
    void OnLabelTypeChange();
    void OnUnitsChange();
    void OnRotatePage();
    void OnAutoSeparate();
    void OnSaveLayout();

    CQuorviID32Doc* document_ = nullptr;
    bool started_ = false;
    bool showing_ = false;
    CUnitsCombo* unitsCombo_ = nullptr;
    CShapesCombo* shapeCombo_ = nullptr;
    CLabelTypeCombo* typeCombo_ = nullptr;
    CLabelPreview* preview_ = nullptr;
};

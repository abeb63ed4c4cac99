#pragma once
// The Search page of the Label Properties sheet: every layout of the checked brands and types whose label
// size lies within a tolerance of a wanted size, with a preview and Load into the Layout page.

#include "framework/ui/dialogs/dialog.h"

#include <QString>

#include <memory>

class CAnnotationLayout;
class CLabelLayout;
class CLabelPreview;
class CLblPropSheet;
class CQuorviID32Doc;
class QGroupBox;
class QListWidget;

class CSearchLabelPage : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 1569;
    enum : int {
        IDC_WANTED_WIDTH = 1008,
        IDC_WANTED_HEIGHT = 1009,
        IDC_WIDTH_TOLERANCE = 1068,
        IDC_HEIGHT_TOLERANCE = 1069,
        IDC_SEARCH = 1076,
        IDC_PREVIEW = 1205,
        IDC_TYPES = 1218,
        IDC_BRANDS = 1219,
        IDC_MATCHES_GROUP = 1220,
        IDC_MATCHES = 1221,
        IDC_LOAD = 1222,
        IDC_BRAND_OF_MATCH = 1223,
        IDC_WIDTH_UNIT = 1247,
        IDC_HEIGHT_UNIT = 1248,
    };

    explicit CSearchLabelPage(CLblPropSheet* sheet);
    ~CSearchLabelPage() override;

    void SetDocument(CQuorviID32Doc* document);
    void SetChosenLayout(std::unique_ptr<CAnnotationLayout> layout);
    void Activate();
    // True when the layout's label size is within the tolerances of the wanted size and its type is checked.
    bool Matches(const CLabelLayout& layout) const;
    bool TypeChecked(int type) const;
    const CAnnotationLayout* HeldLayout() const { return held_.get(); }

    float widthTolerance = 0.1f;
    float heightTolerance = 0.1f;
    float wantedHeight = 0;
    float wantedWidth = 0;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;

private:
    void OnSearch();
    void OnSelchangeMatches();
    void OnLoad();
    int Units() const;

    CLblPropSheet* sheet_;
    CQuorviID32Doc* document_ = nullptr;
    QString installFolder_;
    QListWidget* types_ = nullptr;
    QListWidget* brands_ = nullptr;
    QListWidget* matches_ = nullptr;
    QGroupBox* matchesGroup_ = nullptr;
    CLabelPreview* preview_ = nullptr;
    std::unique_ptr<CAnnotationLayout> held_;
    bool started_ = false;
};

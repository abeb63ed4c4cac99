#pragma once
// What the Name and Location page and the Location page share: the object's origin on the page (X, Y in
// the document's units, Y growing downward from the page's top-left), its layer, whether it is hidden during
// printing and on which labels of the page it appears.

#include "properties/CPropInterface.h"

#include <cstdint>

class QComboBox;

class CLocationPageBase : public CPropInterface {
    Q_OBJECT
public:
    // Control ids shared by both pages.
    static constexpr int IDC_X = 1017;
    static constexpr int IDC_Y = 1018;
    static constexpr int IDC_HIDE_DURING_PRINT = 1020;
    static constexpr int IDC_SINGLE_LABEL = 1038;
    static constexpr int IDC_ALL_LABELS = 1039;
    static constexpr int IDC_CURRENT_ROW = 1040;
    static constexpr int IDC_CURRENT_COLUMN = 1041;
    static constexpr int IDC_LAYER = 1042;

    void LoadFromObject(CLabelObj* object, bool toDefaults) override;
    void ApplyToObject(CLabelObj* object, bool toDefaults) override;

    // The fields, as the page holds them (markers for mixed values).
    int32_t replication = -1;
    float x;
    float y;
    int32_t hideDuringPrint = -1;
    int32_t layer = -1;

protected:
    // keepCell: a new position keeps the object's label cell (Name and Location) instead of moving it to
    // the cell under the point (Location).
    CLocationPageBase(unsigned templateId, int xUnitsCaption, int yUnitsCaption, bool keepCell);

    void CreateControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    // The name page puts its field name above the position.
    virtual void CreateFieldNameControls() {}
    // Reads the position of one object into X and Y with the merge rule.
    void MergePosition(const CLabelObj& object);
    static int DocumentUnits();

private:
    int xUnitsCaption_;
    int yUnitsCaption_;
    bool keepCell_;
};

#pragma once
// "Formula Data Source": an expression over the label's other data objects, written by typing, by
// double-clicking the label objects, operators and functions of the tree ("{field name}" in the editor, "{id}"
// once stored) or in the Formula dialog, with the value it gives now. An expression that does not parse keeps
// the wizard on the page with the formula's error.

#include "wizards/base/TWizardPageBase.h"
#include "wizards/dataobject/TIDataSourcePg.h"

class CFormulaDS;

class TWizFormulaPg : public TWizardPageBase, public TIDataSourcePg {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 10018;
    static constexpr int IDC_OBJECTS = 1437;
    static constexpr int IDC_EXPRESSION = 1066;
    static constexpr int IDC_RESULT = 1443;
    static constexpr int IDC_EXAMPLE = 1447;
    static constexpr int IDC_FORMULA_EDITOR = 1448;
    // The tree's roots, by their item data.
    enum TreeRoot { kRootLabelObjects = 0, kRootOperators = 1, kRootFunctions = 2 };

    TWizFormulaPg();

    void LoadFrom(CDataSource* source) override;
    void SaveTo(CDataSource* source) override;
    bool OnKillActive() override;

    // The expression as the editor shows it.
    QString expression;
    // Writes the expression in its stored form with its operand records into source; false (source
    // unchanged, *error the formula's error code) when it does not parse.
    bool StoreExpression(CFormulaDS& source, int* error = nullptr) const;

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;

private:
    void UpdatePreview();
    void FillTree();
    void InsertTreeItem();
    void ShowTreeItemHelp();
    void OpenFormulaEditor();
};

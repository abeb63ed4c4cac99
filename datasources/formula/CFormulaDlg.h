#pragma once
// "Formula": writes the expression of a formula source with the operator and function catalogue and the
// label's other data objects, and evaluates it as the print will. The dialog writes into the source while it
// is open (Evaluate, a picked object); Cancel stores the expression it opened with again.

#include "framework/ui/dialogs/dialog.h"
#include "qvd32/data/CFormulaDS.h"

#include <QString>

#include <vector>

class CQVDLabel;
class QTextEdit;

class CFormulaDlg : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 241;
    static constexpr int IDC_OBJECTS = 1264;
    static constexpr int IDC_FUNCTIONS = 1265;
    static constexpr int IDC_OPERATORS = 1266;
    static constexpr int IDC_FUNCTION_CATEGORY = 1274;
    static constexpr int IDC_SYNTAX = 1275;
    static constexpr int IDC_OPERATOR_CATEGORY = 1276;
    static constexpr int IDC_OK = 1277;
    static constexpr int IDC_CANCEL = 1278;
    static constexpr int IDC_EXAMPLE = 1279;
    static constexpr int IDC_EXPRESSION = 1280;
    static constexpr int IDC_RESULT = 1291;
    static constexpr int IDC_EVALUATE = 1292;
    static constexpr int IDC_RESULT_GROUP = 1293;

    explicit CFormulaDlg(QWidget* parent = nullptr);

    // Must be called before DoModal; neither is owned.
    void SetDataSource(CFormulaDS* source, CQVDLabel* label);
    // A data source whose object is not offered either (the object a wizard is making).
    void ExcludeDataSource(int id) { excludedId_ = id; }

    // The expression shown when the dialog opened, in display form; Cancel stores it again.
    QString InitialExpression() const { return initialExpression_; }

    // What the list and key handlers do, callable from the running dialog.
    void OnPickFunction();
    void OnPickOperator();
    void OnPickLabelObject();
    void OnEvaluate();

protected:
    void CreateControls() override;
    bool OnInitDialog() override;
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnOkButton();
    bool StoreExpression(const QString& expression);
    void AddOperand(int id);
    void ShowError(int code);
    void ShowResult(const QString& text);
    void ClearResult();
    void ShowEditMenu(const QPoint& at);
    std::vector<int> ListedObjectIds() const;
    QTextEdit* Editor() const;

    CFormulaDS* source_ = nullptr;
    CQVDLabel* label_ = nullptr;
    QString initialExpression_;
    int excludedId_ = 0;
    // The source as it opened, put back exactly by Cancel even when it does not validate.
    QString openedExpression_;
    std::vector<CFormulaDS::tagOPERANDINFO> openedOperands_;
};

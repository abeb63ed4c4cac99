#pragma once
// Formula source: an expression of the formula language whose references to other sources are stored
// as "{id}". Evaluating never throws: a failed formula gives an empty text and an error code (1..27).

#include "qvd32/data/CDataSource.h"
#include "qvd32/data/SourceLinks.h"

#include <map>

class CFormulaDS : public CDataSource {
    FW_DECLARE_SERIAL(CFormulaDS)
public:
    struct tagOPERANDINFO {
        int id = 0;
        QString fieldName;
        friend bool operator==(const tagOPERANDINFO&, const tagOPERANDINFO&) = default;
    };

    // Kept as a type the formula editors may catch; the engine itself throws nothing.
    class CFormulaException {
    public:
        explicit CFormulaException(int code) : m_code(code) {}
        int GetErrorCode() const { return m_code; }

    private:
        int m_code;
    };

    CFormulaDS() = default;

    int GetKind() const override { return kSourceFormula; }
    std::unique_ptr<CDataSource> Clone() const override;
    bool CanPromptAtPrint() const override { return false; }

    QString GetExpression() const { return m_expression; }
    void SetExpression(const QString& expression) { m_expression = expression; }

    // Null: the count; otherwise copies the operand records into buf and returns the count.
    int GetFieldInfo(tagOPERANDINFO* buf) const;
    void SetFieldInfo(const tagOPERANDINFO* const* arr, int count);
    std::vector<tagOPERANDINFO> GetOperands() const { return m_operands; }
    void SetOperands(std::vector<tagOPERANDINFO> operands) { m_operands = std::move(operands); }
    // Operand ids in record order.
    std::vector<int> GetIDs() const;
    // The operand ids together with any other "{id}" of the expression.
    std::vector<int> GetDSs() const override;
    void SetDataSources(const std::vector<CDataSource*>& inOperandOrder);
    void SetSourceResolver(SourceLinks::Resolver resolver) { m_links.SetResolver(std::move(resolver)); }
    // Renumbers operand ids and every "{n}" of the expression in one pass.
    void RemapIds(const std::map<int, int>& newIds);

    // Evaluates with the referenced sources' current values and sets the error code.
    QString GetData(bool fromDefaults = true) const override;
    QString GetCurrentData() const override { return GetData(true); }
    // 0 after a successful evaluation, else the formula error code of the last one.
    int GetErrorCode() const { return m_errorCode; }
    void SetErrorCode(int code) const { m_errorCode = code; }

    void Create() override;
    void Create(const CDataSource* from, bool toDefaults = false) override;

    bool SameSettings(const CDataSource& other) const override;

protected:
    CFormulaDS(const CFormulaDS&) = default;
    void SerializeKind(fw::Archive& ar) override;

private:
    QString m_expression;
    std::vector<tagOPERANDINFO> m_operands;
    SourceLinks m_links;
    mutable int m_errorCode = 0;
};

#pragma once
// Stops on-screen evaluation of links and formulas from running round a reference cycle: a source that
// is already being evaluated on this thread is not entered again.

class CDataSource;

class EvaluationGuard {
public:
    explicit EvaluationGuard(const CDataSource* source);
    ~EvaluationGuard();
    EvaluationGuard(const EvaluationGuard&) = delete;
    EvaluationGuard& operator=(const EvaluationGuard&) = delete;

    // False when the source was already being evaluated (a cycle) or the nesting is too deep.
    bool Entered() const { return m_entered; }

private:
    const CDataSource* m_source;
    bool m_entered;
};

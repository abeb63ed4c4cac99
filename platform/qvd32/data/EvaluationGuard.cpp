/*
 * Keeps a stack of the sources under evaluation, one per thread, which guards push to and pop
 * from.
 */
#include "qvd32/data/EvaluationGuard.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kMaxNesting = 64;

std::vector<const CDataSource*>& Active() {
    thread_local std::vector<const CDataSource*> active;
    return active;
}

} // namespace

EvaluationGuard::EvaluationGuard(const CDataSource* source) : m_source(source) {
    auto& active = Active();
    m_entered = active.size() < kMaxNesting && std::find(active.begin(), active.end(), source) == active.end();
    if (m_entered) active.push_back(source);
}

EvaluationGuard::~EvaluationGuard() {
    // A guard that was refused pushed nothing, so popping here would remove another guard's entry.
    if (m_entered) Active().pop_back();
}

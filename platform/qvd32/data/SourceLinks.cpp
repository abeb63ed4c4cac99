/*
 * Looks up sources by id in a map of pointers it does not own; an installed resolver takes
 * precedence over that map.
 */
#include "qvd32/data/SourceLinks.h"

void SourceLinks::Set(const std::vector<int>& ids, const std::vector<CDataSource*>& sources) {
    m_byId.clear();
    // Surplus entries of the longer list are ignored.
    for (size_t i = 0; i < ids.size() && i < sources.size(); ++i)
        if (sources[i]) m_byId[ids[i]] = sources[i];
}

void SourceLinks::Clear() {
    m_byId.clear();
    m_resolver = nullptr;
}

CDataSource* SourceLinks::Find(int id) const {
    if (m_resolver) return m_resolver(id);
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

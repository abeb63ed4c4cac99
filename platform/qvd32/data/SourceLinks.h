#pragma once
// How a link or a formula finds the sources it reads outside a print run: either pointers the label
// resolved (in field order) or a lookup the label installs. Neither is copied with the source, so a
// copy outside the label never reads sources that may be gone.

#include <functional>
#include <map>
#include <vector>

class CDataSource;

class SourceLinks {
public:
    using Resolver = std::function<CDataSource*(int id)>;

    SourceLinks() = default;
    SourceLinks(const SourceLinks&) {}
    SourceLinks& operator=(const SourceLinks&) { return *this; }

    void Set(const std::vector<int>& ids, const std::vector<CDataSource*>& sources);
    void SetResolver(Resolver resolver) { m_resolver = std::move(resolver); }
    void Clear();
    CDataSource* Find(int id) const;

private:
    std::map<int, CDataSource*> m_byId;
    Resolver m_resolver;
};

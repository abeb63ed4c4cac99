/*
 * Collects scan problems page by page and owns them until a page is taken. Pages without problems
 * keep their place, so an index stays the printed page's position in the result.
 */
#include "qvd32/run/ScanLabelInfo.h"

#include "qvd32/run/PrintOptions.h"

FW_IMPLEMENT_DYNAMIC(ScanLabelInfo, fw::Object)

ScanLabelInfo::~ScanLabelInfo() = default;

const std::vector<ScanError*> ScanLabelInfo::GetErrors(int page) const {
    std::vector<ScanError*> list;
    for (const auto& e : Page(page))
        list.push_back(e.get());
    return list;
}

bool ScanLabelInfo::HasErrors() const {
    for (const auto& page : m_pages)
        if (!page.empty()) return true;
    return false;
}

std::vector<int> ScanLabelInfo::CountByCode() const {
    std::vector<int> counts(kScanCodeCount, 0);
    for (const auto& page : m_pages)
        for (const auto& e : page)
            if (e->GetErrCode() >= 0 && e->GetErrCode() < kScanCodeCount) ++counts[size_t(e->GetErrCode())];
    return counts;
}

// The reference holds only until the next AddPage, which may move the lists in memory.
ScanLabelInfo::PageErrors& ScanLabelInfo::AddPage() {
    return m_pages.emplace_back();
}

const ScanLabelInfo::PageErrors& ScanLabelInfo::Page(int page) const {
    // A shared empty list lets an out-of-range page return a valid reference.
    static const PageErrors none;
    return page >= 0 && page < int(m_pages.size()) ? m_pages[size_t(page)] : none;
}

ScanLabelInfo::PageErrors ScanLabelInfo::TakePage(int page) {
    if (page < 0 || page >= int(m_pages.size())) return {};
    return std::move(m_pages[size_t(page)]);
}

#pragma once
// The result of a scan: for every printed page scanned, the problems found on it in finding order.

#include "framework/core/object.h"
#include "qvd32/run/ScanError.h"

#include <memory>
#include <vector>

class ScanLabelInfo : public fw::Object {
    FW_DECLARE_DYNAMIC(ScanLabelInfo)
public:
    using PageErrors = std::vector<std::unique_ptr<ScanError>>;

    ScanLabelInfo() = default;
    ~ScanLabelInfo() override;
    ScanLabelInfo(const ScanLabelInfo&) = delete;
    ScanLabelInfo& operator=(const ScanLabelInfo&) = delete;

    int GetNumPages() const { return int(m_pages.size()); }
    // The problems of a page (owned by the info); empty for a page out of range.
    const std::vector<ScanError*> GetErrors(int page) const;
    bool HasErrors() const;
    // Problems per code 0..7 over all pages (other codes are not counted).
    std::vector<int> CountByCode() const;

    // Starts the next page; the run adds what it finds to it.
    PageErrors& AddPage();
    // A page's list; nothing for a page out of range.
    const PageErrors& Page(int page) const;
    // Hands a page's problems over (the page stays, empty); nothing for a page out of range.
    PageErrors TakePage(int page);

private:
    std::vector<PageErrors> m_pages;
};

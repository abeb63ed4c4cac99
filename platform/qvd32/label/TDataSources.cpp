/*
 * Owns the ordered list of connections and tells registered observers after it changes. Changes to
 * the list end in Notify, so observers see the finished state. Observers are held as plain
 * pointers and not owned, so each must unregister before it is destroyed. Editing a TDataSource
 * obtained from GetAt or FindByName notifies nobody; ForceNotify is there for such cases.
 */
#include "qvd32/label/TDataSources.h"

#include "framework/core/archive.h"
#include "qvd32/label/LabelStream.h"

#include <algorithm>

FW_IMPLEMENT_SERIAL(TDataSources, fw::Object, LabelStream::kSchema)

TDataSources::TDataSources(const TDataSources& other) : fw::Object(other) {
    for (const auto& item : other.items_)
        items_.push_back(std::make_unique<TDataSource>(*item));
}

TDataSources& TDataSources::operator=(const TDataSources& other) {
    if (this == &other) return *this;
    // The copy is completed before items_ is replaced, so an exception while copying leaves the
    // list unchanged. Pointers to the former items dangle afterwards.
    std::vector<std::unique_ptr<TDataSource>> copy;
    for (const auto& item : other.items_)
        copy.push_back(std::make_unique<TDataSource>(*item));
    items_ = std::move(copy);
    Notify();
    return *this;
}

TDataSources::~TDataSources() = default;

TDataSource* TDataSources::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return items_[size_t(index)].get();
}

TDataSource* TDataSources::FindByName(const QString& name) const {
    for (const auto& item : items_)
        if (item->GetName().compare(name, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

bool TDataSources::Add(std::unique_ptr<TDataSource>&& ds) {
    if (!ds) return false;
    for (const auto& item : items_) {
        // Names ignore case but connection strings do not: "Main" is refused beside "main",
        // whereas strings that differ only in case count as different.
        if (item->GetName().compare(ds->GetName(), Qt::CaseInsensitive) == 0 ||
            item->GetConnectionString() == ds->GetConnectionString())
            return false;
    }
    items_.push_back(std::move(ds));
    Notify();
    return true;
}

std::unique_ptr<TDataSource> TDataSources::Remove(TDataSource* ds) {
    // Compares addresses without dereferencing ds, so null or an unknown pointer just returns null
    // and notifies nobody.
    const auto it = std::find_if(items_.begin(), items_.end(), [ds](const auto& item) { return item.get() == ds; });
    if (it == items_.end()) return nullptr;
    // Ownership must leave the slot before erase, which would otherwise destroy the object.
    std::unique_ptr<TDataSource> out = std::move(*it);
    items_.erase(it);
    Notify();
    return out;
}

void TDataSources::RemoveAll() {
    items_.clear();
    Notify();
}

bool TDataSources::IsObserver(ITDataSourcesObserver* observer) const {
    return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
}

void TDataSources::RegisterObserver(ITDataSourcesObserver* observer) {
    if (observer && !IsObserver(observer)) observers_.push_back(observer);
}

void TDataSources::UnregisterObserver(ITDataSourcesObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void TDataSources::ForceNotify() {
    Notify();
}

void TDataSources::Notify() {
    // An observer may unregister itself (or another) while being told.
    const std::vector<ITDataSourcesObserver*> snapshot = observers_;
    for (ITDataSourcesObserver* observer : snapshot)
        if (IsObserver(observer)) observer->OnDataSourcesChanged(this);
}

void TDataSources::Serialize(fw::Archive& ar) {
    using namespace LabelStream;
    if (ar.IsStoring()) {
        WriteCount(ar, items_.size());
        for (const auto& item : items_)
            ar.WriteObject(item.get());
        return;
    }
    // Counts each object as at least 2 bytes, which bounds n by the input left.
    const quint32 n = ReadCount(ar, 2);
    std::vector<std::unique_ptr<TDataSource>> read;
    // The reservation is capped, so a large count costs memory only as objects are really read.
    read.reserve(std::min<quint32>(n, 1024));
    for (quint32 i = 0; i < n; ++i) {
        auto item = ar.ReadObjectAs<TDataSource>();
        if (!item) throw fw::ArchiveException(fw::ArchiveException::badIndex, ar.GetFileName());
        read.push_back(std::move(item));
    }
    // Replaced only once every object has been read; an exception before this keeps the old list
    // and sends no notification.
    items_ = std::move(read);
    Notify();
}

// Order matters: the same connections in another order are unequal. Observers and open connections
// do not count.
bool operator==(const TDataSources& a, const TDataSources& b) {
    if (a.items_.size() != b.items_.size()) return false;
    for (size_t i = 0; i < a.items_.size(); ++i)
        if (!(*a.items_[i] == *b.items_[i])) return false;
    return true;
}

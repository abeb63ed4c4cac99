// The collection of custom objects and its file form: the framework's object array of custom objects.

#include "document/components/TComponents.h"

#include "framework/core/archive.h"

#include <algorithm>

FW_IMPLEMENT_SERIAL(TComponents, fw::Object, TComponents::kSchema | fw::VERSIONABLE_SCHEMA)

TComponents::TComponents() = default;
TComponents::~TComponents() = default;

void TComponents::Add(std::unique_ptr<TComponent> component) {
    if (!component) return;
    components_.push_back(std::move(component));
    NotifyObservers();
}

std::unique_ptr<TComponent> TComponents::Remove(const TComponent* component) {
    const auto it = std::find_if(components_.begin(), components_.end(),
                                 [component](const auto& entry) { return entry.get() == component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<TComponent> removed = std::move(*it);
    components_.erase(it);
    NotifyObservers();
    return removed;
}

TComponent* TComponents::FindByName(const QString& name) const {
    for (const auto& component : components_)
        if (component && component->GetName() == name) return component.get();
    return nullptr;
}

TComponent* TComponents::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return components_[size_t(index)].get();
}

void TComponents::GetDefaultName(QString& name) const {
    // At most count names are taken, so one of the first count + 1 numbers is free.
    for (int number = 1;; ++number) {
        name = QStringLiteral("Custom Object.%1").arg(number);
        if (!FindByName(name)) return;
    }
}

void TComponents::AddObserver(ITComponentsObserver* observer) {
    if (!observer) return;
    observers_.insert(observer);
    observer->OnComponentsChanged(*this);
}

void TComponents::RemoveObserver(ITComponentsObserver* observer) {
    observers_.erase(observer);
}

void TComponents::NotifyObservers() {
    // A copy: an observer may register or leave while it is told.
    const std::set<ITComponentsObserver*> observers = observers_;
    for (ITComponentsObserver* observer : observers)
        observer->OnComponentsChanged(*this);
}

void TComponents::Serialize(fw::Archive& ar) {
    fw::SerializeObArray(ar, components_);
    if (ar.IsLoading()) NotifyObservers();
}

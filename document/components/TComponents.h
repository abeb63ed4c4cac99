#pragma once
// All custom objects of the installation, kept in "components.qvp" and shown by the toolbox, which watches
// them as an observer.

#include "document/components/ITComponentsObserver.h"
#include "document/components/TComponent.h"
#include "framework/core/object.h"

#include <QString>

#include <memory>
#include <set>
#include <vector>

class TComponents : public fw::Object {
    FW_DECLARE_SERIAL(TComponents)
public:
    static constexpr int kSchema = 103;

    TComponents();
    ~TComponents() override;

    // Appends the component and notifies the observers.
    void Add(std::unique_ptr<TComponent> component);
    // Takes the first entry with that pointer out (the caller owns it then) and notifies; a pointer that is
    // not here changes nothing, notifies nobody and gives null.
    std::unique_ptr<TComponent> Remove(const TComponent* component);
    // The first component of exactly that name (letter case counts), or null.
    TComponent* FindByName(const QString& name) const;
    int GetCount() const { return int(components_.size()); }
    // Null outside 0 to count - 1.
    TComponent* GetAt(int index) const;
    // "Custom Object.N" with the smallest N from 1 that no component bears.
    void GetDefaultName(QString& name) const;

    // Registers observer (once) and tells it at once.
    void AddObserver(ITComponentsObserver* observer);
    void RemoveObserver(ITComponentsObserver* observer);
    void NotifyObservers();

    void Serialize(fw::Archive& ar) override;

private:
    std::set<ITComponentsObserver*> observers_;
    std::vector<std::unique_ptr<TComponent>> components_;
};

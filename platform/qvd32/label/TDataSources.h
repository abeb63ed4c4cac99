#pragma once
// The label's database connections, with observers that hear of every change.

#include "framework/core/object.h"
#include "qvd32/label/TDataSource.h"

#include <QString>

#include <memory>
#include <vector>

class TDataSources;

class ITDataSourcesObserver {
public:
    virtual void OnDataSourcesChanged(TDataSources* sources) = 0;

protected:
    ~ITDataSourcesObserver() = default;
};

class TDataSources : public fw::Object {
    FW_DECLARE_SERIAL(TDataSources)
public:
    TDataSources() = default;
    // Copies the connections; observers stay with each object.
    TDataSources(const TDataSources& other);
    TDataSources& operator=(const TDataSources& other);
    ~TDataSources() override;

    int GetCount() const { return int(items_.size()); }
    TDataSource* GetAt(int index) const;
    // Case-insensitive.
    TDataSource* FindByName(const QString& name) const;
    // Takes the connection unless one with the same name (case-insensitive) or the same connection
    // string is there: then nothing is moved and the caller keeps it.
    bool Add(std::unique_ptr<TDataSource>&& ds);
    std::unique_ptr<TDataSource> Remove(TDataSource* ds);
    // Removes everything and tells the observers.
    void RemoveAll();

    bool IsObserver(ITDataSourcesObserver* observer) const;
    void RegisterObserver(ITDataSourcesObserver* observer);
    void UnregisterObserver(ITDataSourcesObserver* observer);
    void ForceNotify();

    void Serialize(fw::Archive& ar) override;

    friend bool operator==(const TDataSources& a, const TDataSources& b);

private:
    void Notify();

    std::vector<std::unique_ptr<TDataSource>> items_;
    std::vector<ITDataSourcesObserver*> observers_;
};

#pragma once
// What start-up recovery needs of a label document: it reads label documents, templates and auto-save
// files alike, and keeps the path of its auto-save file (inside an auto-save file, the path of the
// document that was being edited).

#include <QString>

class IRecoverableDocument {
public:
    virtual ~IRecoverableDocument() = default;
    virtual bool LoadForRecovery(const QString& path) = 0;
    virtual QString GetAutoSavePath() const = 0;
    virtual void SetAutoSavePath(const QString& path) = 0;
};

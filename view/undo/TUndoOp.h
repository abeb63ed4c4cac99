#pragma once
// The base of every undo record of the label view: what to restore (Undo), what to free when the record
// is dropped without being undone (Discard), the label rotation it was made in and its menu text.
//
// A record has exactly one end: it is undone (whatever it kept passes to the label), or discarded, or
// deleted inside a compound record that ends one of these ways. Records keep copies or engine ids, never
// pointers to objects that stay in the label.

#include "framework/core/object.h"

#include <QString>

#include <memory>

class CLabelObj;
class CQVDLabel;

class TUndoOp {
public:
    // Called with every new record (the program stores the current document's label rotation in it).
    using CreateHook = void (*)(TUndoOp* op);

    // The run-time class record shared by every record: "TUndoOp", base fw::Object, no schema.
    static const fw::ClassInfo classInfo;

    TUndoOp(const TUndoOp&) = delete;
    TUndoOp& operator=(const TUndoOp&) = delete;

    virtual const fw::ClassInfo& GetRuntimeClass() const;
    virtual ~TUndoOp();
    // Restores the label; what the record kept passes to the label.
    virtual void Undo(CQVDLabel& label) = 0;
    // Frees what the record keeps when it is dropped without being undone.
    virtual void Discard() = 0;
    virtual bool IsPrefsOp() const { return false; }

    // One hook for the whole program; null removes it.
    static void SetCreateHook(CreateHook hook);
    static CreateHook GetCreateHook();

    // The label rotation (degrees) the record was made in; undo turns the label to it first.
    void SetRotation(float degrees) { rotation_ = degrees; }
    float GetRotation() const { return rotation_; }

    const QString& GetDescription() const { return description_; }
    void SetDescription(const QString& description) { description_ = description; }

    // Set when the view must switch annotation mode before undoing this record.
    bool GetToggleAnnotationMode() const { return toggleAnnotationMode_; }
    void SetToggleAnnotationMode(bool on) { toggleAnnotationMode_ = on; }

protected:
    explicit TUndoOp(const QString& description = QString());

    // Puts an object taken out of the label back: on its former page, bound to its data source (a data
    // object) and with the id it had, since adding gives it a new one. Returns the object as placed.
    static CLabelObj* ReAddObject(CQVDLabel& label, std::unique_ptr<CLabelObj> obj);

private:
    float rotation_ = 0.0f;
    QString description_;
    bool toggleAnnotationMode_ = false;
};

#pragma once
// A document: the data behind one or more views, read from and written to a file through an archive.
// Opening, saving, the save prompt and closing behave as users of document programs expect: an empty
// file opens as an empty document, a failed open or save is reported and leaves no half-written file,
// and closing the last window of a modified document asks first.

#include "framework/ui/commands/command_target.h"

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <exception>

namespace fw {

class Archive;
class ChildFrame;
class DocTemplate;
class View;

struct UpdateHint {
    intptr_t value = 0;
    void* ptr = nullptr;
};

class Document : public QObject, public CommandTarget {
    Q_OBJECT
public:
    Document();
    ~Document() override;

    DocTemplate* GetDocTemplate() const { return template_; }

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    // Closes every frame of the document and then deletes it once control returns to the event loop, so
    // an override may still run code after calling this.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    virtual void Serialize(Archive& ar);

    virtual void SetModifiedFlag(bool modified = true);
    bool IsModified() const { return modified_; }

    // True when the document may close: not modified, or the user answered No, or Yes and the save worked.
    virtual bool SaveModified();
    // Saves under path; an empty path asks for a name first. replace: the document takes the new name.
    bool DoSave(const QString& path, bool replace = true);
    bool DoFileSave();
    // Asked when frame closes; only the last frame of the document asks to save.
    virtual bool CanCloseFrame(ChildFrame* frame);

    // The full path; the title becomes the file name. addToMru also puts it on the recent-file list.
    virtual void SetPathName(const QString& path, bool addToMru = true);
    QString GetPathName() const { return pathName_; }
    virtual void SetTitle(const QString& title);
    QString GetTitle() const { return title_; }

    QList<View*> Views() const;
    void AddView(View* view);
    void RemoveView(View* view);
    QList<ChildFrame*> Frames() const;
    void UpdateAllViews(View* sender, int hint = 0, UpdateHint data = {});
    void UpdateFrameCounts();

    // "Save changes to %1?" names the file, else the title, else "Untitled".
    QString PromptName() const;

    bool OnCmdMsg(int id, CmdUI* ui, const QVariant& param) override;

protected:
    virtual void ReportSaveLoadException(const QString& path, std::exception_ptr error, bool saving,
                                         unsigned defaultId);
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

private:
    friend class DocTemplate;
    DocTemplate* template_ = nullptr;
    QString pathName_;
    QString title_;
    bool modified_ = false;
    bool closing_ = false;
    QList<View*> views_;
};

} // namespace fw

#pragma once
// The spell checker as the program sees it: it gets one from ProofreaderFactory at start-up and talks to it
// only through these operations. Edit windows are the Qt edit controls (QLineEdit, QTextEdit,
// QPlainTextEdit); a null window detaches.

#include <QString>

class QWidget;

class IProofreader {
public:
    IProofreader() = default;
    IProofreader(const IProofreader&) = default;
    IProofreader& operator=(const IProofreader&) = default;
    virtual ~IProofreader();

    // Runs the options dialog; true when the user accepted it.
    virtual bool ShowOptionsDialog() = 0;
    // Writes the options file and, beside it, the component's own settings (path + ".ini").
    virtual bool SaveOptions(const QString& path) = 0;
    // Reads and applies the options file, then the component's settings file when there is one.
    virtual bool LoadOptions(const QString& path) = 0;
    virtual bool IsAutoCheckEnabled() = 0;
    virtual void AttachToWindow(QWidget* window) = 0;
    // The interactive check of window; the window attached before is attached again afterwards.
    virtual void CheckWindow(QWidget* window) = 0;
    virtual bool TextHasErrors(const QString& text) = 0;
    virtual bool AddLexicon(const QString& path) = 0;    // always true
    virtual bool AddDictionary(const QString& path) = 0; // always true
};

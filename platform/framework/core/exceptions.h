#pragma once
// Framework exceptions. They are thrown by value and caught by const reference; each one knows the
// message it shows, and an error is shown at most once (UserException means "already reported").

#include <QString>
#include <exception>

namespace fw {

class Exception : public std::exception {
public:
    ~Exception() override;
    const char* what() const noexcept override;
    // The text shown to the user for this error.
    virtual QString Message() const;
    // Shows Message() in an error box; the widget layer installs the presenter (see SetErrorPresenter).
    virtual void ReportError() const;
};

// The user was already told (a data-exchange check failed, a dialog reported the problem).
class UserException : public Exception {
public:
    QString Message() const override { return {}; }
    void ReportError() const override {}
};

class ArchiveException : public Exception {
public:
    enum Cause { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, bufferFull };
    explicit ArchiveException(Cause c, QString fileName = {}) : cause(c), fileName(std::move(fileName)) {}
    QString Message() const override;
    Cause cause;
    QString fileName;
};

class FileException : public Exception {
public:
    // The text of a cause is 61856 + cause, so causes of our own (isDirectory, tooManyLinks) come last.
    enum Cause {
        none, generic, fileNotFound, badPath, tooManyOpenFiles, accessDenied, invalidFile, removeCurrentDir,
        directoryFull, badSeek, hardIO, sharingViolation, lockViolation, diskFull, endOfFile, isDirectory, tooManyLinks
    };
    explicit FileException(Cause c, QString path = {}) : cause(c), path(std::move(path)) {}
    QString Message() const override;
    Cause cause;
    QString path;
};

// How Exception::ReportError shows a message. quorvi_fw installs a message-box presenter at load time;
// without one (core-only programs such as the fuzzers) the text goes to standard error.
using ErrorPresenter = void (*)(const QString& text);
void SetErrorPresenter(ErrorPresenter presenter);

} // namespace fw

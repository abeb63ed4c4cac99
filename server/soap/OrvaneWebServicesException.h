#pragma once
// The error of every server call: the server's error code, or -1 for a failure on this side (transport,
// SOAP, address, temporary file, serialisation, XML), with up to two inserts for the formatted messages.

#include <QString>

namespace OrvaneWebServices {

class Exception {
public:
    static constexpr int kClientFailure = -1;

    explicit Exception(int errorCode) : errorCode_(errorCode) {}
    Exception(int errorCode, QString firstInsert, QString secondInsert)
        : errorCode_(errorCode), firstInsert_(std::move(firstInsert)), secondInsert_(std::move(secondInsert)) {}

    int GetErrorCode() const { return errorCode_; }
    const QString& GetFirstInsert() const { return firstInsert_; }
    const QString& GetSecondInsert() const { return secondInsert_; }

    // The message of the code; with show set (and a message) it is also shown in an OK box, with the
    // information icon for the check-in and check-out codes and the error icon for the others.
    QString GetErrorMessage(bool show) const;
    // The string id GetErrorMessage uses for this code.
    static unsigned MessageIdFor(int errorCode);

    static bool IsCheckInOutCode(int code) { return code == 410 || code == 450 || code == 455; }
    bool IsCheckInOutError() const { return IsCheckInOutCode(errorCode_); }

private:
    int errorCode_;
    QString firstInsert_;
    QString secondInsert_;
};

} // namespace OrvaneWebServices

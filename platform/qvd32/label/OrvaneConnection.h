#pragma once
// The label's server connection: address, user, group type and service. The password is never written
// into a label file; it lives in memory only for the session (the engine has no access to the per-user
// secret store, which belongs to the widget layer, so the program looks it up there by address and user).

#include "framework/core/object.h"

#include <QString>

class OrvaneConnection : public fw::Object {
    FW_DECLARE_SERIAL(OrvaneConnection)
public:
    QString GetUrl() const { return url_; }
    void SetUrl(const QString& url) { url_ = url; }
    QString GetUserName() const { return userName_; }
    void SetUserName(const QString& name) { userName_ = name; }
    QString GetPassword() const { return password_; }
    void SetPassword(const QString& password) { password_ = password; }
    // -1 = not set.
    int GetGroupTypeId() const { return groupTypeId_; }
    void SetGroupTypeId(int id) { groupTypeId_ = id; }
    QString GetServiceName() const { return serviceName_; }
    void SetServiceName(const QString& name) { serviceName_ = name; }

    void Serialize(fw::Archive& ar) override;

    friend bool operator==(const OrvaneConnection& a, const OrvaneConnection& b) {
        return a.url_ == b.url_ && a.userName_ == b.userName_ && a.password_ == b.password_ &&
               a.groupTypeId_ == b.groupTypeId_ && a.serviceName_ == b.serviceName_;
    }

private:
    QString url_;
    QString userName_;
    QString password_;
    int groupTypeId_ = -1;
    QString serviceName_;
};

#pragma once
// The markup author: name, initials and e-mail, kept in the settings profile under a key (the company
// key word), so that comments carry who wrote them from one run to the next.

#include <QString>

namespace Inkmark {

class TUserProfile {
public:
    // False (and the fields unchanged) when nothing is stored under key, or no name is stored.
    bool Load(const QString& key);
    // False when the profile cannot be written.
    bool Save(const QString& key) const;

    void SetName(const QString& name) { name_ = name; }
    void SetInitials(const QString& initials) { initials_ = initials; }
    void SetEmail(const QString& email) { email_ = email; }
    const QString& GetName() const { return name_; }
    const QString& GetInitials() const { return initials_; }
    const QString& GetEmail() const { return email_; }

    // The profile section of a key.
    static QString Section(const QString& key);

private:
    QString name_;
    QString initials_;
    QString email_;
};

} // namespace Inkmark

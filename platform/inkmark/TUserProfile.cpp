/*
 * Reads and writes the markup author's three texts in the settings profile, in one section per
 * key.
 */
#include "inkmark/TUserProfile.h"

#include "framework/ui/profile.h"

namespace Inkmark {

QString TUserProfile::Section(const QString& key) {
    return QStringLiteral("Markup User ") + key;
}

bool TUserProfile::Load(const QString& key) {
    fw::Profile profile;
    const QString section = Section(key);
    const QString name = profile.GetString(section, u"Name");
    // Checked before any field is assigned, so a failed load keeps the old author whole.
    if (name.isEmpty()) return false;
    name_ = name;
    initials_ = profile.GetString(section, u"Initials");
    email_ = profile.GetString(section, u"Email");
    return true;
}

bool TUserProfile::Save(const QString& key) const {
    fw::Profile profile;
    const QString section = Section(key);
    // Stops at the first failed write; values written before it stay.
    return profile.WriteString(section, u"Name", name_) && profile.WriteString(section, u"Initials", initials_) &&
           profile.WriteString(section, u"Email", email_);
}

} // namespace Inkmark

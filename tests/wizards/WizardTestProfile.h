#pragma once
// A private profile and secret key for one test: the wizards keep their last settings in the user's
// profile, and the test must neither read nor change the real one.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace wizardtest {

class PrivateProfile {
public:
    PrivateProfile() {
        EXPECT_TRUE(dir_.isValid());
        profile_ = qgetenv("QUORVI_PROFILE_DIR");
        key_ = qgetenv("QUORVI_KEY_FILE");
        qputenv("QUORVI_PROFILE_DIR", dir_.filePath(QStringLiteral("profile")).toLocal8Bit());
        qputenv("QUORVI_KEY_FILE", dir_.filePath(QStringLiteral("secret.key")).toLocal8Bit());
    }
    ~PrivateProfile() {
        Restore("QUORVI_PROFILE_DIR", profile_);
        Restore("QUORVI_KEY_FILE", key_);
    }
    PrivateProfile(const PrivateProfile&) = delete;
    PrivateProfile& operator=(const PrivateProfile&) = delete;

    // Every file the program wrote into the profile folder, concatenated.
    QByteArray AllFiles() const {
        QByteArray all;
        QDir folder(dir_.filePath(QStringLiteral("profile")));
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) all += file.readAll();
        }
        return all;
    }

private:
    static void Restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir dir_;
    QByteArray profile_;
    QByteArray key_;
};

// Whether the text appears in the bytes as UTF-8 or as UTF-16 (the archive's strings).
inline bool Contains(const QByteArray& bytes, const QString& text) {
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes.contains(text.toUtf8()) || bytes.contains(utf16);
}

} // namespace wizardtest

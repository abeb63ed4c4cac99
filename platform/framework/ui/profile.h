#pragma once
// The per-user settings profile (recent files, command-bar layout, markup user). Always an INI file so
// that support and tests can read it; its folder comes from QUORVI_PROFILE_DIR when that is set.

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <memory>

namespace fw {

class Profile {
public:
    explicit Profile(QString organization = QStringLiteral("ZRW"), QString application = QStringLiteral("QuorviStudio"));
    ~Profile();

    QString GetString(QStringView section, QStringView entry, QStringView defaultValue = {}) const;
    int GetInt(QStringView section, QStringView entry, int defaultValue) const;
    QByteArray GetBinary(QStringView section, QStringView entry) const;

    bool WriteString(QStringView section, QStringView entry, QStringView value);
    bool WriteInt(QStringView section, QStringView entry, int value);
    bool WriteBinary(QStringView section, QStringView entry, const QByteArray& value);
    // Removes one entry, or the whole section when entry is empty.
    bool Remove(QStringView section, QStringView entry = {});

    QString FilePath() const;
    QSettings& Settings();

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace fw

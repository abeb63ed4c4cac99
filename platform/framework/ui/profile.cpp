/*
 * Stores typed values under section and entry names in one INI file through QSettings. The
 * constructor settles the folder and opens the file; the getters and setters then build the same
 * section/entry key. Each write syncs at once, so that its result can tell whether the change
 * reached the file.
 */
#include "framework/ui/profile.h"

#include <QDir>
#include <QStandardPaths>

namespace fw {

namespace {

QString ProfileFolder(const QString& organization)
{
    const QString overridden = qEnvironmentVariable("QUORVI_PROFILE_DIR");
    // The override is the folder itself; organization is not appended to it.
    if (!overridden.isEmpty()) return overridden;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(organization);
}

QString Key(QStringView section, QStringView entry)
{
    // Section Recent and entry File1 give Recent/File1, which QSettings writes as File1 under
    // [Recent].
    return section.toString() + u'/' + entry.toString();
}

} // namespace

Profile::Profile(QString organization, QString application)
{
    const QString folder = ProfileFolder(organization);
    QDir().mkpath(folder);
    settings_ = std::make_unique<QSettings>(QDir(folder).filePath(application + QStringLiteral(".ini")),
                                            QSettings::IniFormat);
}

Profile::~Profile() = default;

QString Profile::GetString(QStringView section, QStringView entry, QStringView defaultValue) const
{
    return settings_->value(Key(section, entry), defaultValue.toString()).toString();
}

int Profile::GetInt(QStringView section, QStringView entry, int defaultValue) const
{
    bool ok = false;
    // A missing entry or text that is no number clears ok and gives the default, while a stored 0
    // is returned as 0.
    const int value = settings_->value(Key(section, entry)).toInt(&ok);
    return ok ? value : defaultValue;
}

QByteArray Profile::GetBinary(QStringView section, QStringView entry) const
{
    return settings_->value(Key(section, entry)).toByteArray();
}

bool Profile::WriteString(QStringView section, QStringView entry, QStringView value)
{
    settings_->setValue(Key(section, entry), value.toString());
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool Profile::WriteInt(QStringView section, QStringView entry, int value)
{
    settings_->setValue(Key(section, entry), value);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool Profile::WriteBinary(QStringView section, QStringView entry, const QByteArray& value)
{
    settings_->setValue(Key(section, entry), value);
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

bool Profile::Remove(QStringView section, QStringView entry)
{
    // An empty entry passes the bare section name, and QSettings removes that key with everything
    // below it.
    settings_->remove(entry.isEmpty() ? section.toString() : Key(section, entry));
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QString Profile::FilePath() const
{
    return settings_->fileName();
}

QSettings& Profile::Settings()
{
    return *settings_;
}

} // namespace fw

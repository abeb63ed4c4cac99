#pragma once
// Read-only stand-in for the system registry: the installation key and its values come from an INI file
// in .reg form. Values keep their raw bytes and type, so a reader that takes bytes without checking the
// type sees what it would see on Windows.
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\ZRW\QuorviStudio\7.1.0.7]
//     "InstallRoot"="/opt/quorvi"        ; REG_SZ: UTF-16LE with its terminator
//     "Language"=hex:09,04               ; REG_BINARY
//     "Count"=dword:00000409             ; REG_DWORD, little-endian
//
// Section names are full key paths, matched without regard to case; a key exists when it or a key below
// it has a section. Lines starting with ';' are comments.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>

namespace fw::reg {

enum class Hive { LocalMachine, CurrentUser, ClassesRoot };

inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;

struct Value {
    uint32_t type = 0;
    QByteArray bytes;
};

class Key {
public:
    // Opens subKey below a hive; nullopt when there is no such key (or no registry file).
    static std::optional<Key> Open(Hive hive, QStringView subKey);
    std::optional<Key> OpenSub(QStringView name) const;
    // nullopt when the value does not exist; value names are matched without regard to case.
    std::optional<Value> Query(QStringView name) const;
    // The UTF-16LE text of a value up to its first NUL or the end of its data.
    static QString QueryString(const Value& value);

    const QString& Path() const { return path_; }

    struct Data;

private:
    Key(std::shared_ptr<const Data> data, QString path) : data_(std::move(data)), path_(std::move(path)) {}
    std::shared_ptr<const Data> data_; // the file as read when the hive was opened
    QString path_;                     // full key path, e.g. HKEY_LOCAL_MACHINE\SOFTWARE
};

// The file in use: the test override, else $QUORVI_REGISTRY, else registry.ini in the user's config folder
// (~/.config/QuorviStudio) when it exists, else registry.ini beside the program.
QString SourcePath();
// Reads the registry from iniPath until called again with an empty path.
void OverrideForTests(const QString& iniPath);

} // namespace fw::reg

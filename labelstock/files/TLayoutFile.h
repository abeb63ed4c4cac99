#pragma once
// A label layout library file (.lbl): one brand's layouts, each a page layout with the stock's printed
// outlines as annotations. Reads every such file and alone writes the user's own, USER.LBL in the
// installation folder. The files are outside input: damaged parts (short files, bad record lengths, chains
// that loop or point past the end, names without a terminator) are skipped, never read past or walked
// forever. Layout of the bytes: docs/label-layout-library.md.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CAnnotationLayout;
class CLabelLayout;

class TLayoutFile {
public:
    static constexpr int kHeaderSize = 57;
    static constexpr int kRecordSize = 60;
    static constexpr int kBlockSize = 46;
    static constexpr int kAnnotationFixedSize = 33;
    static constexpr int kMaxNameLength = 47;
    // Library files are a few hundred kilobytes; anything far larger is not one.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

    enum class SaveResult { Saved, WriteFailed, NameNotWritable };

    TLayoutFile();
    virtual ~TLayoutFile();

    // Remembers the file and reads its header; a file that cannot be read or is shorter than its header
    // empties the path and changes nothing else.
    void Open(const QString& path);
    QString GetPath() const { return path_; }
    void GetBrandName(QString& out) const { out = brandTitle_; }
    QString GetBrandName() const { return brandTitle_; }
    bool IsScrambled() const { return scrambled_; }

    // Appends the names of the live layouts in chain order; nothing when the file cannot be read.
    void GetLayoutNames(QStringList& out) const;
    // The first live layout of that name (case-insensitive), with its annotations; null when there is none.
    std::unique_ptr<CAnnotationLayout> FindLayout(const QString& name) const;

    // Opens USER.LBL of the installation folder into this object; true when it holds a live layout of that
    // name.
    bool UserLayoutExists(const QString& name);
    bool UserLayoutExistsIn(const QString& folder, const QString& name);

    // Stores the layout under the name in USER.LBL of the installation folder, replacing any live layout of
    // that name; with no layout, deletes the layout of that name.
    static SaveResult SaveUserLayout(const QString& name, const CLabelLayout* layout);
    static SaveResult SaveUserLayoutIn(const QString& folder, const QString& name, const CLabelLayout* layout);
    static QString UserFilePath(const QString& folder);
    // Names are compared and stored cut to 47 characters.
    static QString StoredName(const QString& name) { return name.left(kMaxNameLength); }

    // The scrambling of the bytes after the header in files whose flag is set; its own inverse.
    static void ScrambleBody(QByteArray& bytes);

    // Reads one layout block at `offset` of the file's bytes into the layout, then its annotations; false
    // when the block does not fit in the file (the layout is then unchanged).
    static bool ReadLayout(CLabelLayout& layout, const QByteArray& bytes, qsizetype offset);
    // Reads up to `count` annotation records from `offset`, stopping at the first damaged one.
    static void ReadAnnotations(CLabelLayout& layout, int count, const QByteArray& bytes, qsizetype offset);

    // The whole file, unscrambled; nullopt when it cannot be read or is not a library file.
    static std::optional<QByteArray> ReadFileBytes(const QString& path);

private:
    QString path_;
    QString brandTitle_;
    bool scrambled_ = false;
};

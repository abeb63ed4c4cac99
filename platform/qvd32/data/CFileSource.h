#pragma once
// Merge-file field source: one field (by 0-based index) of a CSV file whose first line names the
// fields. All sources of one file share the file's record cursor during a print run; the first of them
// in label order decides the start record and how often each record is used.

#include "qvd32/data/CDataSource.h"

#include <QDateTime>

class IRunDataHost;

class CFileSource : public CDataSource {
    FW_DECLARE_SERIAL(CFileSource)
public:
    enum RepeatType { kRepeatFixed = 0, kRepeatFromField = 1 };

    static inline QString DEFAULT_PATH;

    CFileSource() = default;

    int GetKind() const override { return kSourceMergeFile; }
    std::unique_ptr<CDataSource> Clone() const override;

    // Provisional id (the label gives the final one), file, field name and 0-based field index.
    void Create(int id, const QString& path, const QString& fieldName, int fieldIndex, bool toDefaults = false);
    void Create() override;
    void Create(const CDataSource* from, bool toDefaults = false) override;

    QString GetPath(bool fromDefaults = false) const { return fromDefaults ? DEFAULT_PATH : m_path; }
    void SetPath(const QString& path);
    // The file to read: a relative stored path lies beside the label's document.
    QString GetResolvedPath() const;
    QString GetFieldName() const { return m_fieldName; }
    void SetFieldName(const QString& name) { m_fieldName = name; }
    int GetFieldIndex() const { return m_fieldIndex; }
    void SetFieldIndex(int index) { m_fieldIndex = index < 0 ? 0 : index; }
    // 0-based line index of the first record used; line 0 is the header.
    int GetStartRecord() const { return m_startRecord; }
    void SetStartRecord(int line) { m_startRecord = line < 0 ? 0 : line; }
    int GetRepeatType() const { return m_repeatType; }
    void SetRepeatType(int type) { m_repeatType = type == kRepeatFromField ? kRepeatFromField : kRepeatFixed; }
    int GetRepeatCount() const { return m_repeatCount; }
    void SetRepeatCount(int n) { m_repeatCount = n < 0 ? 0 : n; }
    // -1: none.
    int GetRepeatFieldIndex() const { return m_repeatFieldIndex; }
    void SetRepeatFieldIndex(int index) { m_repeatFieldIndex = index < -1 ? -1 : index; }

    // Field names from the file's first line (item data = position).
    static std::vector<ListItem> FillMergeFileFieldsList(const QString& path);
    static bool IsCsvFile(const QString& path);

    // When the file is missing, asks the host for a replacement and returns it (the label remaps every
    // source of the old path); otherwise, or when the host declines, an empty text.
    QString Prompt(IRunDataHost* host) const;

    // The stored data text is the last value read; the current value is the field of the start record.
    QString GetData(bool fromDefaults = false) const override;
    QString GetCurrentData() const override;
    void Refresh() override;

    bool SameSettings(const CDataSource& other) const override;

protected:
    CFileSource(const CFileSource&) = default;
    void SerializeKind(fw::Archive& ar) override;

private:
    QString ReadStartRecordField() const;

    QString m_path = DEFAULT_PATH;
    QString m_fieldName;
    int m_fieldIndex = 0;
    int m_startRecord = 1;
    int m_repeatType = kRepeatFixed;
    int m_repeatCount = 1;
    int m_repeatFieldIndex = -1;

    // The screen value, kept until the file or the settings change.
    struct Cache {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        int line = -1;
        int field = -1;
        QString value;
    };
    mutable Cache m_cache;
};

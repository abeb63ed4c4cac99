#pragma once
// What a print run asks of the program while it works out the data: values typed at print time, spell
// checks and replacements for merge files that have gone missing. The print module implements it
// (with dialogs); the print-run interface of the label extends it.

#include "qvd32/data/MergeFile.h"
#include "qvd32/data/merge/MergeFileIndex.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CDataSource;
class CPromptFieldFormat;

class IRunDataHost {
public:
    virtual ~IRunDataHost() = default;
    // Asks for the value of a source whose prompt flag is set; `value` holds a suggestion on entry.
    // False = cancel (the run ends).
    virtual bool PromptForValue(const CDataSource& source, const CPromptFieldFormat& format, QString& value) = 0;
    // True = the text is accepted.
    virtual bool CheckSpelling(const QString& text) = 0;
    // A merge file does not exist: true with `path` changed to use another file instead.
    virtual bool ReplaceMissingMergeFile(QString& path) = 0;
    // The index of a merge file, through which a run reads its records as it goes (never null; its status
    // says whether the file can be used). A host that prints one job in several runs indexes each file once
    // for all of them.
    virtual std::shared_ptr<const MergeFileIndex> IndexMergeFile(const QString& path) {
        return MergeFileIndex::Build(path);
    }
};
